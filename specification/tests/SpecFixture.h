#pragma once
// The fixture of the specification tests: a fresh application and workbook, a document worksheet
// laid out by the document class's own blank (variant A in either caption language, variant B,
// a list of elements), its row on the list sheet, and rows written and read as visible tables:
//
//   Lay(ws, 2, {H("Детали"), E(), R("A4", "АБВГ.301261.001", "Вал", "1"), E()});
//   EXPECT_EQ(Rows(ws, 2, 5), (Lines{"_Детали", "", "A4|АБВГ.301261.001|Вал|1|", ""}));
//
// A row reads as "format|designation|name|quantity|note" (empty row: ""); a heading row as "_"
// and its name.

#include <gtest/gtest.h>

#include <QFile>
#include <QString>

#include <memory>
#include <ostream>
#include <vector>

#include "documents/Ostrim.h"
#include "frame/AppInfo.h"
#include "frame/Settings.h"
#include "platform/spreadsheet/RangeFormat.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/ui/MessageService.h"
#include "specification/Specification.h"
#include "testsupport/QStringPrinting.h"

namespace spec_test {

using Lines = std::vector<QString>;

// The common activity log a run with the program folder `folder` wrote; empty when none.
inline QString ActivityLog(const QString& folder) {
  QFile f(folder + QStringLiteral("/Log/ostrim/ostrim.log"));
  if (!f.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(f.readAll());
}

enum class Kind { SpecA, SpecAEnglish, SpecB, ListOfElements, ListWithoutZone };

// Where a kind keeps its columns (0: none) and where its content starts.
struct Layout {
  const char* name;
  Kind kind;
  qint32 cFr, cOb, cNa, cKo, cPr;
  qint32 firstRow;
};

inline const Layout kSpecA{"variant A", Kind::SpecA, 1, 4, 5, 6, 7, 2};
inline const Layout kSpecAEnglish{"variant A, English captions", Kind::SpecAEnglish, 1, 4, 5, 6, 7, 2};
inline const Layout kSpecB{"variant B", Kind::SpecB, 1, 4, 5, 6, 16, 7};
inline const Layout kList{"list of elements", Kind::ListOfElements, 0, 0, 3, 4, 5, 2};
inline const Layout kListWithoutZone{
    "list of elements without zone", Kind::ListWithoutZone, 0, 0, 2, 3, 4, 2};

// One row to lay: a heading, an empty row or an entry.
struct Row {
  QString fr, oboz, naim, ko, pr;
  bool heading = false;
};
inline Row H(const QString& naim) { return Row{{}, {}, naim, {}, {}, true}; }
inline Row E() { return Row{}; }
inline Row R(const QString& fr, const QString& oboz, const QString& naim, const QString& ko = {},
             const QString& pr = {}) {
  return Row{fr, oboz, naim, ko, pr, false};
}

inline const QString kSheetName = QStringLiteral("АБВГ.301261.000");

class SpecFixture : public testing::Test {
 protected:
  void SetUp() override {
    auto scripted = std::make_unique<platform::ui::ScriptedMessageService>();
    messages = scripted.get();
    m_previousService = platform::ui::setMessageService(std::move(scripted));
    frame::AppInfo info;
    info.title = QStringLiteral("Острим");
    m_previousInfo = frame::setAppInfo(info);
    frame::ResetSettings();
    frame::settings.LanguageSpec = QStringLiteral("0");
    frame::settings.ExcelFontName = QStringLiteral("Arial");
  }
  void TearDown() override {
    frame::ResetSettings();
    frame::setAppInfo(m_previousInfo);
    platform::ui::setMessageService(std::move(m_previousService));
  }

  // A document worksheet of the kind, named kSheetName, with its list row (designation
  // kSheetName) on "список".
  xl::Worksheet NewDocument(const Layout& layout) {
    m_layout = layout;
    xl::Worksheet ws = book.sheets(1);
    ws.setName(kSheetName);
    bool ok = false;
    switch (layout.kind) {
      case Kind::SpecA:
        ok = ostrim.DocumentBlank(ws, DocumentState::SPA_EDIT, QStringLiteral("Arial"), false);
        break;
      case Kind::SpecAEnglish:
        frame::settings.LanguageSpec = QStringLiteral("1");
        ok = ostrim.DocumentBlank(ws, DocumentState::SPA_EDIT, QStringLiteral("Arial"), false);
        frame::settings.LanguageSpec = QStringLiteral("0");
        break;
      case Kind::SpecB:
        ok = ostrim.DocumentBlank(ws, DocumentState::SPB_EDIT, QStringLiteral("Arial"), false, 10);
        break;
      case Kind::ListOfElements:
        ok = ostrim.DocumentBlank(ws, DocumentState::PE_EDIT_Z, QStringLiteral("Arial"), false);
        break;
      case Kind::ListWithoutZone:
        ok = ostrim.DocumentBlank(ws, DocumentState::PE_EDIT, QStringLiteral("Arial"), false);
        break;
    }
    EXPECT_TRUE(ok);
    AddListRow(ws.name(), ws.name());
    return ws;
  }

  // A row on the list sheet (made with its headings when missing).
  void AddListRow(const QString& sheet, const QString& oboz) {
    std::optional<xl::Worksheet> spis = book.findSheet(QStringLiteral("список"));
    if (!spis) {
      spis = book.addWorksheet(std::nullopt, book.sheets(book.sheetsCount()));
      spis->setName(QStringLiteral("список"));
      spis->cells(1, 1).setValueLiteral(QStringLiteral("Лист"));
      spis->cells(1, 2).setValueLiteral(QStringLiteral("Обозначение"));
      spis->cells(1, 3).setValueLiteral(QStringLiteral("Наименование"));
    }
    const xl::Range used = spis->usedRange();
    const int r = used.row() + used.rowsCount();
    spis->cells(r, 1).setValueLiteral(sheet);
    spis->cells(r, 2).setValueLiteral(oboz);
  }

  // Writes rows from row `first` down as the sheet's own operations leave them.
  void Lay(const xl::Worksheet& ws, int first, std::initializer_list<Row> rows) const {
    int r = first;
    for (const Row& row : rows) {
      ws.rows(r).setRowHeight(26);
      Put(ws, r, m_layout.cFr, row.fr);
      Put(ws, r, m_layout.cOb, row.oboz);
      Put(ws, r, m_layout.cNa, row.naim);
      Put(ws, r, m_layout.cKo, row.ko);
      Put(ws, r, m_layout.cPr, row.pr);
      if (row.heading) {
        ws.cells(r, m_layout.cNa).font().setUnderline(xl::XlUnderlineStyle::Single);
        ws.cells(r, m_layout.cNa).setHorizontalAlignment(xl::XlHAlign::Center);
      }
      ++r;
    }
  }

  // The rows first..last as "format|designation|name|quantity|note", a heading as "_name".
  Lines Rows(const xl::Worksheet& ws, int first, int last) const {
    Lines out;
    for (int r = first; r <= last; ++r) {
      const QString naim = Get(ws, r, m_layout.cNa);
      if (ws.cells(r, m_layout.cNa).font().underline() == xl::XlUnderlineStyle::Single && !naim.isEmpty()) {
        out.push_back(QStringLiteral("_") + naim);
        continue;
      }
      const QStringList cells{Get(ws, r, m_layout.cFr), Get(ws, r, m_layout.cOb), naim,
                              Get(ws, r, m_layout.cKo), Get(ws, r, m_layout.cPr)};
      const QString line = cells.join(u'|');
      out.push_back(line == QStringLiteral("||||") ? QString() : line);
    }
    return out;
  }

  static void Put(const xl::Worksheet& ws, int r, qint32 c, const QString& text) {
    if (c > 0 && !text.isEmpty()) ws.cells(r, c).setValueLiteral(text);
  }
  static QString Get(const xl::Worksheet& ws, int r, qint32 c) {
    return c > 0 ? ws.cells(r, c).text().value_or(QString()) : QString();
  }

  xl::Application app;
  xl::Workbook book = app.addWorkbook();
  clsOstrim ostrim;
  clsSpecification spec;
  platform::ui::ScriptedMessageService* messages = nullptr;
  Layout m_layout = kSpecA;

 private:
  std::unique_ptr<platform::ui::MessageService> m_previousService;
  frame::AppInfo m_previousInfo;
};

}  // namespace spec_test
