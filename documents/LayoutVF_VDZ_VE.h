#pragma once
// The heading texts of the register of files (VF), the register of permitted substitutions (VDZ)
// and the register of operational documents (VE): the layout writers (LayoutVF_VDZ_VE.cpp) write
// them and recognition (SignaturesVF_VDZ_VE.cpp) tests them, letter for letter. Every letter is
// Cyrillic; "№" is the numero sign.

#include <QString>

namespace headings_vf_vdz_ve {

// VF and VDZ share their first and last heading.
inline const QString kRowNumber = QStringLiteral("№ строки");
inline const QString kNote = QStringLiteral("Примечание");

// VF, columns B and C.
inline const QString kFileName = QStringLiteral("Имя файла");
inline const QString kProgram = QStringLiteral("Программа");

// VDZ, columns B and C.
inline const QString kItem = QStringLiteral("Изделие\n(обозначение)");
inline const QString kSubstitute = QStringLiteral("Допустимая замена\n(обозначение)");

// VE, columns A to E.
inline const QString kDocDesignation = QStringLiteral("Обозначение документа");
inline const QString kDocName = QStringLiteral("Наименование документа");
inline const QString kCopies = QStringLiteral("Кол.\nэкз.,\nшт.");
inline const QString kCopyNumber = QStringLiteral("№\nэкз.");
inline const QString kLocation = QStringLiteral("Место-\nнахождение");

}  // namespace headings_vf_vdz_ve
