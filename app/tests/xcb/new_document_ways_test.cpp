// A new document before its first input is left and come back to in every way a user has: the way
// out (a tab of the list, of the tree, of another document; Ctrl+PgDn; Файл > Открыть another
// workbook; the Окно menu) and the way back (a tab, Ctrl+PgUp, the Окно menu, the workbook closed
// and opened again). After each the workbook holds the one sheet of the new document and no other
// new sheet, the window shows the new document with what was typed for it, the other workbooks are
// as their files hold them, and no sheet is asked about its rows. And a workbook saved while its
// list or its tree was the sheet on screen opens as it was: nothing added, nothing changed, no tab
// asks anything.

#include <QFileInfo>

#include "app/tests/xcb/DeskRun.h"
#include "documents/DocumentState.h"
#include "frame/EndWatcher.h"
#include "testsupport/SameBytes.h"
#include "windows/title/frmTitle1.h"

namespace {

using namespace desk;
using namespace Qt::StringLiterals;

const QString kBook = u"проект.xlsx"_s;
const QString kOtherBook = u"щит.xlsx"_s;
const QString kOpenedBook = u"пульт.xlsx"_s;
const QString kDocument = u"АБВГ.301261.005"_s;  // the finished document of the workbook
const QString kNew = u"АБВГ.301261.002"_s;       // the new one, before its input
const QString kNewName = u"Корпус"_s;

frmTitle1& Title() { return static_cast<frmTitle1&>(frame::Title()); }
xl::Workbook ActiveBook() { return *frame::gExcel->activeWorkbook(); }
QString ActiveSheetName() { return ActiveBook().activeSheet()->name(); }

// Answers every message box: Да to the question of saving a workbook that closes, OK or Нет to
// any other; notes what each said.
class Boxes {
 public:
  Boxes() {
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      const QString text = box->text();
      said << text;
      const bool save = text.contains(u"Сохранить изменения"_s);
      QAbstractButton* button = box->button(save                           ? QMessageBox::Yes
                                            : box->button(QMessageBox::No) ? QMessageBox::No
                                                                           : QMessageBox::Ok);
      if (button) button->click();
    });
    m_timer.start(30);
  }
  // What was said besides the questions of saving.
  QStringList others() const {
    QStringList texts = said;
    texts.removeIf([](const QString& t) { return t.contains(u"Сохранить изменения"_s); });
    return texts;
  }
  QStringList said;

 private:
  QTimer m_timer;
};

// A workbook of one document as a first reading leaves it, saved: its tree sheet made and the
// sheet number and count of its list row filled, so that reading it again writes nothing.
QString ReadOnce(const QString& path) {
  if (path.isEmpty()) return path;
  xl::Application maker;
  const xl::Workbook book = maker.openWorkbook(path);
  std::optional<xl::Worksheet> sheet = book.activeSheet();
  clsOstrim ostrim;
  clsAttDoc record;
  bool events = false;
  if (!ostrim.AttribsFromSPIS(record, sheet, nullptr, events)) return QString();
  book.save();
  return path;
}

class NewDocumentWays : public DeskRun {
 protected:
  void SetUp() override {
    DeskRun::SetUp();
    m_book = ReadOnce(ostrim_test::MakeRegisterWorkbook(m_root.path() + u'/' + kBook, kDocument,
                                                        DocumentState::SPA_EDIT, 3));
    m_other = ReadOnce(ostrim_test::MakeRegisterWorkbook(m_root.path() + u'/' + kOtherBook,
                                                         u"АБВГ.436234.001"_s, DocumentState::SPA_EDIT, 3));
    m_opened = ReadOnce(ostrim_test::MakeRegisterWorkbook(m_root.path() + u'/' + kOpenedBook,
                                                          u"АБВГ.436234.002"_s, DocumentState::PE_EDIT, 3));
    ASSERT_FALSE(m_book.isEmpty() || m_other.isEmpty() || m_opened.isEmpty());
  }

  // The window shows the new document: loaded, its activation over, the new document's sheet
  // bound and on screen, with its designation and name as typed.
  static bool ShowsNewDocument() {
    return QTest::qWaitFor(
        [] {
          if (!Title().IsLoaded() || !TitleWindow() || !TitleWindow()->isVisible() ||
              Title().vars().bActivating)
            return false;
          const std::optional<xl::Worksheet> bound = Title().session().sheet();
          return Title().DocNew() && bound && bound->name() == kNew && ActiveSheetName() == kNew &&
                 Title().Controls(u"txtOboz"_s).text() == kNew &&
                 QString(Title().Controls(u"txtNaim"_s).text()).remove(u'¶') == kNewName;
        },
        15000);
  }
  static std::string Seen() {
    QString seen = ActiveBook().name() + u" / "_s + ActiveSheetName();
    if (Title().IsLoaded())
      seen += u" / "_s + Title().Controls(u"txtOboz"_s).text() + u" / "_s +
              Title().Controls(u"txtNaim"_s).text() + (Title().DocNew() ? u" (new)"_s : u" (not new)"_s);
    else
      seen += u" / no window"_s;
    return seen.toStdString();
  }
  // The sheets of the workbook of the new document, in their order.
  static QStringList Sheets() {
    QStringList names;
    if (const std::optional<xl::Workbook> book = frame::gExcel->findWorkbook(kBook))
      for (int i = 1; i <= book->sheetsCount(); ++i) names << book->sheets(i).name();
    return names;
  }
  // The keys Ctrl+PgUp (or Ctrl+PgDn) in the spreadsheet window until the new document's sheet
  // is on screen.
  static bool KeysToTheNewDocument() {
    if (!Activate(SheetWindow())) return false;
    for (int i = 0; i < 4 && ActiveSheetName() != kNew; ++i) {
      const QStringList sheets = Sheets();
      const bool up = sheets.indexOf(ActiveSheetName()) > sheets.indexOf(kNew);
      XTool(u"xdotool"_s, {u"key"_s, up ? u"ctrl+Prior"_s : u"ctrl+Next"_s});
      QTest::qWaitFor([] { return !Title().vars().bActivating; }, 5000);
      XSettle();
    }
    return ActiveSheetName() == kNew;
  }

  QString m_book, m_other, m_opened;
};

TEST_F(NewDocumentWays, EveryWayOutAndBackKeepsTheNewDocumentOnItsOneSheet) {
  enum class Out { ListTab, TreeTab, DocumentTab, NextSheetKey, OpenFile, WindowMenu };
  enum class Back { Tab, Keys, WindowMenu, CloseAndOpen };
  const struct {
    const char* out;
    Out how;
  } outs[] = {{"a tab click on «список»", Out::ListTab},
              {"a tab click on «дерево»", Out::TreeTab},
              {"a tab click on another document", Out::DocumentTab},
              {"Ctrl+PgDn", Out::NextSheetKey},
              {"Файл > Открыть another workbook", Out::OpenFile},
              {"Окно > another workbook", Out::WindowMenu}};
  const struct {
    const char* back;
    Back how;
  } backs[] = {{"a tab click", Back::Tab},
               {"Ctrl+PgUp", Back::Keys},
               {"Окно", Back::WindowMenu},
               {"closing the workbook and opening it again", Back::CloseAndOpen}};
  const QByteArray otherFile = Bytes(m_other), openedFile = Bytes(m_opened);
  const Boxes boxes;
  const int code = Run({m_other, m_book}, [&] {
    ASSERT_TRUE(Shown(SheetWindow()));
    ASSERT_TRUE(Shown(TitleWindow()));
    ASSERT_EQ(ActiveBook().name(), kBook);
    // The new document: Ctrl+N, its designation and name typed, a heading typed on its sheet.
    ASSERT_TRUE(Activate(TitleWindow()));
    XTool(u"xdotool"_s, {u"key"_s, u"ctrl+n"_s});
    ASSERT_TRUE(QTest::qWaitFor([] { return Title().DocNew() && !Title().vars().bActivating; }, 15000));
    TypeInto(u"txtOboz"_s, kNew, true);
    TypeInto(u"txtNaim"_s, kNewName, true);
    TypeInCell(3, 5, u"Детали"_s);
    ASSERT_TRUE(ShowsNewDocument()) << Seen();
    // The end watcher is not what this test is about: while the window is away on a list or tree
    // sheet it would end the program's part (and its windows come back at the next sheet shown).
    ASSERT_TRUE(frmEnd::Instance());
    frmEnd::Instance()->tmrEnd->stop();
    const QStringList sheets = Sheets();
    ASSERT_EQ(sheets.join(u" | "_s).toStdString(),
              (QStringList{u"список"_s, u"дерево"_s, kNew, kDocument}).join(u" | "_s).toStdString());

    for (const auto& out : outs)
      for (const auto& back : backs) {
        const bool otherBook = out.how == Out::OpenFile || out.how == Out::WindowMenu;
        // The Окно menu comes back from another workbook only.
        if (back.how == Back::WindowMenu && !otherBook) continue;
        SCOPED_TRACE(std::string(out.out) + ", back by " + back.back);
        switch (out.how) {
          case Out::ListTab:
            ASSERT_TRUE(ClickTab(u"список"_s));
            break;
          case Out::TreeTab:
            ASSERT_TRUE(ClickTab(u"дерево"_s));
            break;
          case Out::DocumentTab:
            ASSERT_TRUE(ClickTab(kDocument));
            break;
          case Out::NextSheetKey:
            ASSERT_TRUE(Activate(SheetWindow()));
            XTool(u"xdotool"_s, {u"key"_s, u"ctrl+Next"_s});
            break;
          case Out::OpenFile:
            // Opened once; after that it is open, and the Окно menu puts it on screen.
            if (frame::gExcel->findWorkbook(kOpenedBook))
              ASSERT_TRUE(ChooseWindow(kOpenedBook));
            else
              ASSERT_TRUE(OpenFile(m_opened));
            break;
          case Out::WindowMenu:
            ASSERT_TRUE(ChooseWindow(kOtherBook));
            break;
        }
        ASSERT_TRUE(
            QTest::qWaitFor([] { return ActiveSheetName() != kNew && !Title().vars().bActivating; }, 15000))
            << "not out: " << Seen();
        XSettle();
        switch (back.how) {
          case Back::Tab:
            if (otherBook) ASSERT_TRUE(ChooseWindow(kBook));
            ASSERT_TRUE(ClickTab(kNew));
            break;
          case Back::Keys:
            if (otherBook) ASSERT_TRUE(ChooseWindow(kBook));
            ASSERT_TRUE(KeysToTheNewDocument()) << Seen();
            break;
          case Back::WindowMenu:
            ASSERT_TRUE(ChooseWindow(kBook));
            break;
          case Back::CloseAndOpen:
            if (otherBook) ASSERT_TRUE(ChooseWindow(kBook));
            ASSERT_TRUE(Choose(SheetWindow(), u"actionCloseWorkbook"_s));
            ASSERT_TRUE(QTest::qWaitFor([] { return !frame::gExcel->findWorkbook(kBook); }, 15000));
            ASSERT_TRUE(OpenFile(m_book));
            ASSERT_TRUE(
                QTest::qWaitFor([] { return frame::gExcel->findWorkbook(kBook).has_value(); }, 15000));
            if (ActiveSheetName() != kNew) ASSERT_TRUE(ClickTab(kNew));
            break;
        }
        EXPECT_TRUE(ShowsNewDocument()) << Seen();
        EXPECT_EQ(Sheets().join(u" | "_s).toStdString(), sheets.join(u" | "_s).toStdString());
        EXPECT_EQ(frame::gExcel->findWorkbook(kBook)->sheets(kNew).range(u"E3"_s).text().value_or(QString()),
                  u"Детали"_s);
        for (const auto& [name, file, bytes] :
             {std::tuple{kOtherBook, m_other, otherFile}, std::tuple{kOpenedBook, m_opened, openedFile}}) {
          EXPECT_TRUE(testsupport::SameBytes(Bytes(file), bytes)) << name.toStdString() << " written";
          if (const std::optional<xl::Workbook> book = frame::gExcel->findWorkbook(name))
            EXPECT_TRUE(book->saved()) << name.toStdString() << " marked changed";
        }
        EXPECT_TRUE(boxes.others().isEmpty()) << boxes.others().join(u" | "_s).toStdString();
        if (HasFailure()) return;
      }
    CloseWithoutSaving();
  });
  EXPECT_EQ(code, frame::kExitOk);
}

// The sample workbook saved while its list sheet, or its tree sheet, was the sheet on screen: the
// program started on it shows no document and starts none; the workbook keeps its sheets and is not
// marked changed, and a click on each document's tab asks nothing and shows that document.
TEST_F(NewDocumentWays, AWorkbookSavedOnItsListOrTreeOpensAsItWasAndItsTabsAskNothing) {
  for (const QString& onScreen : {u"список"_s, u"дерево"_s}) {
    SCOPED_TRACE(onScreen.toStdString());
    QString path;
    QStringList sheetsBefore;
    {
      xl::Application maker;
      const xl::Workbook book = maker.openWorkbook(m_book);
      book.sheets(onScreen).activate();
      for (int i = 1; i <= book.sheetsCount(); ++i) sheetsBefore << book.sheets(i).name();
      path = book.saveAs(m_root.path() + u"/на листе "_s + onScreen + u".xlsx"_s);
    }
    const QByteArray file = Bytes(path);
    const Boxes boxes;
    QStringList sheetsAfter, shown;
    bool savedAtStart = false, savedAfterTabs = false;
    bool newDocument = true;
    const int code = Run({path}, [&] {
      ASSERT_TRUE(Shown(SheetWindow()));
      ASSERT_TRUE(QTest::qWaitFor([] { return !Title().vars().bActivating; }, 15000));
      XSettle();
      savedAtStart = ActiveBook().saved();
      newDocument = Title().DocNew();
      for (int i = 1; i <= ActiveBook().sheetsCount(); ++i) sheetsAfter << ActiveBook().sheets(i).name();
      ASSERT_TRUE(ClickTab(kDocument));
      ASSERT_TRUE(QTest::qWaitFor(
          [] {
            return Title().IsLoaded() && !Title().vars().bActivating &&
                   Title().Controls(u"txtOboz"_s).text() == kDocument;
          },
          15000));
      shown << Title().Controls(u"txtOboz"_s).text();
      savedAfterTabs = ActiveBook().saved();
      CloseWithoutSaving();
    });
    EXPECT_EQ(code, frame::kExitOk);
    EXPECT_FALSE(newDocument);
    EXPECT_EQ(sheetsAfter.join(u" | "_s).toStdString(), sheetsBefore.join(u" | "_s).toStdString());
    EXPECT_TRUE(savedAtStart) << "marked changed by the start";
    EXPECT_TRUE(savedAfterTabs) << "marked changed by the tab click";
    EXPECT_EQ(shown, QStringList{kDocument});
    EXPECT_TRUE(boxes.said.isEmpty()) << boxes.said.join(u" | "_s).toStdString();
    EXPECT_TRUE(testsupport::SameBytes(Bytes(path), file));
  }
}

}  // namespace
