// The spreadsheet window of the real program: a formed specification on screen beside its PDF
// page, workbooks someone else holds, the window's rectangle for docking, and the end of a window
// run; the one-shot switches on the demo workbook end by themselves; the keys on the sample
// specification, and a typed section heading the event sink formats undone with its edit; a
// workbook only looked at (tabs, the title-block window closed, page marks drawn and taken off)
// closes without a question.

#include "app/tests/DocumentWorkbook.h"
#include "app/tests/ProgramRun.h"
#include "app/tests/ProjectWorkbook.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenuBar>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <functional>
#include <iostream>

#include "app/tests/InProcessRun.h"
#include "attributes/clsAttDoc.h"
#include "documents/DocumentState.h"
#include "documents/Ostrim.h"
#include "documents/tests/PdfReading.h"
#include "frame/Main.h"
#include "frame/RunAssembly.h"
#include "frame/RunObjects.h"
#include "frame/SpreadsheetHost.h"
#include "frame/Startup.h"
#include "frame/WindowPlacement.h"
#include "platform/settings/SettingsStore.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/spreadsheet/window/CellEditor.h"
#include "platform/spreadsheet/window/SheetView.h"
#include "platform/spreadsheet/window/SpreadsheetWindow.h"
#include "platform/system/System.h"
#include "platform/system/WorkbookLock.h"
#include "platform/tests/spreadsheet/KeyInput.h"
#include "platform/ui/MessageService.h"
#include "testsupport/SameBytes.h"
#include "testsupport/XInput.h"
#include "windows/title/TitleForm.h"
#include "windows/title/frmTitle1.h"

namespace {

using namespace Qt::StringLiterals;
using ostrim_test::Outcome;

// The demo's sample project: its workbook and document worksheets (the specification first).
struct Sample {
  QString workbook;
  QStringList documents;
};
Sample MakeSample(const QString& folder) {
  QProcess tool;
  tool.start(testsupport::binDir() + u"/ostrim-sampleproject"_s, {u"--force"_s, folder});
  Sample s;
  if (!tool.waitForFinished(120000) || tool.exitCode() != 0) return s;
  const QStringList lines = QString::fromUtf8(tool.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
  if (lines.isEmpty()) return s;
  s.workbook = lines.first();
  s.documents = lines.mid(1);
  return s;
}

// Runs `step` once the run waits in its windows. The start-up lets events through while it works
// (its waiting window), so a plain timer could fire before the program has hooked the workbook.
void OnceRunning(std::function<void()> step) {
  auto* timer = new QTimer;
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, [timer, step = std::move(step)] {
    if (!frame::RunInWindows()) return;
    timer->stop();
    timer->deleteLater();
    step();
  });
  timer->start();
}

QByteArray FileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The program's windows in a window run of the test's process, and what the user does in them.
xl::view::SpreadsheetWindow* SheetWindow() {
  return qobject_cast<xl::view::SpreadsheetWindow*>(frame::Spreadsheet().Window());
}
frmTitle1* TitleWindow() { return static_cast<frmTitle1*>(&frame::Title()); }
xl::Worksheet ActiveSheet() { return *frame::Spreadsheet().Application()->activeSheet(); }
void ClickTab(const QString& sheet) {
  QTabBar* tabs = SheetWindow()->tabs();
  for (int i = 0; i < tabs->count(); ++i)
    if (tabs->tabText(i) == sheet) QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
  EXPECT_EQ(ActiveSheet().name(), sheet);
}
void PressTitleButton(const QString& button) {
  QAbstractButton* b = TitleWindow()->form()->findChild<QAbstractButton*>(button);
  ASSERT_TRUE(b) << button.toStdString();
  b->click();
}
void TitleKey(Qt::Key key) {
  QWidget* form = TitleWindow()->form();
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == form->window(); }, 5000));
  QTest::keyClick(form, key);
}

// The run's own assembly in this process over a program folder of the fixture, with scripted
// answers; and the real program for runs of its own.
class WindowRun : public ostrim_test::ProgramRun {
 protected:
  WindowRun() : ProgramRun(u"window"_s, ostrim_test::Stdin::Null) {}

  void SetUp() override {
    ProgramRun::SetUp();
    if (HasFatalFailure()) return;
    m_run = std::make_unique<ostrim_test::InProcessRun>(m_folder);
    messages = m_run->messages;
  }
  void TearDown() override { m_run.reset(); }

  // A workbook of one worksheet with a value, saved under the fixture's folder.
  QString MakeWorkbook(const QString& name) {
    xl::Application maker;
    const xl::Workbook book = maker.addWorkbook();
    book.sheets(1).range(u"A1"_s).setValue(xl::Value(u"Корпус"_s));
    return book.saveAs(m_root.path() + u'/' + name);
  }
  // A project workbook whose one document has its list row: the title-block window that the
  // run shows reads it and changes nothing.
  QString MakeDocumentWorkbook(const QString& name) {
    return ostrim_test::MakeDocumentWorkbook(m_root.path() + u'/' + name, u"АБВГ.301261.001"_s);
  }
  QStringList SaveQuestions() const {
    QStringList out;
    for (const QString& t : messages->texts())
      if (t.startsWith(u"Сохранить изменения"_s)) out << t;
    return out;
  }

  // One window run on a worksheet of a workbook file: `step` once the run waits in its windows,
  // then the spreadsheet window closed, a question about saving answered No. Whether every open
  // workbook was saved when the step ended and the caption marked a change (none when the step
  // never ran), and the questions about saving.
  struct Looked {
    std::optional<bool> saved, modified;
    QStringList questions;
  };
  Looked InWindow(const QString& workbook, const QString& sheet, const std::function<void()>& step) {
    frame::ClearRun();
    frame::ReleaseInstanceLock();
    messages->clear();
    messages->enqueue(platform::ui::kAnswerNo);
    frame::Spreadsheet().Open({{workbook}, sheet, {}}, true);
    Looked looked;
    OnceRunning([&] {
      step();
      QCoreApplication::processEvents();  // the caption follows
      const xl::Application app = *frame::Spreadsheet().Application();
      looked.saved = true;
      for (int i = 1; i <= app.workbooksCount(); ++i)
        looked.saved = *looked.saved && app.workbooks(i).saved();
      looked.modified = SheetWindow()->isWindowModified();
      SheetWindow()->close();
    });
    frame::RunSwitches(QString(), true);
    looked.questions = SaveQuestions();
    return looked;
  }
  // A copy of a workbook under its own name (the list sheet names its file), in a folder of its own.
  QString CopyOf(const QString& workbook) {
    const QString folder = m_root.path() + u"/копия %1"_s.arg(++m_copies);
    const QString path = folder + u'/' + QFileInfo(workbook).fileName();
    return QDir().mkpath(folder) && QFile::copy(workbook, path) ? path : QString();
  }
  // Such a copy with one of its documents formed by "-form"; empty when forming failed.
  QString FormedCopy(const QString& workbook, const QString& sheet) {
    const QString path = CopyOf(workbook);
    const Outcome forming = RunOn(u"-form"_s, path, sheet);
    EXPECT_EQ(forming.exitCode, frame::kExitOk) << forming.err.toStdString();
    return forming.exitCode == frame::kExitOk ? path : QString();
  }

  platform::ui::ScriptedMessageService* messages = nullptr;

 private:
  std::unique_ptr<ostrim_test::InProcessRun> m_run;
  int m_copies = 0;
};

// ---- the formed specification on screen and on paper ----

struct Comparison {
  double matched = 0;         // dark pixels of either picture with a dark one of the other near
  double worstLineShift = 0;  // mm: the frame's long lines, each against its counterpart
  int lines = 0;
  double sideFields = 0, titleBlock = 0;  // matched, in those parts
};

bool Dark(const QImage& img, int x, int y) { return qGray(img.pixel(x, y)) < 170; }

// The share of dark pixels of `a` in `part` with a dark pixel of `b` within `r` pixels.
double Matched(const QImage& a, const QImage& b, const QRect& part, int r) {
  long dark = 0, near = 0;
  for (int y = part.top(); y <= part.bottom(); ++y)
    for (int x = part.left(); x <= part.right(); ++x) {
      if (!Dark(a, x, y)) continue;
      ++dark;
      bool found = false;
      for (int dy = -r; dy <= r && !found; ++dy)
        for (int dx = -r; dx <= r && !found; ++dx) {
          const int u = x + dx, v = y + dy;
          found = u >= 0 && v >= 0 && u < b.width() && v < b.height() && Dark(b, u, v);
        }
      if (found) ++near;
    }
  return dark == 0 ? 1 : static_cast<double>(near) / dark;
}

// Centres of the lines that run dark over at least half of the picture, across (vertical lines)
// or down (horizontal ones); the picture's own edges (the page's outline on screen) are left out.
std::vector<double> LongLines(const QImage& img, bool vertical) {
  const int n = vertical ? img.width() : img.height(), len = vertical ? img.height() : img.width();
  std::vector<double> centres;
  int start = -1;
  for (int i = 0; i <= n; ++i) {
    int dark = 0;
    for (int j = 0; i < n && j < len; ++j) dark += vertical ? Dark(img, i, j) : Dark(img, j, i);
    const bool line = i < n && dark >= len / 2;
    if (line && start < 0) start = i;
    if (!line && start >= 0) {
      const double centre = (start + i - 1) / 2.0;
      if (centre > 3 && centre < n - 4) centres.push_back(centre);
      start = -1;
    }
  }
  return centres;
}

Comparison Compare(const QImage& screen, const QImage& paper, double pixelsPerMm) {
  Comparison c;
  const QRect all = screen.rect().adjusted(3, 3, -3, -3);
  const int r = static_cast<int>(std::ceil(0.5 * pixelsPerMm));
  c.matched = std::min(Matched(screen, paper, all, r), Matched(paper, screen, all, r));
  const QRect side(all.left(), all.top(), static_cast<int>(20 * pixelsPerMm), all.height());
  c.sideFields = std::min(Matched(screen, paper, side, r), Matched(paper, screen, side, r));
  const QRect title(all.left(), all.bottom() - static_cast<int>(60 * pixelsPerMm), all.width(),
                    static_cast<int>(60 * pixelsPerMm));
  c.titleBlock = std::min(Matched(screen, paper, title, r), Matched(paper, screen, title, r));
  for (bool vertical : {true, false}) {
    const std::vector<double> a = LongLines(screen, vertical), b = LongLines(paper, vertical);
    c.lines += static_cast<int>(a.size());
    if (a.size() != b.size()) c.worstLineShift = 99;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
      c.worstLineShift = std::max(c.worstLineShift, std::abs(a[i] - b[i]) / pixelsPerMm);
  }
  return c;
}

// The two pictures side by side, and over each other: black where both are dark, red where only
// the screen is, blue where only the paper is.
QImage SideBySide(const QImage& screen, const QImage& paper) {
  QImage out(screen.width() * 3 + 20, screen.height(), QImage::Format_RGB32);
  out.fill(Qt::white);
  QImage overlay(screen.size(), QImage::Format_RGB32);
  for (int y = 0; y < screen.height(); ++y)
    for (int x = 0; x < screen.width(); ++x) {
      const bool s = Dark(screen, x, y), p = Dark(paper, x, y);
      overlay.setPixel(x, y,
                       s && p ? qRgb(0, 0, 0)
                       : s    ? qRgb(230, 0, 0)
                       : p    ? qRgb(0, 0, 230)
                              : qRgb(255, 255, 255));
    }
  QPainter painter(&out);
  painter.drawImage(0, 0, screen);
  painter.drawImage(screen.width() + 10, 0, paper);
  painter.drawImage(2 * screen.width() + 20, 0, overlay);
  return out;
}

TEST_F(WindowRun, FormedSpecificationOnScreenCoincidesWithItsPdfPage) {
  if (!ostrim_test::pdf::ToolsPresent()) GTEST_SKIP() << "poppler-utils missing";
  const Sample sample = MakeSample(m_root.path());
  ASSERT_FALSE(sample.workbook.isEmpty());
  const QString spec = sample.documents.first();
  const Outcome formed = RunOn(u"-form"_s, sample.workbook, spec);
  ASSERT_EQ(formed.exitCode, frame::kExitOk) << formed.err.toStdString();

  xl::Application app;
  const xl::Workbook book = app.openWorkbook(sample.workbook);
  const xl::Worksheet ws = book.sheets(spec);
  ws.activate();
  ws.view().setZoom(100);
  ws.cells(300, 60).select();  // the selection away from the page
  const QString pdf = m_root.path() + u"/spec.pdf"_s;
  ws.exportAsFixedFormat(xl::XlFixedFormatType::TypePDF, pdf);
  const xl::print::Pagination pages = ostrim_test::pdf::Paginate(ws);
  ASSERT_FALSE(pages.pages.empty());
  const xl::print::PrintPage& page = pages.pages.front();

  xl::view::SpreadsheetWindow window(app);
  window.resize(1100, 1400);
  window.start();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  xl::view::SheetView* view = window.findChild<xl::view::SheetView*>(u"sheetView"_s);
  const double dpi = view->logicalDpiY();
  const double pixelsPerMm = dpi / 25.4;  // at zoom 100
  const QString folder = testsupport::binDir() + u"/../screenshots"_s;
  QDir().mkpath(folder);

  // The PDF page at the scale of the screen: one point of the sheet the same pixels on both.
  const double pdfDpi = dpi / page.scale;
  const QString base = m_root.path() + u"/page"_s;
  ostrim_test::pdf::Run(u"pdftoppm"_s, {u"-png"_s, u"-r"_s, QString::number(pdfDpi, 'f', 4), u"-f"_s, u"1"_s,
                                        u"-l"_s, u"1"_s, u"-singlefile"_s, pdf, base});
  const QImage paperPage(base + u".png"_s);
  ASSERT_FALSE(paperPage.isNull());

  struct Case {
    const char* name;
    xl::XlWindowView view;
  } cases[] = {{"normal", xl::XlWindowView::Normal}, {"pagebreak", xl::XlWindowView::PageBreakPreview}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ws.view().setView(c.view);
    XSettle();
    const QImage shot = window.grab().toImage();
    shot.save(folder + u"/spec-a-%1.png"_s.arg(QString::fromLatin1(c.name)));
    const std::optional<xl::view::ViewLayout> layout = view->layout();
    ASSERT_TRUE(layout);
    const QPoint at = view->viewport()->mapTo(&window, QPoint(0, 0));
    const QRect onScreen =
        QRectF(QPointF(layout->columnEdge(page.cells.left), layout->rowEdge(page.cells.top)),
               QPointF(layout->columnEdge(page.cells.right + 1), layout->rowEdge(page.cells.bottom + 1)))
            .toRect()
            .translated(at);
    ASSERT_TRUE(shot.rect().contains(onScreen)) << "the window shows the whole page";
    const QPoint paperAt = (page.origin * pdfDpi / 72.0).toPoint();
    const QImage screen = shot.copy(onScreen);
    const QImage paper = paperPage.copy(QRect(paperAt, onScreen.size()));
    SideBySide(screen, paper).save(folder + u"/spec-a-%1-vs-pdf.png"_s.arg(QString::fromLatin1(c.name)));
    const Comparison cmp = Compare(screen, paper, pixelsPerMm);
    std::cout << c.name << ": matched " << cmp.matched << ", side fields " << cmp.sideFields
              << ", title block " << cmp.titleBlock << ", " << cmp.lines << " frame lines, worst shift "
              << cmp.worstLineShift << " mm" << std::endl;
    EXPECT_GT(cmp.lines, 4);
    EXPECT_LE(cmp.worstLineShift, 0.5);
    EXPECT_GE(cmp.matched, 0.97);
    EXPECT_GE(cmp.sideFields, 0.97);
    EXPECT_GE(cmp.titleBlock, 0.97);
  }
}

// ---- workbooks someone else holds ----

TEST_F(WindowRun, AWorkbookHeldElsewhereOpensReadOnlyWithTheHolderNamed) {
  const QString path = MakeWorkbook(u"изделие.xlsx"_s);
  const QString lockFile = platform::system::WorkbookLock::lockFileOf(path);
  const platform::system::LockIdentity me = platform::system::LockIdentity::ofThisRun();
  // Another live run holds it: its lock line, and the operating-system lock held by that process.
  QProcess holder;
  const QString line = QString::fromUtf8(platform::system::WorkbookLock::lockLine(
      {u"Иван Петров"_s, u"ivan"_s, me.host, u"05.03.2025 10:15"_s, me.profileUrl}));
  holder.start(
      u"/usr/bin/python3"_s,
      {u"-c"_s,
       u"import fcntl,sys,time\nf=open(sys.argv[1],'w',encoding='utf-8')\nf.write(sys.argv[2]);f.flush()\n"
       "fcntl.flock(f,fcntl.LOCK_EX)\nprint('held',flush=True)\ntime.sleep(120)"_s,
       lockFile, line});
  ASSERT_TRUE(holder.waitForReadyRead(20000));
  struct Case {
    const char* name;
    const char* holder;
  } cases[] = {{"another live run", "Иван Петров"}, {"LibreOffice's lock file", "LibreOffice"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (QString::fromLatin1(c.name).startsWith(u"Libre"_s)) {
      holder.kill();
      holder.waitForFinished();
      QFile f(lockFile);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(platform::system::WorkbookLock::lockLine({QString(), u"ivan"_s, me.host, u"05.03.2025 10:15"_s,
                                                        u"file:///home/ivan/.config/libreoffice/4"_s}));
    }
    frame::ClearRun();
    messages->clear();
    frame::Spreadsheet().Open({{path}, {}, {}}, true);
    const xl::Workbook book = *frame::Spreadsheet().Application()->activeWorkbook();
    EXPECT_TRUE(book.readOnly());
    EXPECT_TRUE(book.heldBy().contains(QString::fromUtf8(c.holder))) << book.heldBy().toStdString();
    ASSERT_EQ(messages->texts().size(), 1);
    EXPECT_TRUE(messages->texts().at(0).contains(QString::fromUtf8(c.holder)));
    // Saving it as itself is refused naming the holder; the file stays as it was.
    const QByteArray before = FileBytes(path);
    try {
      book.saveAs(path);
      ADD_FAILURE() << "saved over the file someone holds";
    } catch (const platform::Error& e) {
      EXPECT_TRUE(e.description().contains(QString::fromUtf8(c.holder))) << e.what();
    }
    EXPECT_TRUE(testsupport::SameBytes(FileBytes(path), before));
    EXPECT_TRUE(QFile::exists(lockFile));  // never taken over
  }
  QFile::remove(lockFile);
}

// A run of the program holds the project workbook (and is the running instance): a second run of
// every switch that is no batch command is refused once, before it opens or locks the workbook:
// the one message of a running instance, exit code 2, no window. A batch command takes the
// workbook's lock before it reads it, and the holder is named.
TEST_F(WindowRun, ASecondRunOnAHeldWorkbookIsRefusedOnceBeforeItOpensIt) {
  ostrim_test::ProjectWorkbook project;
  project.Make(m_root.path());
  const QByteArray before = FileBytes(project.workbook);
  const QString lockFile = platform::system::WorkbookLock::lockFileOf(project.workbook);
  ostrim_test::PseudoTerminal terminal;
  ASSERT_TRUE(terminal.isValid());
  // "-del" asks on its terminal before it deletes: until then the run holds the workbook.
  const std::unique_ptr<QProcess> first =
      Start({u"-del"_s, u"--workbook"_s, project.workbook, u"--sheet"_s, ostrim_test::ProjectWorkbook::kSpec},
            &terminal);
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(lockFile); }, 60000));
  const QByteArray held = FileBytes(lockFile);

  // Windows shown in this process.
  struct Shown : QObject {
    int windows = 0;
    bool eventFilter(QObject* o, QEvent* e) override {
      if (e->type() == QEvent::Show && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow()) ++windows;
      return false;
    }
  } shown;
  qApp->installEventFilter(&shown);
  const QString refused = u"Программа уже стартовала или не закончила работу"_s;
  for (const QString& sw : {u""_s, u"-tit"_s, u"-db"_s, u"-newspa"_s, u"-newspb"_s, u"-disb"_s, u"-form"_s,
                            u"-split"_s, u"-del"_s, u"-renum"_s, u"-tree"_s, u"-vn"_s, u"-fpdf2"_s,
                            u"-fpdf"_s, u"-ra"_s, u"-rd"_s, u"-pdf2"_s, u"-pdf"_s}) {
    SCOPED_TRACE(sw.toStdString());
    const bool batch = sw == u"-ra"_s || sw == u"-rd"_s || sw.startsWith(u"-pdf"_s);
    messages->clear();
    QStringList arguments{u"--workbook"_s, project.workbook};
    if (!sw.isEmpty()) arguments.prepend(sw);
    const int code = frame::RunArguments(arguments);
    const QStringList said = messages->texts();
    if (batch) {
      EXPECT_EQ(code, frame::kExitFailed);
      ASSERT_EQ(said.size(), 1) << said.join(u" | "_s).toStdString();
      EXPECT_TRUE(said.at(0).contains(u"другом запуске программы"_s)) << said.at(0).toStdString();
    } else {
      EXPECT_EQ(code, frame::kExitStartup);
      EXPECT_EQ(said, QStringList{refused}) << said.join(u" | "_s).toStdString();
    }
    EXPECT_EQ(shown.windows, 0);
    EXPECT_EQ(FileBytes(lockFile), held);
  }
  qApp->removeEventFilter(&shown);
  first->kill();
  first->waitForFinished();
  EXPECT_TRUE(testsupport::SameBytes(FileBytes(project.workbook), before));
}

TEST_F(WindowRun, WhileTheWindowHoldsAWorkbookABatchRunOnItExitsOne) {
  const QString path = MakeWorkbook(u"изделие.xlsx"_s);
  frame::Spreadsheet().Open({{path}, {}, {}}, true);
  frame::Spreadsheet().ShowWindow();
  ASSERT_TRUE(frame::Spreadsheet().Application()->activeWorkbook()->holdsFileLock());
  const QByteArray before = FileBytes(path);
  const QString me = platform::system::LockIdentity::ofThisRun().author;
  for (const QString& sw : {u"-pdf"_s, u"-form"_s}) {
    SCOPED_TRACE(sw.toStdString());
    const Outcome o = RunOn(sw, path, u"Лист1"_s);
    EXPECT_EQ(o.exitCode, frame::kExitFailed);
    EXPECT_TRUE(o.err.contains(me)) << o.err.toStdString();
    EXPECT_TRUE(testsupport::SameBytes(FileBytes(path), before));
    EXPECT_TRUE(QDir(m_root.path()).entryList({u"*.pdf"_s}).isEmpty());
  }
  frame::ClearRun();  // the window closed, the lock released
  EXPECT_FALSE(QFile::exists(platform::system::WorkbookLock::lockFileOf(path)));
}

// ---- the window's rectangle, and the end of a window run ----

TEST_F(WindowRun, ProgramsWindowsDockToTheSpreadsheetWindowsGrid) {
  frame::Spreadsheet().Open({}, true);
  frame::Spreadsheet().ShowWindow();
  auto* window = qobject_cast<xl::view::SpreadsheetWindow*>(frame::Spreadsheet().Window());
  ASSERT_TRUE(window);
  window->showNormal();
  window->setGeometry(40, 30, 700, 500);
  // The window manager places a window it has just mapped in its own time, on a busy machine after
  // the geometry asked for: the window is measured once it has stayed where it is for a while.
  const auto settled = [window] {
    QRect last = window->frameGeometry();
    QElapsedTimer waited, still;
    waited.start();
    still.start();
    while (waited.elapsed() < 5000 && still.elapsed() < 500) {
      XSettle();
      QTest::qWait(50);
      if (window->frameGeometry() != last) {
        last = window->frameGeometry();
        still.restart();
      }
    }
  };
  settled();
  // The grid: below the menu and the column headings, right of the row headings.
  const QRect grid = window->gridArea();
  const QRect frameRect = window->frameGeometry();
  EXPECT_TRUE(frameRect.contains(grid));
  EXPECT_GT(grid.top(), window->menuBar()->mapToGlobal(QPoint(0, window->menuBar()->height())).y());
  EXPECT_GT(grid.left(), window->geometry().left());
  const double dpi = window->screen()->logicalDotsPerInchX();
  const Commun::ExcelWindowRect excel = Commun::ExcelWindow().value();
  EXPECT_DOUBLE_EQ(excel.Left, grid.left() * 72.0 / dpi);
  EXPECT_DOUBLE_EQ(excel.Top, grid.top() * 72.0 / dpi);
  EXPECT_DOUBLE_EQ(excel.Width, grid.width() * 72.0 / dpi);
  EXPECT_DOUBLE_EQ(excel.Height, grid.height() * 72.0 / dpi);

  // The rule places the window's frame, as the window manager draws it.
  QWidget form;
  form.setObjectName(u"frmDB"_s);
  form.resize(300, 200);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  settled();  // (showing the form may let a late move of the window through)
  const QRect under = window->gridArea();
  const double k = Commun::TwipsPerPixel(form);  // twips per pixel
  Commun::PlaceFormOnExcel(Commun::ExcelWindow(), form, false);
  const QRect docked = form.frameGeometry();
  EXPECT_NEAR(docked.right() + 1, under.left() + 0.95 * under.width() - 100 / k, 1.0);
  EXPECT_NEAR(docked.top(), under.top() + 100 / k, 1.0);
  Commun::PlaceFormOnExcel(Commun::ExcelWindow(), form, true);
  const QRect centred = form.frameGeometry();
  EXPECT_NEAR(centred.left() + 0.5 * centred.width(), under.left() + 0.5 * under.width(), 1.0);
  EXPECT_NEAR(centred.top() + 0.5 * centred.height(), under.top() + 0.5 * under.height(), 1.0);
}

TEST_F(WindowRun, ClosingTheWindowAsksOncePerChangedWorkbookAndNothingWithoutChanges) {
  const QString path = MakeDocumentWorkbook(u"изделие.xlsx"_s);
  for (const bool change : {true, false}) {
    SCOPED_TRACE(change ? "changed" : "unchanged");
    frame::ClearRun();
    frame::ReleaseInstanceLock();
    messages->clear();
    frame::Spreadsheet().Open({{path}, {}, {}}, true);
    OnceRunning([change] {
      if (change) frame::Spreadsheet().Application()->activeSheet()->range(u"B2"_s).setValue(xl::Value(1.0));
      frame::Spreadsheet().Window()->close();
    });
    frame::RunSwitches(QString(), true);
    EXPECT_EQ(SaveQuestions().size(), change ? 1 : 0) << messages->texts().join(u'|').toStdString();
  }
}

// The sample project only looked at: opened twice in the window and closed with no edit, it asks
// nothing, its caption has no "*", and its file stays byte for byte as the maker wrote it. A
// workbook whose opening does write something (the specification's sheet count taken away) is
// asked about once; after "Да" the next opening asks nothing and leaves the saved file as it is.
TEST_F(WindowRun, AWorkbookOnlyLookedAtStaysAsItWas) {
  const Sample sample = MakeSample(m_root.path());
  ASSERT_FALSE(sample.workbook.isEmpty());
  // Opens the workbook in the window, closes the window at once answering `answer` if asked;
  // whether the caption had its "*".
  const auto look = [this](const QString& path, platform::ui::Answer answer) {
    frame::ClearRun();
    frame::ReleaseInstanceLock();
    messages->clear();
    messages->enqueue(answer);
    frame::Spreadsheet().Open({{path}, {}, {}}, true);
    std::optional<bool> marked;
    OnceRunning([&marked] {
      QWidget* window = frame::Spreadsheet().Window();
      marked = window->isWindowModified();
      window->close();
    });
    frame::RunSwitches(QString(), true);
    return marked;
  };
  const QByteArray made = FileBytes(sample.workbook);
  for (const int opening : {1, 2}) {
    SCOPED_TRACE(opening);
    EXPECT_EQ(look(sample.workbook, platform::ui::kAnswerNo), false);
    EXPECT_EQ(SaveQuestions(), QStringList());
    EXPECT_TRUE(FileBytes(sample.workbook) == made);
  }

  const QString written = m_root.path() + u"/без числа листов.xlsx"_s;
  {
    xl::Application app;
    const xl::Workbook book = app.openWorkbook(sample.workbook);
    book.sheets(u"список"_s).range(u"BM2"_s).clearContents();
    book.saveAs(written);
    book.close();
  }
  EXPECT_EQ(look(written, platform::ui::kAnswerYes), true);
  EXPECT_EQ(SaveQuestions().size(), 1);
  const QByteArray saved = FileBytes(written);
  EXPECT_EQ(look(written, platform::ui::kAnswerNo), false);
  EXPECT_EQ(SaveQuestions(), QStringList());
  EXPECT_TRUE(FileBytes(written) == saved);
}

// ---- the one-shot switches on the demo workbook ----

TEST_F(WindowRun, FormAndFormPdfOnTheDemoWorkbookEndByThemselves) {
  const Sample sample = MakeSample(m_root.path());
  ASSERT_FALSE(sample.workbook.isEmpty());
  for (const QString& sw : {u"-form"_s, u"-fpdf"_s}) {
    SCOPED_TRACE(sw.toStdString());
    const Outcome o = RunOn(sw, sample.workbook, sample.documents.first());
    EXPECT_EQ(o.exitCode, frame::kExitOk) << o.err.toStdString();
  }
  EXPECT_FALSE(QFile::exists(platform::system::WorkbookLock::lockFileOf(sample.workbook)));
}

// ---- tables (list objects) of a workbook made elsewhere ----

// app/tests/tables/excel_tables.py: its output as JSON (null when it failed).
QJsonObject TablesScript(const QStringList& arguments) {
  QProcess p;
  p.start(u"/usr/bin/python3"_s,
          QStringList{testsupport::sourceDir() + u"/app/tests/tables/excel_tables.py"_s} + arguments);
  if (!p.waitForFinished(300000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    std::cerr << p.readAllStandardError().toStdString();
    return {};
  }
  return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

QString JsonText(const QJsonValue& v) {
  return QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact));
}

// A register with a table beside its data, one below it in the document's columns and one on a
// sheet of its own, formulas naming them on either sheet, as openpyxl writes them
// (excel_tables.py). Formed ("-form"), formed again and exported ("-fpdf"), and saved in the window
// after a row laid above the last table, the workbook keeps the tables beside the data and on
// their own sheet, moved with their cells; the one forming lays its sheets over goes as its cells,
// which the run says. Openpyxl reads in every formula the value our save cached, and LibreOffice,
// computing them anew, the same value, the one Excel gives. (LibreOffice misreads two forms Excel
// writes, a keyword alone, "Детали[#All]", and the table's name alone; the save writes them as
// "Детали[[#All]]" and "Детали[]".)
TEST_F(WindowRun, ExcelTablesAndTheirFormulasOutliveFormingExportAndAWindowSave) {
  const QString project = m_root.path() + u"/РАЗРАБОТКА/Изделие"_s;
  ASSERT_TRUE(QDir().mkpath(project + u"/ДУБЛИКАТЫ/Конструкторы"_s));
  ASSERT_TRUE(QDir().mkpath(project + u"/Конструкторы"_s));
  const QString workbook = project + u"/Конструкторы/Изделие.xlsx"_s;
  const QString made = m_root.path() + u"/без таблиц.xlsx"_s;
  const QString sheet = u"АБВГ.301261.001ВП"_s;
  ASSERT_FALSE(ostrim_test::MakeRegisterWorkbook(made, sheet, DocumentState::VPA_EDIT, 10).isEmpty());
  TablesScript({u"add-tables"_s, made, workbook, sheet});
  ASSERT_TRUE(QFile::exists(workbook)) << "excel_tables.py add-tables (python3-openpyxl) made nothing";

  // Each formula by its sheet and label (the text left of it in its row): as our save writes it,
  // and its value.
  const QString thisRow = u"=Детали[[#This Row],[Кол]]*Детали[[#This Row],[Цена]]"_s;
  struct Expected {
    QString key;
    QString formula;
    QJsonValue value;
  };
  const std::vector<Expected> expected{
      {sheet + u"|ф1"_s, u"=SUM(Детали[Кол])"_s, 9},
      {sheet + u"|ф2"_s, u"=SUM(Детали[Сумма])+SUM(Цены[Цена])"_s, 639},
      {sheet + u"|ф3"_s, u"=COUNTA(Детали[[#All]])"_s, 16},
      {sheet + u"|болт"_s, thisRow, 20},
      {sheet + u"|гайка"_s, thisRow, 15},
      {sheet + u"|шайба"_s, thisRow, 4},
      {u"Расчёт|ф4"_s, u"=SUM(Цены[Цена])"_s, 600},
      {u"Расчёт|ф5"_s, u"=SUM(Детали[[Кол]:[Цена]])*2"_s, 50},
      {u"Расчёт|ф6"_s, u"=Детали[[#Headers],[Сумма]]&\" \"&SUM(Цены[Цена],Детали[Сумма])"_s, u"Сумма 639"_s},
      {u"Расчёт|ф7"_s, u"=COUNTA(Детали[])"_s, 12},
      // The table forming lays its sheets over is written as its cells (their place unchecked).
      {u"Расчёт|ф8"_s, QString(), 2},
      {u"Расчёт|ф9"_s, QString(), u"Позиция"_s},
  };
  const QString work = m_root.path() + u"/libreoffice"_s;
  // What openpyxl and LibreOffice read after a step; the tables of our file.
  const auto check = [&](const QString& step) {
    SCOPED_TRACE(step.toStdString());
    const QJsonObject ours = TablesScript({u"read"_s, workbook});
    const QJsonObject theirs = TablesScript({u"recalc"_s, workbook, work + u'/' + step});
    EXPECT_FALSE(theirs.isEmpty()) << "LibreOffice (libreoffice-calc-nogui) did not read the workbook";
    for (const Expected& e : expected) {
      SCOPED_TRACE(e.key.toStdString());
      const QJsonObject mine = ours[u"formulas"_s].toObject()[e.key].toObject();
      if (!e.formula.isEmpty()) EXPECT_EQ(mine[u"formula"_s].toString(), e.formula);
      EXPECT_EQ(JsonText(mine[u"value"_s]), JsonText(e.value));
      EXPECT_EQ(JsonText(theirs[u"formulas"_s].toObject()[e.key].toObject()[u"value"_s]), JsonText(e.value));
    }
    for (const QString& name : {u"Детали"_s, u"Цены"_s})
      EXPECT_EQ(JsonText(theirs[u"tables"_s].toObject()[name].toObject()[u"columns"_s]),
                JsonText(ours[u"tables"_s].toObject()[name].toObject()[u"columns"_s]))
          << name.toStdString();
    return ours[u"tables"_s].toObject();
  };

  const Outcome formed = RunOn(u"-form"_s, workbook, sheet);
  ASSERT_EQ(formed.exitCode, frame::kExitOk) << formed.err.toStdString();
  // The table forming laid its sheets over had columns inserted inside it, their header cells
  // empty: the run says how it was saved, and why.
  EXPECT_TRUE(formed.err.contains(
      u"Лист \"%1\": таблица \"Массы\" (D20:O22) сохранена как обычные ячейки: в ячейке E20 её строки "
      "заголовков нет текста; формулы, которые на неё ссылались, записаны со ссылками на её ячейки: "
      "Расчёт!E6:E7"_s.arg(sheet)))
      << formed.err.toStdString();
  QJsonObject tables = check(u"form"_s);
  // Beside the data, right of every column forming spreads the data over: moved with the cells
  // forming laid before it.
  const QString formedPlace = tables[u"Детали"_s].toObject()[u"ref"_s].toString();
  EXPECT_NE(formedPlace, u"BA3:BD6"_s);
  EXPECT_EQ(tables[u"Цены"_s].toObject()[u"ref"_s].toString(), u"A2:B4"_s);

  const Outcome exported = RunOn(u"-fpdf"_s, workbook, sheet);
  ASSERT_EQ(exported.exitCode, frame::kExitOk) << exported.err.toStdString();
  EXPECT_EQ(QDir(project + u"/ДУБЛИКАТЫ/Конструкторы"_s).entryList({sheet + u" *.pdf"_s}, QDir::Files).size(),
            1);
  tables = check(u"fpdf"_s);
  EXPECT_EQ(tables[u"Детали"_s].toObject()[u"ref"_s].toString(), formedPlace);

  const Looked looked = InWindow(workbook, u"Расчёт"_s, [] {
    const xl::Application app = *frame::Spreadsheet().Application();
    app.activeWorkbook()->sheets(u"Расчёт"_s).rows(1).insert();
    QAction* save = SheetWindow()->findChild<QAction*>(u"actionSave"_s);
    ASSERT_TRUE(save);
    save->trigger();
  });
  EXPECT_EQ(looked.saved, true);
  EXPECT_EQ(looked.questions, QStringList());
  tables = check(u"window"_s);
  EXPECT_EQ(tables[u"Цены"_s].toObject()[u"ref"_s].toString(), u"A3:B5"_s);
}

}  // namespace

// ---- a designer typing into the sample specification ----

namespace typing {

// Keys go to the entry while one is open, else to the cells.
QWidget* KeyTarget(xl::view::SpreadsheetWindow& window) {
  xl::view::SheetView* view = window.view();
  return view->isEditing() ? static_cast<QWidget*>(view->editor()) : view;
}
void Key(xl::view::SpreadsheetWindow& window, Qt::Key key, Qt::KeyboardModifiers mods = {}) {
  QTest::keyClick(KeyTarget(window), key, mods);
}
void Type(xl::view::SpreadsheetWindow& window, const QString& text) {
  for (const QChar c : text) xltest::typeChar(KeyTarget(window), c);
}

}  // namespace typing

TEST_F(WindowRun, KeysOnTheSampleSpecificationMoveAsTheSpreadsheetsDo) {
  const Sample sample = MakeSample(m_root.path());
  ASSERT_FALSE(sample.workbook.isEmpty());
  xl::Application app;
  const xl::Workbook book = app.openWorkbook(sample.workbook);
  const xl::Worksheet ws = book.sheets(sample.documents.first());
  ws.activate();
  xl::view::SpreadsheetWindow window(app);
  window.resize(1000, 700);
  window.start();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  xl::view::SheetView* view = window.view();
  const xl::RangeRect used = ws.usedRange().rect();
  const int first = ws.view().splitRow() + 1;  // the first content row, under the frozen heading
  auto at = [&](int row, int col) {
    ws.cells(row, col).select();
    XSettle();
  };
  auto active = [&] { return app.activeCell()->address(false, false); };

  // Page Down and Page Up move by the rows the window shows, and scroll by as many.
  typing::Key(window, Qt::Key_Home, Qt::ControlModifier);
  ASSERT_EQ(active(), xl::formatA1({first, 1, first, 1}, false, false));
  const int shown = view->layout()->wholeRows();
  EXPECT_GT(shown, 5);
  const int scroll = view->layout()->scrollRow();
  typing::Key(window, Qt::Key_PageDown);
  EXPECT_EQ(app.activeCell()->row(), first + shown);
  EXPECT_EQ(view->layout()->scrollRow(), scroll + shown);
  EXPECT_EQ(view->verticalScrollBar()->pageStep(), shown);
  typing::Key(window, Qt::Key_PageUp);
  EXPECT_EQ(app.activeCell()->row(), first);

  struct Case {
    const char* name;
    int row, col;  // where the keys begin
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
    QString selected;  // the selection afterwards
  } cases[] = {
      {"Ctrl+End: the last used cell",
       first,
       1,
       {{Qt::Key_End, Qt::ControlModifier}},
       xl::formatA1({used.bottom, used.right, used.bottom, used.right}, false, false)},
      {"Tab, Tab, Enter: the next row, back in the first column",
       first + 2,
       1,
       {{Qt::Key_Tab, {}}, {Qt::Key_Tab, {}}, {Qt::Key_Return, {}}},
       xl::formatA1({first + 3, 1, first + 3, 1}, false, false)},
      {"Home: the row's first column",
       first + 9,
       5,
       {{Qt::Key_Home, {}}},
       xl::formatA1({first + 9, 1, first + 9, 1}, false, false)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    at(c.row, c.col);
    for (const auto& [key, mods] : c.keys) typing::Key(window, key, mods);
    EXPECT_EQ(app.selection()->address(false, false), c.selected);
  }

  // Shift+Ctrl+Down: from the first designation of a block of them to its last one.
  int top = first;
  while (top <= used.bottom && ws.cells(top, 4).value().isEmpty()) ++top;
  ASSERT_LE(top, used.bottom);
  int bottom = top;
  while (!ws.cells(bottom + 1, 4).value().isEmpty()) ++bottom;
  at(top, 4);
  typing::Key(window, Qt::Key_Down, Qt::ShiftModifier | Qt::ControlModifier);
  EXPECT_EQ(app.selection()->address(false, false), xl::formatA1({top, 4, bottom, 4}, false, false));
  EXPECT_EQ(active(), xl::formatA1({top, 4, top, 4}, false, false));
}

TEST_F(WindowRun, ASectionHeadingTheEventSinkMakesGoesBackWithItsEdit) {
  const Sample sample = MakeSample(m_root.path());
  ASSERT_FALSE(sample.workbook.isEmpty());
  frame::Spreadsheet().Open({{sample.workbook}, sample.documents.first(), {}}, true);
  bool checked = false;
  OnceRunning([&] {
    auto* window = qobject_cast<xl::view::SpreadsheetWindow*>(frame::Spreadsheet().Window());
    ASSERT_TRUE(window);
    const xl::Application app = *frame::Spreadsheet().Application();
    const xl::Worksheet ws = *app.activeSheet();
    // A name cell under the rows. The event sink's redrawing of the marks moves rows, so the cell
    // is looked up afresh rather than followed.
    const int row = ws.usedRange().rect().bottom + 2;
    auto cell = [&] { return ws.cells(row, 5); };
    cell().select();
    const xl::XlHAlign alignment = cell().horizontalAlignment();
    typing::Type(*window, u"Де"_s);  // the short form of "Детали"
    typing::Key(*window, Qt::Key_Return);
    EXPECT_EQ(cell().value(), xl::Value(u"Детали"_s));
    EXPECT_EQ(cell().font().underline(), xl::XlUnderlineStyle::Single);
    EXPECT_EQ(cell().horizontalAlignment(), xl::XlHAlign::Center);
    window->findChild<QAction*>(u"actionUndo"_s)->trigger();  // Ctrl+Z
    EXPECT_EQ(cell().value(), xl::Value());
    EXPECT_EQ(cell().font().underline(), xl::XlUnderlineStyle::None);
    EXPECT_EQ(cell().horizontalAlignment(), alignment);
    checked = true;
    messages->enqueue(platform::ui::kAnswerNo);
    window->close();
  });
  frame::RunSwitches(QString(), true);
  EXPECT_TRUE(checked);
}

// ---- looking is no change ----

// Whether the worksheet shows page marks: a green or red «Лист N».
bool HasMarks(const xl::Worksheet& ws) {
  const xl::Range used = ws.usedRange();
  const xl::CellValues values = used.cellValues();
  for (const xl::CellValues::Entry& e : values.entries())
    if (e.value.isText() && e.value.text().startsWith(u"Лист "_s)) {
      const long colour = ws.cells(used.row() + e.row - 1, used.column() + e.column - 1).font().color();
      if (colour == 32768 || colour == 255) return true;
    }
  return false;
}

// The page marks come and go while the user only looks: drawn when the title-block window reads a
// document, taken off (with the empty rows below the content) when the user leaves its worksheet
// or closes that window. On every such path the workbook stays saved, its caption has no "*" and
// closing it asks nothing; a cell typed on the same path still asks.
TEST_F(WindowRun, AWorkbookOnlyLookedAtClosesWithoutAQuestionOnEveryPath) {
  const Sample sample = MakeSample(m_root.path() + u"/образец"_s);
  ASSERT_GE(sample.documents.size(), 2);
  const QString spec = sample.documents.at(0), list = sample.documents.at(1);
  const QString formed = FormedCopy(sample.workbook, spec);
  ASSERT_FALSE(formed.isEmpty());
  const QString unmarked = CopyOf(sample.workbook);
  {
    xl::Application app;
    const xl::Workbook book = app.openWorkbook(unmarked);
    clsOstrim ostrim;
    for (const QString& doc : sample.documents) {
      ASSERT_TRUE(HasMarks(book.sheets(doc))) << doc.toStdString();
      qint32 column = 0;
      ASSERT_TRUE(ostrim.PageSpliterDelete(book.sheets(doc), column, 0));
      ASSERT_FALSE(HasMarks(book.sheets(doc)));
    }
    book.save();
    book.close();
  }

  const auto closed = [&] { EXPECT_FALSE(TitleWindow()->IsLoaded()); };
  // A workbook made in this run: a specification and its list of elements laid by their blanks,
  // the title-block window shown again for it (its load hooks the workbook's events), each
  // document looked at, then saved.
  int made = 0;
  const auto makeWorkbook = [&] {
    const xl::Workbook book = frame::Spreadsheet().Application()->addWorkbook();
    clsOstrim& ostrim = *frame::gOstrim;
    bool events = false;
    ostrim.FindSPISOK(book, u"Arial"_s, false, events);
    const xl::Worksheet first = book.addWorksheet(std::nullopt, book.sheets(book.sheetsCount()));
    first.setName(u"АБВГ.301261.001"_s);
    const xl::Worksheet second = book.addWorksheet(std::nullopt, first);
    second.setName(u"АБВГ.301261.001ПЭ3"_s);
    EXPECT_TRUE(ostrim.DocumentBlank(first, DocumentState::SPA_EDIT, u"Arial"_s, false));
    EXPECT_TRUE(ostrim.DocumentBlank(second, DocumentState::PE_EDIT, u"Arial"_s, false));
    for (const xl::Worksheet& ws : {first, second}) {
      clsAttDoc ad;
      ad.aObozFirst(ws.name());
      ad.aNaimFirst(u"Изделие"_s);
      std::optional<xl::Worksheet> doc = ws;
      ostrim.AttribsToSPIS(doc, ad, u"Arial"_s, false);
    }
    first.activate();
    TitleWindow()->Unload();
    TitleWindow()->Show();
    EXPECT_TRUE(HasMarks(first));
    // Each document read once by the title-block window, which writes its sheet count.
    ClickTab(second.name());
    ClickTab(first.name());
    const QString folder = m_root.path() + u"/новая %1"_s.arg(++made);
    QDir().mkpath(folder);
    book.saveAs(folder + u"/Изделие.xlsx"_s);
    ClickTab(second.name());
    ClickTab(first.name());
    EXPECT_TRUE(HasMarks(first));
  };

  struct Path {
    const char* label;
    QString workbook, sheet;
    std::function<void()> look;
  };
  const std::vector<Path> paths = {
      {"opened and closed", CopyOf(sample.workbook), spec, [] {}},
      {"a tab switch and back", CopyOf(sample.workbook), spec,
       [&] {
         ClickTab(list);
         ClickTab(spec);
       }},
      {"Escape in the title-block window", CopyOf(sample.workbook), spec,
       [&] {
         TitleWindow()->form()->activateWindow();
         EXPECT_TRUE(QTest::qWaitForWindowActive(TitleWindow()->form()));
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
         closed();
       }},
      {"Выход", CopyOf(sample.workbook), spec,
       [&] {
         PressTitleButton(u"cmdExit"_s);
         closed();
       }},
      {"the title-block window's close box", CopyOf(sample.workbook), spec,
       [&] {
         TitleWindow()->form()->close();
         closed();
       }},
      {"Ввод, then Выход", CopyOf(sample.workbook), spec,
       [&] {
         PressTitleButton(u"cmdInput"_s);
         PressTitleButton(u"cmdExit"_s);
         closed();
       }},
      {"a formed document's tab", formed, spec,
       [&] {
         ClickTab(list);
         ClickTab(spec);
         ClickTab(list);
       }},
      {"a file saved without marks, reopened", unmarked, spec,
       [&] {
         EXPECT_TRUE(HasMarks(ActiveSheet()));
         ClickTab(list);
         EXPECT_TRUE(HasMarks(ActiveSheet()));
       }},
      {"a workbook made in the run, saved, then a tab switch", CopyOf(sample.workbook), spec, makeWorkbook},
  };
  for (const Path& path : paths) {
    for (const bool typed : {false, true}) {
      SCOPED_TRACE(std::string(path.label) + (typed ? ", a cell typed" : ""));
      const Looked looked = InWindow(path.workbook, path.sheet, [&] {
        path.look();
        if (typed) {
          const xl::Worksheet ws = ActiveSheet();
          ws.cells(ws.usedRange().rect().bottom + 2, 5).select();
          typing::Type(*SheetWindow(), u"Проба"_s);
          typing::Key(*SheetWindow(), Qt::Key_Return);
        }
      });
      EXPECT_EQ(looked.saved, !typed);
      EXPECT_EQ(looked.modified, typed);
      EXPECT_EQ(looked.questions.size(), typed ? 1 : 0) << messages->texts().join(u'|').toStdString();
    }
  }
}

// A register of purchased items (A3) of a few rows added to a project workbook, with its list
// row and its page marks, saved; its worksheet's name.
QString AddPurchasedItems(const QString& workbook, const QString& designation) {
  xl::Application app;
  const xl::Workbook book = app.openWorkbook(workbook);
  const QString name = designation + u"ВП"_s;
  const xl::Worksheet ws = book.addWorksheet(std::nullopt, book.sheets(book.sheetsCount()));
  ws.setName(name);
  clsOstrim ostrim;
  if (!ostrim.DocumentBlank(ws, DocumentState::VPA_EDIT, u"Arial"_s, false)) return QString();
  ws.cells(3, 2).setValueLiteral(u"Резисторы"_s);
  for (int r = 4; r <= 30; ++r) {
    ws.cells(r, 2).setValueLiteral(u"Резистор С2-33Н-0,25-%1 кОм"_s.arg(r));
    ws.cells(r, 4).setValueLiteral(u"ОЖ0.467.093 ТУ"_s);
    ws.cells(r, 6).setValueLiteral(designation);
    ws.cells(r, 7).setValue(2);
  }
  clsAttDoc ad;
  ad.aObozFirst(name);
  ad.aNaimFirst(u"Блок питания"_s);
  std::optional<xl::Worksheet> doc = ws;
  ostrim.AttribsToSPIS(doc, ad, u"Arial"_s, false);
  qint32 pages = 0, state = 0;
  ostrim.PageSpliterUpdate(ws, false, pages, state, std::nullopt);
  book.save();
  book.close();
  return name;
}

// A document formed and disbanded, by the title-block window's keys or by the switches, then
// saved: opened again, looked at (another tab and back) and closed, its workbook stays saved,
// no question comes and the file stays byte for byte as it was; nor does one come after Ввод and
// Выход. So for a specification, a list of elements and a register of purchased items (A3),
// whose formed layouts leave empty rows below the content when disbanded.
TEST_F(WindowRun, ADocumentFormedAndDisbandedOpensAndClosesUnchanged) {
  const Sample sample = MakeSample(m_root.path() + u"/образец"_s);
  ASSERT_GE(sample.documents.size(), 2);
  const QString spec = sample.documents.at(0), list = sample.documents.at(1);
  const QString purchased = AddPurchasedItems(sample.workbook, spec);
  ASSERT_FALSE(purchased.isEmpty());
  struct Document {
    const char* label;
    QString sheet, other;
  };
  const std::vector<Document> documents = {{"the specification", spec, list},
                                           {"the list of elements", list, spec},
                                           {"the register of purchased items", purchased, spec}};
  const auto state = [] { return frame::gOstrim->StateOfDocument(ActiveSheet()); };
  for (const Document& document : documents) {
    for (const bool byKeys : {true, false}) {
      SCOPED_TRACE(std::string(document.label) + (byKeys ? ", F2 and F3" : ", -form and -disb"));
      const QString path = CopyOf(sample.workbook);
      if (byKeys) {
        const qint32 entry = [&] {
          xl::Application app;
          return clsOstrim().StateOfDocument(app.openWorkbook(path).sheets(document.sheet));
        }();
        InWindow(path, document.sheet, [&] {
          TitleKey(Qt::Key_F2);
          EXPECT_NE(state(), entry) << messages->texts().join(u'|').toStdString();
          TitleKey(Qt::Key_F3);
          EXPECT_EQ(state(), entry) << messages->texts().join(u'|').toStdString();
          SheetWindow()->findChild<QAction*>(u"actionSave"_s)->trigger();
        });
      } else {
        frame::ReleaseInstanceLock();  // the window run's
        for (const QString& command : {u"-form"_s, u"-disb"_s}) {
          const Outcome run = RunOn(command, path, document.sheet);
          ASSERT_EQ(run.exitCode, frame::kExitOk) << run.err.toStdString();
        }
      }
      const QByteArray saved = FileBytes(path);
      const Looked looked = InWindow(path, document.sheet, [&] {
        ClickTab(document.other);
        ClickTab(document.sheet);
      });
      EXPECT_EQ(looked.saved, true);
      EXPECT_EQ(looked.modified, false);
      EXPECT_EQ(looked.questions, QStringList());
      EXPECT_TRUE(FileBytes(path) == saved);
      const Looked input = InWindow(path, document.sheet, [&] {
        PressTitleButton(u"cmdInput"_s);
        PressTitleButton(u"cmdExit"_s);
      });
      EXPECT_EQ(input.questions, QStringList());
    }
  }
}

// A look at another tab keeps the undo history: a cell typed, the tab of another document (in
// its data-entry layout or formed) and back, and Ctrl+Z puts the cell back as it was, the marks
// drawn again as after any edit. Leaving the formed document judges what taking its marks off
// changed, never every row of it.
TEST_F(WindowRun, TheLastEditIsUndoneAfterALookAtAnotherTab) {
  const Sample sample = MakeSample(m_root.path() + u"/образец"_s);
  ASSERT_GE(sample.documents.size(), 2);
  const QString spec = sample.documents.at(0), list = sample.documents.at(1);
  const QString listFormed = FormedCopy(sample.workbook, list),
                specFormed = FormedCopy(sample.workbook, spec);
  ASSERT_FALSE(listFormed.isEmpty());
  ASSERT_FALSE(specFormed.isEmpty());

  struct Case {
    const char* label;
    QString workbook;
  };
  for (const Case& c : {Case{"the list of elements' tab", CopyOf(sample.workbook)},
                        Case{"a formed document's tab", listFormed}}) {
    SCOPED_TRACE(c.label);
    bool checked = false;
    const Looked looked = InWindow(c.workbook, spec, [&] {
      const xl::Worksheet ws = ActiveSheet();
      // The name cell of the sixth content row: a change that moves no mark.
      const xl::Range cell = ws.cells(ws.view().splitRow() + 6, 5);
      const xl::Value before = cell.value();
      cell.select();
      typing::Type(*SheetWindow(), u"Проба"_s);
      typing::Key(*SheetWindow(), Qt::Key_Return);
      ASSERT_EQ(cell.value(), xl::Value(u"Проба"_s));
      ClickTab(list);
      ClickTab(spec);
      SheetWindow()->findChild<QAction*>(u"actionUndo"_s)->trigger();  // Ctrl+Z
      EXPECT_EQ(cell.value(), before);
      EXPECT_TRUE(HasMarks(ws));
      checked = true;
    });
    EXPECT_TRUE(checked);
    EXPECT_EQ(looked.questions.size(), 1);  // undone, but changed since it was saved
  }

  // Leaving a formed document (for the list sheet, where no document is read): what is judged is
  // the few rows below its content that taking its marks off deletes, not the document's rows.
  InWindow(specFormed, spec, [&] {
    const xl::Worksheet ws = ActiveSheet();
    const qint32 rows = ws.usedRange().rowsCount();
    const quint64& judged = ws.bookRef().lock()->work.rowsJudged;
    const quint64 before = judged;
    ClickTab(u"список"_s);
    EXPECT_LT(judged - before, quint64(rows / 4)) << rows;
  });
}

// A text of the user's that looks like a page mark («Лист 7» in the marks' green, in the link
// column) on a row where no mark belongs is erased when the marks are taken off: the workbook is
// changed and closing asks. The marks the workbook was saved with come and go unseen.
TEST_F(WindowRun, ALookAlikeOfAMarkErasedChangesTheWorkbook) {
  const Sample sample = MakeSample(m_root.path() + u"/образец"_s);
  ASSERT_GE(sample.documents.size(), 2);
  const QString spec = sample.documents.at(0), list = sample.documents.at(1);
  const QString lookAlike = CopyOf(sample.workbook);
  {
    xl::Application app;
    const xl::Workbook book = app.openWorkbook(lookAlike);
    const xl::Worksheet ws = book.sheets(spec);
    ASSERT_TRUE(HasMarks(ws));
    qint32 link = 1;
    while (link < 30 && ws.cells(1, link).value() != xl::Value(u"список"_s)) ++link;
    ASSERT_LT(link, 30);
    const xl::Range cell = ws.cells(10, link);
    cell.setValueLiteral(u"Лист 7"_s);
    cell.font().setColor(32768);
    book.save();
    book.close();
  }
  struct Case {
    const char* label;
    QString workbook;
    bool changes;
  };
  for (const Case& c :
       {Case{"a look-alike", lookAlike, true}, Case{"the marks alone", CopyOf(sample.workbook), false}}) {
    SCOPED_TRACE(c.label);
    const QByteArray saved = FileBytes(c.workbook);
    const Looked looked = InWindow(c.workbook, spec, [&] {
      ClickTab(list);
      ClickTab(spec);
    });
    EXPECT_EQ(looked.saved, !c.changes);
    EXPECT_EQ(looked.modified, c.changes);
    EXPECT_EQ(looked.questions.size(), c.changes ? 1 : 0) << messages->texts().join(u'|').toStdString();
    EXPECT_TRUE(FileBytes(c.workbook) == saved);  // the question answered No
  }
}

// A workbook the user may not write (root's, read-only, in a folder the user may write), opened in
// the window by another user: the run is the program's in a child process of the test that has
// become that user, its windows offscreen. The caption marks the workbook read-only; closing
// without an edit asks nothing; after a typed cell, closing says that it is read-only and offers
// another file, and Yes with no file chosen writes nothing. The file stays byte for byte, its
// owner and mode as they were.
TEST_F(WindowRun, AWorkbookTheUserMayNotWriteIsOnlyLookedAt) {
  if (QGuiApplication::platformName() != u"offscreen"_s)
    GTEST_SKIP() << "a child process of the test cannot share its connection to the X server";
  if (const QString why = AsAnotherUser(); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
  const QString path = MakeDocumentWorkbook(u"изделие.xlsx"_s);
  // The first window run on it writes the document's bookkeeping into the workbook; saved once, a
  // run changes nothing by itself.
  frame::Spreadsheet().Open({{path}, {}, {}}, true);
  OnceRunning([] { frame::Spreadsheet().Window()->close(); });
  messages->enqueue(platform::ui::kAnswerYes);
  frame::RunSwitches(QString(), true);
  ASSERT_EQ(messages->texts(), QStringList{u"Сохранить изменения в книге \"изделие.xlsx\"?"_s});
  const QString settings = m_root.path() + u"/настройки"_s;
  ASSERT_TRUE(QDir().mkpath(settings));
  ASSERT_EQ(::chown(QFile::encodeName(settings).constData(), kNobody, kNobody), 0);
  // The other user's own runtime folder, where the run keeps its instance lock.
  const QString runtime = m_root.path() + u"/runtime"_s;
  ASSERT_TRUE(QDir().mkpath(runtime));
  ASSERT_EQ(::chown(QFile::encodeName(runtime).constData(), kNobody, kNobody), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(runtime).constData(), 0700), 0);
  ::chmod(QFile::encodeName(m_root.path()).constData(), 0777);
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
  const QByteArray before = FileBytes(path);

  // What went wrong in the child, one bit each.
  enum : int { kNotMarked = 1, kAskedUnchanged = 2, kNotTheQuestion = 4, kNoChange = 8 };
  const pid_t child = testsupport::forkChild();
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
        ::setresuid(kNobody, kNobody, kNobody) != 0)
      ::_exit(127);
    platform::settings::setFolder(settings);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    platform::system::setPickers({nullptr, nullptr, [](const QString&, const QString&, const QString&) {
                                    return QString();  // the file dialog cancelled
                                  }});
    int wrong = 0;
    const auto run = [&](const std::function<void(xl::view::SpreadsheetWindow&)>& step) {
      frame::ClearRun();
      frame::ReleaseInstanceLock();
      messages->clear();
      frame::Spreadsheet().Open({{path}, {}, {}}, true);
      OnceRunning([&] {
        auto* window = qobject_cast<xl::view::SpreadsheetWindow*>(frame::Spreadsheet().Window());
        if (!window->windowTitle().startsWith(u"изделие.xlsx [только для чтения]"_s)) wrong |= kNotMarked;
        step(*window);
        window->close();
      });
      frame::RunSwitches(QString(), true);
    };
    run([](xl::view::SpreadsheetWindow&) {});
    if (!messages->texts().isEmpty()) wrong |= kAskedUnchanged;
    run([&](xl::view::SpreadsheetWindow& window) {
      frame::Spreadsheet().Application()->activeSheet()->range(u"B2"_s).select();
      typing::Type(window, u"Проба"_s);
      typing::Key(window, Qt::Key_Return);
      if (frame::Spreadsheet().Application()->activeWorkbook()->saved()) wrong |= kNoChange;
      messages->enqueue(platform::ui::kAnswerYes);
    });
    if (messages->texts() !=
        QStringList{u"Книга \"изделие.xlsx\" открыта только для чтения: сохранить изменения "
                    u"в ней нельзя. Сохранить их в другом файле?"_s})
      wrong |= kNotTheQuestion;
    ::_exit(wrong);
  }
  ASSERT_GT(child, 0);
  const int status = testsupport::waitForChild(child);
  ASSERT_TRUE(status >= 0 && WIFEXITED(status)) << "status " << status;
  EXPECT_EQ(WEXITSTATUS(status), 0)
      << "what went wrong, one bit each: the caption not marked 1, a question "
         "without an edit 2, not the read-only question 4, the typing no change 8";
  EXPECT_TRUE(testsupport::SameBytes(FileBytes(path), before));
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
  EXPECT_EQ(st.st_uid, 0u);
  EXPECT_EQ(st.st_mode & 07777, 0444u);
}
