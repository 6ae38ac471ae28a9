// Forming a document worksheet from the command: disbanding first when it is formed, the status
// texts, the user's place kept, the log line only for a worksheet that ends formed.

#include <QDir>

#include "attributes/clsAttDoc.h"
#include "database/CatalogueServicesImpl.h"
#include "database/DesiDocDB.h"
#include "database/ReferenceCatalogueLoaders.h"
#include "database/tools/DatabaseMaker.h"
#include "documents/kinds/DocumentKind.h"
#include "frame/CatalogueServices.h"
#include "frame/RunObjects.h"
#include "platform/db/Connection.h"
#include "specification/FormCommands.h"
#include "specification/tests/CommandRunFixture.h"
#include "testsupport/TestSupport.h"

using namespace Qt::StringLiterals;
using namespace spec_test;

namespace {

class RecordingPanel : public platform::ui::StatusPanel {
 public:
  void setText(const QString& text) override {
    m_text = text;
    texts << text;
  }
  QString text() const override { return m_text; }
  QStringList texts;

 private:
  QString m_text;
};

class StartForm : public CommandRunFixture {
 protected:
  StartForm() : CommandRunFixture(u"startform"_s) {}

  void SetUp() override {
    CommandRunFixture::SetUp();
    if (HasFatalFailure()) return;
    frame::settings.LinesIntWeight = u"1"_s;
    frame::settings.LinesExtWeight = u"2"_s;
  }

  // A specification of variant A with n content rows "Деталь i" from row 2 down (rows listed in
  // `gaps` left empty), its list row filled in, saved as "проект.xlsx"; it is the active sheet.
  xl::Worksheet Spec(int n, std::initializer_list<int> gaps = {}, const QString& file = u"проект.xlsx"_s) {
    const xl::Worksheet ws = book.sheets(1);
    ws.setName(kSheetName);
    EXPECT_TRUE(ostrim.DocumentBlank(ws, DocumentState::SPA_EDIT, u"Arial"_s, false));
    for (int i = 1; i <= n; ++i) {
      const int r = i + 1;
      ws.rows(r).setRowHeight(26);
      if (std::find(gaps.begin(), gaps.end(), r) != gaps.end()) continue;
      ws.cells(r, 5).setValueLiteral(u"Деталь %1"_s.arg(i));
    }
    bool events = false;
    EXPECT_TRUE(ostrim.FindSPISOK(book, u"Arial"_s, false, events).has_value());
    clsAttDoc ad;
    ad.aObozFirst(listOboz);
    ad.aNaimFirst(u"Блок питания"_s);
    ad.aTdoc(listTdoc);
    std::optional<xl::Worksheet> sheet = ws;
    ostrim.AttribsToSPIS(sheet, ad, u"Arial"_s, false);
    book.saveAs(dir.path() + u'/' + file);
    ws.activate();
    return ws;
  }
  qint32 State(const xl::Worksheet& ws) { return ostrim.StateOfDocument(ws); }
  // The row whose name column (E once formed) shows the text.
  int RowOf(const xl::Worksheet& ws, const QString& text) {
    for (int r = 1; r <= 200; ++r)
      for (int c = 1; c <= 26; ++c)
        if (ws.cells(r, c).text().value_or(QString()) == text) return r;
    return 0;
  }

  // The designation and document type Spec writes on the list sheet.
  QString listOboz = kSheetName;
  QString listTdoc = u"Спецификация"_s;
  const QString kLogLine =
      u"сформировано АБВГ.301261.000 Блок питания  (лист: АБВГ.301261.000 файл: проект.xlsx)\r\n"_s;
};

TEST_F(StartForm, DataEntryIsFormedAtOnceAndAFormedOneDisbandedFirst) {
  const xl::Worksheet ws = Spec(30);
  RecordingPanel panel;
  EXPECT_TRUE(CommunOstrimAndMcad::StartForm(&panel));
  EXPECT_EQ(State(ws), DocumentState::SPA_FORM);
  ASSERT_FALSE(panel.texts.isEmpty());
  EXPECT_EQ(panel.texts.front(), u"Формирование..."_s);
  EXPECT_FALSE(panel.texts.contains(u"Расформирование..."_s));
  EXPECT_EQ(Log().count(kLogLine), 1) << Log().toStdString();
  EXPECT_FALSE(frame::gEventsOff);
  // The worksheet the command found is the run's current one from now on.
  ASSERT_TRUE(frame::gActiveSheet);
  EXPECT_TRUE(*frame::gActiveSheet == ws);

  panel.texts.clear();
  EXPECT_TRUE(CommunOstrimAndMcad::StartForm(&panel));
  EXPECT_EQ(State(ws), DocumentState::SPA_FORM);
  ASSERT_GE(panel.texts.size(), 2);
  EXPECT_EQ(panel.texts.mid(0, 2), (QStringList{u"Расформирование..."_s, u"Формирование..."_s}));
  // Formed once, not twice over: the content rows are still there once each.
  EXPECT_GT(RowOf(ws, u"Деталь 30"_s), 0);
  EXPECT_EQ(Log().count(kLogLine), 2);
  EXPECT_TRUE(Shown().isEmpty()) << Shown().join(u'|').toStdString();
}

TEST_F(StartForm, WorksheetThatIsNoDocumentIsLeftAloneAndNotLogged) {
  const xl::Worksheet ws = book.sheets(1);
  ws.range(u"B2"_s).setValueLiteral(u"заметка"_s);
  ws.activate();
  RecordingPanel panel;
  EXPECT_FALSE(CommunOstrimAndMcad::StartForm(&panel));
  EXPECT_TRUE(panel.texts.isEmpty());
  EXPECT_EQ(ws.range(u"B2"_s).text(), u"заметка"_s);
  EXPECT_EQ(State(ws), 0);
  EXPECT_FALSE(Log().contains(u"сформировано"_s));
  EXPECT_EQ(Shown(), QStringList{u"Лист \"%1\" не является документом."_s.arg(ws.name())});
  EXPECT_TRUE(app.screenUpdating());
  EXPECT_TRUE(app.enableEvents());
}

// The content row nearest above the active cell is shown and selected again where forming put it.
TEST_F(StartForm, TheUsersPlaceIsKept) {
  struct Case {
    const char* what;
    int active;         // the active cell's row before forming
    int height;         // given to the row below
    int heightRow;      // 0: none
    const char* shown;  // the text of the row selected afterwards; "" for a row without text
    int rawRow;         // when shown is "": the row selected afterwards
  } cases[] = {
      {"an empty row below the nearest content row", 40, 26, 0, "Деталь 36", 0},
      {"a filled row 28 pt high counts", 40, 28, 37, "Деталь 36", 0},
      {"a filled row 30 pt high does not", 40, 30, 37, "Деталь 35", 0},
      {"active cell in row 2", 2, 26, 0, "", 2},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    book = app.addWorkbook();
    ++n;
    frame::gActiveSheet.reset();
    frame::gAttDoc = std::make_shared<clsAttDoc>();
    const xl::Worksheet ws = Spec(45, {38, 39, 40}, u"место%1.xlsx"_s.arg(n));
    if (c.heightRow) ws.rows(c.heightRow).setRowHeight(c.height);
    ws.cells(c.active, 5).select();
    EXPECT_TRUE(CommunOstrimAndMcad::StartForm(nullptr));
    const std::optional<xl::Range> cell = app.activeCell();
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->worksheet() == ws);
    if (*c.shown)
      EXPECT_EQ(cell->row(), RowOf(ws, QString::fromUtf8(c.shown)));
    else
      EXPECT_EQ(cell->row(), c.rawRow);
  }
}

// Once formed, the active cell is a data cell: the user's, in the row of the user's place, when
// that is one of the data-entry layout, else the first data column of the first data row (past
// the row numbers forming writes); never a cell of the frame's side fields. Judged by the text
// the active cell shows: the one typed into the data-entry cell named.
TEST_F(StartForm, TheActiveCellEndsInADataCell) {
  const struct Case {
    const char* what;
    qint32 editCode;
    const char* active;  // the active cell before forming
    const char* shown;   // the data-entry cell whose text the active cell shows afterwards
  } cases[] = {
      {"list with zone, on a name", DocumentState::PE_EDIT_Z, "C3", "C3"},
      {"list with zone, in the heading", DocumentState::PE_EDIT_Z, "A1", "A2"},
      {"list with zone, right of the data", DocumentState::PE_EDIT_Z, "F3", "A2"},
      {"list with zone, on an empty row below", DocumentState::PE_EDIT_Z, "B10", "B7"},
      {"specification A, on a quantity", DocumentState::SPA_EDIT, "F4", "F4"},
      {"register of documents, in the heading", DocumentState::VD_OP_EDIT, "A1", "B2"},
      {"register of documents, on a row number", DocumentState::VD_OP_EDIT, "A3", "B2"},
      {"register of purchased items, on a designation", DocumentState::VPA_EDIT, "D4", "D4"},
      {"register of purchased items, in the heading", DocumentState::VPA_EDIT, "C2", "B3"},
      {"group specification, on a name", DocumentState::SPB_EDIT, "E9", "E9"},
      {"group specification, in the heading", DocumentState::SPB_EDIT, "B2", "A7"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    book = app.addWorkbook();
    frame::gActiveSheet.reset();
    frame::gAttDoc = std::make_shared<clsAttDoc>();
    const xl::Worksheet ws = book.sheets(1);
    ws.setName(u"АБВГ.301261.%1"_s.arg(++n, 3, 10, QChar(u'0')));
    ASSERT_TRUE(ostrim.DocumentBlank(ws, c.editCode, u"Arial"_s, false));
    // Six content rows below the heading, in every cell of the data its own address.
    const qint32 head = kinds::KindOfEntry(c.editCode)->headRows;
    const qint32 last = kinds::DataColumns(c.editCode).second;
    for (qint32 r = head + 1; r <= head + 6; ++r) {
      ws.rows(r).setRowHeight(26);
      for (qint32 col = 1; col <= last; ++col)
        ws.cells(r, col).setValueLiteral(ws.cells(r, col).address(false, false));
    }
    bool events = false;
    ASSERT_TRUE(ostrim.FindSPISOK(book, u"Arial"_s, false, events).has_value());
    clsAttDoc ad;
    ad.aObozFirst(ws.name());
    ad.aNaimFirst(u"Блок питания"_s);
    std::optional<xl::Worksheet> sheet = ws;
    ostrim.AttribsToSPIS(sheet, ad, u"Arial"_s, false);
    book.saveAs(dir.path() + u"/данные%1.xlsx"_s.arg(n));
    ws.activate();
    ws.range(QString::fromUtf8(c.active)).select();

    EXPECT_TRUE(CommunOstrimAndMcad::StartForm(nullptr));
    EXPECT_EQ(State(ws), kinds::KindOfEntry(c.editCode)->formedCode);
    const std::optional<xl::Range> cell = app.activeCell();
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->worksheet() == ws);
    EXPECT_EQ(cell->text().value_or(QString()), QString::fromUtf8(c.shown)) << cell->address().toStdString();
    ASSERT_TRUE(app.selection());
    EXPECT_EQ(app.selection()->address(), cell->address());
  }
  EXPECT_TRUE(Shown().isEmpty()) << Shown().join(u'|').toStdString();
}

TEST_F(StartForm, AFailureIsShownUnderTheCommandsName) {
  Spec(5);
  frame::gAttDoc.reset();
  EXPECT_FALSE(CommunOstrimAndMcad::StartForm(nullptr));
  ASSERT_EQ(Shown().size(), 1);
  EXPECT_TRUE(Shown()[0].startsWith(u"StartForm:\r\r"_s)) << Shown()[0].toStdString();
  EXPECT_FALSE(Log().contains(u"сформировано"_s));
}

// An empty document type is the one the designation parser reads from the designation, so that
// a code it recognises always gives the type the title block shows: look-alike letters, letter
// case, tabs and no-break spaces pasted from tables, the approval and certifying suffixes, the
// code 1М. A designation without a code leaves it empty; a type the record has is kept.
TEST_F(StartForm, AnEmptyDocumentTypeIsTheOneTheParserReads) {
  const QString program = dir.path() + u"/prog"_s;
  const QString file = program + u"/BAZA.sqlite"_s;
  ASSERT_TRUE(QDir().mkpath(program));
  database::MakeDatabase(file, database::DatabaseContent::Blank, true);
  {
    platform::db::Connection c;
    c.open(file);
    for (const char* row :
         {"('Сборочный чертеж', 'СБ', '10', '1')", "('Схема электрическая принципиальная', 'Э3', '20', '2')",
          "('Документ с кодом 1М', '1М', '', '3')"})
      c.execute(u"INSERT INTO TDOCS (TDOC, CDOC, OSNA, WDOC) VALUES "_s + QString::fromUtf8(row), {});
  }
  auto db = std::make_shared<clsDesiDocDB>();
  db->SetCatalogueLoaders(std::make_shared<ReferenceCatalogueLoaders>());
  db->ThisAppPath(program);
  frame::gDesiDocDB = db;
  const std::shared_ptr<Commun::CatalogueServices> previous =
      Commun::setCatalogueServices(std::make_shared<DesiDocDBCatalogueServices>(*db));
  struct Restore {
    std::shared_ptr<Commun::CatalogueServices> parser;
    ~Restore() { Commun::setCatalogueServices(parser); }
  } restore{previous};

  const QString sb = u"Сборочный\r\nчертеж"_s;
  const QString e3 = u"Схема электрическая\r\nпринципиальная"_s;
  struct Case {
    QString oboz;
    QString type;  // the record's own
    QString expected;
  } cases[] = {
      {u"АБВГ.301261.000Э3"_s, {}, e3},
      {u"АБВГ.301261.000ЭЗ"_s, {}, e3},  // the letter З for the digit 3
      {u"АБВГ.301261.000эз"_s, {}, e3},
      {u"АБВГ.301261.000сб"_s, {}, sb},
      // A code written as a word of its own: the parser gives its type on one line.
      {u"АБВГ.301261.000\tСБ"_s, {}, u"Сборочный чертеж"_s},
      {u"АБВГ.301261.000\u00A0Э3"_s, {}, u"Схема электрическая принципиальная"_s},
      {u"\u00A0АБВГ.301261.000СБ\t"_s, {}, sb},
      {u"АБВГ.301261.000СБ-ЛУ"_s, {}, sb + u".\r\nЛист утверждения"_s},
      {u"АБВГ.301261.000СБ-УД"_s, {}, sb + u".\r\nУдостоверяющий лист"_s},
      {u"АБВГ.301261.000СБ-УЛ"_s, {}, sb + u".\r\nУдостоверяющий лист"_s},
      {u"АБВГ.301261.000сб-лу"_s, {}, sb + u".\r\nЛист утверждения"_s},
      {u"АБВГ.301261.000 1М"_s, {}, u"Документ с кодом 1М"_s},
      {u"АБВГ.301261.0001м"_s, {}, u"Документ с кодом 1М"_s},
      {u"АБВГ.301261.000 Кабель 21М"_s, {}, {}},  // a name that ends in 21М: no code
      {u"АБВГ.301261.000"_s, {}, {}},
      {u"АБВГ.301261.000-01 Э3"_s, u"Своя схема"_s, u"Своя схема"_s},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.oboz.toStdString());
    // The parser alone: the type of the code it finds (none without a code).
    Commun::ObozParts parts;
    Commun::catalogueServices()->ObozFromString(c.oboz, parts, false);
    if (c.type.isEmpty()) {
      EXPECT_EQ(parts.sCodeDoc.isEmpty() ? QString() : parts.sTypeDocMultiLine, c.expected);
    }

    // Forming alike.
    book = app.addWorkbook();
    listOboz = c.oboz;
    listTdoc.clear();
    const xl::Worksheet ws = Spec(5, {}, u"тип%1.xlsx"_s.arg(++n));
    frame::gActiveSheet.reset();
    // The record of the document, as the title-block window holds it.
    frame::gAttDoc = std::make_shared<clsAttDoc>();
    frame::gAttDoc->aShee(kSheetName);
    frame::gAttDoc->aTdoc(c.type);
    EXPECT_TRUE(CommunOstrimAndMcad::StartForm(nullptr));
    EXPECT_EQ(frame::gAttDoc->aTdoc(), c.expected);
    // The title block's name cell: the name, and the type on the lines below.
    const QString shown = c.expected.isEmpty()
                              ? u"Блок питания"_s
                              : u"Блок питания\n"_s + QString(c.expected).replace(u"\r\n"_s, u"\n"_s);
    EXPECT_EQ(ws.range(u"M31"_s).text(), shown);
  }
  EXPECT_TRUE(Shown().isEmpty()) << Shown().join(u'|').toStdString();
}

}  // namespace
