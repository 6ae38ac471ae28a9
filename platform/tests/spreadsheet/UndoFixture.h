#pragma once
// Fixtures of the undo tests: the Change events raised, and a document sheet with a sheet of totals that
// refers to it, holding what a structural edit must carry.

#include <QStringList>

#include <string>
#include <utility>

#include "platform/tests/spreadsheet/SheetFixture.h"
#include "platform/tests/spreadsheet/WorkbookHeld.h"

namespace xltest {

using namespace Qt::StringLiterals;

// The Change events of a workbook, as "Лист1!A1:B2".
struct Changes {
  explicit Changes(const xl::Workbook& b) : book(b) {
    token = book.subscribe([this](const xl::SheetEvent& e) {
      if (e.kind == xl::SheetEventKind::Change)
        seen << e.sheet.name() + u'!' + e.target->address(false, false);
    });
  }
  ~Changes() { book.unsubscribe(token); }
  QStringList take() { return std::exchange(seen, {}); }
  xl::Workbook book;
  int token = 0;
  QStringList seen;
};

// A document sheet and a sheet of totals that refers to it, with what a structural edit must
// carry: values, formulas, borders, a bold heading, row heights, merges, a link, a run, a name.
struct Project : Book {
  xl::Worksheet doc = sheet;
  xl::Worksheet totals = addSheet(u"Итоги"_s);
  Project() {
    doc.setName(u"Документ"_s);
    setBlock(doc, "A1", {{"Поз.", "Обозначение", "Наименование", "Кол."}});
    for (int r = 2; r <= 12; ++r)
      setBlock(doc, u"A%1"_s.arg(r),
               {{double(r - 1), u"АБВГ.301261.%1"_s.arg(qlonglong(r), 3, 10, QChar(u'0')),
                 u"Деталь %1"_s.arg(r), 2.0}});
    doc.range(u"E5"_s).setValue(xl::Value(u"=A7*2"_s));
    doc.range(u"E6"_s).setValue(xl::Value(u"=SUM(A1:A12)"_s));
    doc.range(u"A1:D12"_s).borders().setLineStyle(xl::XlLineStyle::Continuous);
    doc.range(u"A1:D1"_s).font().setBold(true);
    doc.rows(u"2:12"_s).setRowHeight(26);
    doc.range(u"B7:C7"_s).merge();
    doc.range(u"C10:D10"_s).merge();
    doc.hyperlinks().add(doc.range(u"B3"_s), QString(), u"'Итоги'!A1"_s, QString(), QString());
    doc.range(u"C4"_s).characters(1, 6).font().setItalic(true);
    setBlock(totals, "A1", {{"=Документ!A8", "=SUM(Документ!A6:A9)", "=Документ!C11"}});
    book.names().add(u"Итог"_s, u"=Документ!$A$7:$A$9"_s, true);
    doc.activate();
  }
};

}  // namespace xltest
