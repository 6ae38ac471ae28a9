#pragma once
// The heading texts of the registers of the design stages (PT_EP_TP: technical proposal, draft
// and technical design) and of the connection table (TB): the layout writers
// (LayoutStages.cpp) write them and recognition (SignaturesStages.cpp) tests them, letter for
// letter. Every letter is Cyrillic; "№" is the numero sign.

#include <QString>

namespace headings_stages {

// PT_EP_TP, columns A to G.
inline const QString kRowNumber = QStringLiteral("№ строки");
inline const QString kFormat = QStringLiteral("Формат");
inline const QString kDesignation = QStringLiteral("Обозначение");
inline const QString kName = QStringLiteral("Наименование");
inline const QString kSheets = QStringLiteral("Кол.\nлистов");
inline const QString kCopyNumber = QStringLiteral("№\nэкз.");
inline const QString kRemark = QStringLiteral("Приме-\nчание");

// TB, columns A to F. Recognition also takes the shorter length heading, which no writer
// writes.
inline const QString kConductor = QStringLiteral("Проводник");
inline const QString kPosition = QStringLiteral("Поз.");
inline const QString kFrom = QStringLiteral("Откуда идет");
inline const QString kTo = QStringLiteral("Куда поступает");
inline const QString kLength = QStringLiteral("Длина, см");
inline const QString kLengthShort = QStringLiteral("Длина");
inline const QString kNote = QStringLiteral("Примечание");

}  // namespace headings_stages
