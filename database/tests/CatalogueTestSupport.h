#pragma once
// A small document-type catalogue for the tests of the parser: the ГОСТ 2.102 and ГОСТ 2.701
// codes that designations end with, built from a table that reads like TDOCS.

#include <QString>

#include <initializer_list>

#include "database/CacheTable.h"
#include "database/DocTypes.h"

namespace cattest {

struct TypeRow {
  const char16_t* code;
  const char16_t* oneLine;
  const char16_t* multiLine;  // null: the same as the one-line name
};

inline CacheTable catalogueOf(std::initializer_list<TypeRow> rows) {
  CacheTable t(database::tdoc::kColumns, 0);
  int r = 0;
  for (const TypeRow& row : rows) {
    t.resizeRows(r + 1);
    t(database::tdoc::kId, r) = QString::number(r + 1);
    t(database::tdoc::kCode, r) = QString::fromUtf16(row.code);
    t(database::tdoc::kType, r) = QString::fromUtf16(row.oneLine);
    t(database::tdoc::kTypeMultiLine, r) = QString::fromUtf16(row.multiLine ? row.multiLine : row.oneLine);
    t(database::tdoc::kWeight, r) = QString::number(r);
    ++r;
  }
  return t;
}

// The Cyrillic capital М of the code «1М», spelled out so that it cannot be mistaken for Latin M.
inline const QString kCyrM = QStringLiteral("\u041C");

// СБ (the types T and M of the worked examples), 1М (U), a scheme with a digit in its code, the
// list of elements, an album inventory, texts, and two types that share one code.
inline CacheTable sampleCatalogue() {
  return catalogueOf({
      {u"СБ", u"Сборочный чертеж", u"Сборочный\r\nчертеж"},
      {u"ВО", u"Чертеж общего вида", nullptr},
      {u"1\u041C", u"Документ с кодом 1М", nullptr},
      {u"Э3", u"Схема электрическая принципиальная", u"Схема электрическая\r\nпринципиальная"},
      {u"ПЭ3", u"Перечень элементов", nullptr},
      {u"ОП", u"Опись альбома", nullptr},
      {u"ПЗ", u"Пояснительная записка", nullptr},
      {u"ТУ", u"Технические условия", nullptr},
      {u"Д1", u"Документ прочий", nullptr},
      {u"Д1", u"Расчеты", nullptr},
  });
}

}  // namespace cattest
