#pragma once
// The heading texts of the register of documents on data carriers (VN) and of the
// certification sheet of a data carrier (UD): the layout writers (LayoutVN_UD.cpp) write them
// and recognition (SignaturesVN_UD.cpp) tests them, letter for letter. The project workbook
// finds the columns of a VN register by the texts of B1, C1 and D1. Every letter is Cyrillic;
// "№" is the numero sign.

#include <QString>

namespace headings_vn_ud {

// VN, columns A to D.
inline const QString kRowNumber = QStringLiteral("№ строки");
inline const QString kFile =
    QStringLiteral("Обозначение, имя файла,\nразмер файла (байт), контрольная сумма");
inline const QString kName = QStringLiteral("Наименование");
inline const QString kNote = QStringLiteral("Примечание");

// UD, columns A to E.
inline const QString kDesignation = QStringLiteral("Обозначение");
inline const QString kDeveloped = QStringLiteral("Разработал");
inline const QString kMade = QStringLiteral("Изготовил");
inline const QString kAgreed = QStringLiteral("Согласовал");
inline const QString kApproved = QStringLiteral("Утвердил");

}  // namespace headings_vn_ud
