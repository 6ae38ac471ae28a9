#pragma once
// The title-block window over a document: the fixture of the window's tests, with the sample
// project's workbook (its specification of variant A in the data-entry layout and its list of
// elements, laid by the program's own blanks) opened in the run's spreadsheet application, the
// specification's list row written full by the program's own writer and saved, and a database
// made from the schema beside the program: the sample database with this computer's default texts,
// the project's decision for its letter, change notices (one open to the user, one giving a
// letter).

#include <QFileInfo>

#include <optional>

#include "attributes/clsAttDoc.h"
#include "attributes/clsAttrECO.h"
#include "database/CatalogueServicesImpl.h"
#include "database/DesiDocDB.h"
#include "database/ReferenceCatalogueLoaders.h"
#include "database/tools/DatabaseMaker.h"
#include "frame/CatalogueServices.h"
#include "platform/db/Connection.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "specification/tools/SampleProject.h"
#include "windows/tests/TitleFixture.h"

namespace titletest {

using namespace Qt::StringLiterals;

// Every field of the title block with a text of its own.
inline void FillRecord(clsAttDoc& ad) {
  ad.aProj(u"БП-24"_s);
  ad.aPerv(u"АБВГ.301000.001"_s);
  ad.aSpra(u"АБВГ.300000.002"_s);
  ad.aInpo(u"123"_s);
  ad.aInpd(u"01.11.24"_s);
  ad.aInvz(u"45"_s);
  ad.aIndu(u"67"_s);
  ad.aIndd(u"02.11.24"_s);
  ad.aIzme(u"2"_s);
  ad.aIzml(u"Зам."_s);
  ad.aNdoc(u"АБВГ.12-24"_s);
  ad.aIzmd(u"03.11.24"_s);
  ad.aDesi(u"Иванов"_s);
  ad.aDesd(u"04.11.24"_s);
  ad.aChec(u"Петров"_s);
  ad.aChed(u"05.11.24"_s);
  ad.aAddb(u"Согл."_s);
  ad.aAddf(u"Смирнов"_s);
  ad.aAddd(u"06.11.24"_s);
  ad.aNcon(u"Сидорова"_s);
  ad.aNcod(u"07.11.24"_s);
  ad.aAppr(u"Кузнецов"_s);
  ad.aAppd(u"08.11.24"_s);
  ad.aOboz(sample_project::SpecificationSheet());
  ad.aNaim(u"Блок\r\nпитания"_s);
  ad.aLit1(u"О1"_s);
  ad.aPage(u"1"_s);
  ad.aPags(u"1"_s);
  ad.aFirm(u"АО «НПП Вектор»"_s);
  ad.aAtop(u"Поле над основной надписью"_s);
  ad.aAlit(u"Решение 12-2024"_s);
  ad.aAdoc(u"Решение 5-2024"_s);
  ad.aIcus(u"А"_s);
  ad.ObozLU(sample_project::SpecificationSheet() + u"-ЛУ"_s);
}

class TitleDocumentFixture : public TitleFixture {
 protected:
  void SetUp() override {
    TitleFixture::SetUp();
    ASSERT_TRUE(m_projects.isValid());
    frame::gComputerName = u"PC-01"_s;
    frame::gUserName = u"user01"_s;
    frame::gAttrECO = std::make_shared<clsAttrECO>();
    made = sample_project::MakeSampleProject(m_projects.path(), false);
    book = app.openWorkbook(made.workbook);
    m_specification = book->sheets(sample_project::SpecificationSheet());
    frame::gExcel = app;
  }
  void TearDown() override {
    frame::gActiveSheet.reset();
    frame::gExcel.reset();
    while (app.workbooksCount() > 0) app.workbooks(1).close(false);
    TitleFixture::TearDown();
  }

  // The texts of the page-boundary marks ("Лист 1", ...) on a worksheet.
  static QStringList Marks(const xl::Worksheet& ws) {
    QStringList marks;
    const xl::Range used = ws.usedRange();
    for (int r = 1; r <= used.row() + used.rowsCount(); ++r)
      for (int c = 1; c <= used.column() + used.columnsCount(); ++c) {
        const QString text = ws.cells(r, c).text().value_or(QString());
        if (text.startsWith(u"Лист "_s)) marks << text;
      }
    return marks;
  }

  // The specification of the sample, also once a typed designation has renamed it, or a change
  // number has (a workbook opened again: "АБВГ.436234.001(2)").
  xl::Worksheet Specification() const {
    if (m_specification && m_specification->isValid()) return *m_specification;
    const QString name = sample_project::SpecificationSheet();
    for (qint32 i = 1; i <= book->sheetsCount(); ++i) {
      const xl::Worksheet sheet = book->sheets(i);
      if (sheet.name() == name || sheet.name().startsWith(name + u'(')) return sheet;
    }
    return book->sheets(name);
  }
  xl::Worksheet ListOfElements() const { return book->sheets(sample_project::ListOfElementsSheet()); }

  // The specification's list row written from a full record, and the workbook saved.
  void WriteFullRow() {
    clsAttDoc ad;
    FillRecord(ad);
    std::optional<xl::Worksheet> ws = Specification();
    frame::gOstrim->AttribsToSPIS(ws, ad, u"Arial"_s, false);
    book->save();
  }

  // A database made from the schema beside the program, with what the window reads, and the
  // database object of the run started on it (caches and the designation parser); with
  // noticeLetters as the editions that read the change notices' letters at start-up; the
  // statements of `more` add rows of a test's own before the start reads the catalogues.
  void MakeDatabase(bool noticeLetters = false, const QStringList& more = {}) {
    const QString file = ProgramFolder() + u"/BAZA.sqlite"_s;
    database::MakeDatabase(file, database::DatabaseContent::Sample, true);
    platform::db::Connection c;
    c.open(file);
    c.execute(u"INSERT INTO SETTS (CMPU, DESI, ATOP) VALUES ('PC-01', 'Орлов', 'Текст по умолчанию')"_s);
    // The sample office's project with its decision for the letter; its staff and organisation
    // are the sample's.
    c.execute(u"UPDATE PROJS SET ALIT = 'Решение 7-2023' WHERE PROJ = 'БП-24'"_s);
    c.execute(u"INSERT INTO NAIMS (NAIM) VALUES ('Корпус')"_s);
    c.execute(u"INSERT INTO PRODUCTS (PRODUCT, PROD_SUPP, PROD_TECH) VALUES ('АБВГ.1', 'Завод', 'Литьё')"_s);
    c.execute(
        u"INSERT INTO ECO_ATTR (ECO_ID, CODE, NUMB, YY, AUTHORS) VALUES (3, 'АБВГ', '12', '24', 'user01')"_s);
    c.execute(u"INSERT INTO ECO_CONT (ECO_ID, OBOZ, IZME, LITE) VALUES (3, 'АБВГ.301261.002', 1, '\"А\"')"_s);
    for (const QString& statement : more) c.execute(statement);
    c.close();
    StartDatabase(noticeLetters);
  }

  // The sample database as the build puts it beside the program (or a blank one), and nothing
  // else.
  void UseDatabase(database::DatabaseContent content = database::DatabaseContent::Sample) {
    database::MakeDatabase(ProgramFolder() + u"/BAZA.sqlite"_s, content, true);
    StartDatabase(false);
  }

  // The database object of the run started on the database beside the program.
  void StartDatabase(bool noticeLetters) {
    auto db = std::make_shared<clsDesiDocDB>();
    DesiDocDBSettings settings;
    settings.editionQuend045 = noticeLetters;
    db->SetSettings(settings);
    db->SetCatalogueLoaders(std::make_shared<ReferenceCatalogueLoaders>());
    db->ThisAppPath(ProgramFolder());
    frame::gDesiDocDB = db;
    Commun::setCatalogueServices(std::make_shared<DesiDocDBCatalogueServices>(*db));
  }

  // The texts the first status panel shows, in turn, while the window is open.
  class PanelTexts : public windows::ControlView {
   public:
    explicit PanelTexts(windows::Control& panel) : m_panel(panel), m_view(panel.view()) {
      panel.setView(this);
    }
    ~PanelTexts() override { m_panel.setView(m_view); }
    void pushed(windows::Control& control, windows::Prop prop) override {
      if (prop == windows::Prop::Text) texts << control.text();
      if (m_view) m_view->pushed(control, prop);
    }
    void focus(windows::Control& control) override {
      if (m_view) m_view->focus(control);
    }
    QStringList texts;

   private:
    windows::Control& m_panel;
    windows::ControlView* m_view;
  };

  QTemporaryDir m_projects;
  sample_project::Made made;
  xl::Application app;
  std::optional<xl::Workbook> book;

 private:
  std::optional<xl::Worksheet> m_specification;
};

}  // namespace titletest
