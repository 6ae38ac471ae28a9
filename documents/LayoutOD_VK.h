#pragma once
// The heading texts of the general data (OD) and of the register of the main set (VK): the layout
// writers (LayoutOD_VK.cpp) write them and recognition (SignaturesOD_VK.cpp) tests them, letter
// for letter. The two headings differ in one letter only: the first letter of the second line
// of A1 is the Cyrillic es (U+0441) in OD and the Latin c (U+0063) in VK; every other letter is
// Cyrillic. "№" is the numero sign, followed directly by the line feed.

#include <QString>
#include <QStringList>

namespace headings_od_vk {

inline const QString kRowNumberOD = QStringLiteral("№\n\u0441троки");
inline const QString kRowNumberVK = QStringLiteral("№\n\u0063троки");

// Columns B to F, the same in both.
inline const QStringList kCommon = {
    QStringLiteral("Формат"),       QStringLiteral("Обозначение"), QStringLiteral("Наименование"),
    QStringLiteral("Кол.\nлистов"), QStringLiteral("Примечание"),
};

// A1 to F1 of the one kind or the other.
inline QStringList Headings(bool bVK) { return QStringList{bVK ? kRowNumberVK : kRowNumberOD} + kCommon; }

}  // namespace headings_od_vk
