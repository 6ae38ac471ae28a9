#pragma once
// The database picker's window tests: a run whose "-db" branch opens the real picker on a
// spreadsheet window, a database made from the DDL with the rows a test gives, a specification
// of variant A from the kind table's blank with the rows a test gives, and the helpers that read
// the window and the database back.

#include <QDir>
#include <QStringList>

#include <memory>
#include <optional>

#include "database/DesiDocDB.h"
#include "database/ReferenceCatalogueLoaders.h"
#include "database/tools/DatabaseMaker.h"
#include "frame/Dispatch.h"
#include "frame/Main.h"
#include "platform/db/Connection.h"
#include "specification/Specification.h"
#include "windows/picker/PickerForm.h"
#include "windows/picker/frmDB.h"
#include "windows/tests/TitleFixture.h"

namespace pickertest {

// The run's services the "-db" branch asks for: recognition by the document class and the picker.
class PickerAssembly : public titletest::Assembly {
 public:
  class Recognition : public frame::DocumentClass {
   public:
    int DocumIsForm(const xl::Worksheet& ws, qint32* sod) override {
      std::optional<xl::Worksheet> sheet = ws;
      qint32 state = 0;
      bool spb = false, od = false;
      const int form = frame::gOstrim->DocumIsForm(sheet, state, spb, od);
      if (sod) *sod = state;
      return form;
    }
  };
  frame::DocumentClass* Documents() override { return &recognition; }
  frame::PickerWindow* Picker() override { return picker; }
  Recognition recognition;
  frame::PickerWindow* picker = nullptr;
};

// One row of the specification: format, designation, name, quantity; a heading is underlined.
struct SheetRow {
  const char* fr;
  const char* oboz;
  const char* naim;
  const char* ko;
  bool heading;
};

inline const QString kList = QStringLiteral("АБВГ.301261.001");

class PickerFixture : public titletest::TitleFixture {
 protected:
  // The rows the database holds besides its blank content.
  virtual QStringList DatabaseRows() const = 0;

  void SetUp() override {
    TitleFixture::SetUp();
    m_previous = frame::SetRunAssembly(m_assembly);
    m_assembly->title = title.get();
    frame::gComputerName = QStringLiteral("PC-01");
    frame::gUserName = QStringLiteral("user01");
    frame::gSpecification = std::make_shared<clsSpecification>();
    MakeDatabase();
    book = app.addWorkbook();
    frame::gExcel = app;
    picker = std::make_unique<frmDB>();
    m_assembly->picker = picker.get();
    m_assembly->host.window = &SpreadsheetWindow(QRect(100, 100, 1200, 800));
  }
  void TearDown() override {
    picker.reset();
    m_assembly->picker = nullptr;
    frame::gIsAdmin = false;
    frame::gActiveSheet.reset();
    frame::gExcel.reset();
    frame::gEditionQuend = false;
    while (app.workbooksCount() > 0) app.workbooks(1).close(false);
    m_assembly->title = nullptr;
    m_assembly->host.window = nullptr;
    frame::SetRunAssembly(m_previous);
    TitleFixture::TearDown();
  }
  void MakeDatabase() {
    database::MakeDatabase(frame::gDbFullName, database::DatabaseContent::Blank, true);
    Sql(DatabaseRows());
    auto db = std::make_shared<clsDesiDocDB>();
    db->SetCatalogueLoaders(std::make_shared<ReferenceCatalogueLoaders>());
    db->ThisAppPath(ProgramFolder());
    frame::gDesiDocDB = db;
  }

  // The first worksheet a specification of variant A from the kind table's blank, listed as
  // kList, holding the rows from row 2 on; it is the active worksheet.
  xl::Worksheet SpecificationA(std::initializer_list<SheetRow> rows) {
    xl::Worksheet ws = book->sheets(1);
    ws.setName(kList);
    EXPECT_TRUE(frame::gOstrim->DocumentBlank(ws, DocumentState::SPA_EDIT, QStringLiteral("Arial"), false));
    xl::Worksheet list = book->addWorksheet(std::nullopt, book->sheets(book->sheetsCount()));
    list.setName(QStringLiteral("список"));
    list.cells(1, 1).setValueLiteral(QStringLiteral("Лист"));
    list.cells(1, 2).setValueLiteral(QStringLiteral("Обозначение"));
    list.cells(2, 1).setValueLiteral(kList);
    list.cells(2, 2).setValueLiteral(kList);
    int r = 2;
    for (const SheetRow& row : rows) {
      const auto put = [&](int c, const char* text) {
        if (*text) ws.cells(r, c).setValueLiteral(QString::fromUtf8(text));
      };
      put(1, row.fr);
      put(4, row.oboz);
      put(5, row.naim);
      put(6, row.ko);
      if (row.heading) ws.cells(r, 5).font().setUnderline(xl::XlUnderlineStyle::Single);
      ++r;
    }
    ws.activate();
    return ws;
  }

  // The "-db" branch of the run.
  int OpenAsDb() { return frame::Dispatch(frame::Operation::Picker); }

  windows::Control& P(const QString& name, int index = -1) const { return picker->Controls(name, index); }
  windows::picker::PickerForm& PForm() const { return *picker->form(); }
  // The list's entries, each "[x]" or "[ ]" and its text.
  QStringList Entries() const {
    QStringList texts;
    for (const picker::Entry& e : picker->vars().entries)
      texts << (e.checked ? QStringLiteral("[x]") : QStringLiteral("[ ]")) + e.text;
    return texts;
  }
  void Click(const QString& key) { picker->tvSect_NodeClick(key); }

  void Sql(const QStringList& statements) const {
    platform::db::Connection c;
    c.open(frame::gDbFullName);
    for (const QString& s : statements) c.execute(s);
    c.close();
  }
  QString Value(const QString& sql) const {
    platform::db::Connection c;
    c.open(frame::gDbFullName);
    return c.scalar(sql).toString();
  }
  qint64 Rows(const QString& sql) const { return Value(sql).toLongLong(); }

  // The window's picture, build/test/screenshots/<name>.png.
  QString PickerShot(const QString& name) const {
    const QString folder = testsupport::binDir() + QStringLiteral("/../screenshots");
    QDir().mkpath(folder);
    const QString path = folder + u'/' + name + QStringLiteral(".png");
    PForm().grab().save(path);
    return path;
  }

  xl::Application app;
  std::optional<xl::Workbook> book;
  std::unique_ptr<frmDB> picker;

 private:
  std::shared_ptr<PickerAssembly> m_assembly = std::make_shared<PickerAssembly>();
  std::shared_ptr<frame::RunAssembly> m_previous;
};

}  // namespace pickertest
