#pragma once
// The heading texts of the register of referenced documents and inventories (VD_OP) and of the
// inventory of a folder (OP1): the layout writers (LayoutVD_OP.cpp) write them and recognition
// (SignaturesVD_OP.cpp) tests them, letter for letter. Every letter is Cyrillic; "№" is the
// numero sign, followed by one blank.

#include <QString>

namespace headings_vd_op {

inline const QString kRowNumber = QStringLiteral("№ строки");
inline const QString kDesignation = QStringLiteral("Обозначение");
inline const QString kName = QStringLiteral("Наименование");
inline const QString kCopies = QStringLiteral("Кол.\nэкз.");  // OP1 only
inline const QString kNote = QStringLiteral("Примечание");    // OP1 only

}  // namespace headings_vd_op
