// The output-file check before a PDF export (earlier PDF found, nothing removed, the questions
// and refusals), the empty-file maker, the PDF printer look-up and the project root of a path.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "frame/OutputFiles.h"
#include "frame/tests/HelperTestSupport.h"
#include "platform/core/Error.h"
#include "platform/spreadsheet/pdf/Printing.h"
#include "platform/system/System.h"

#include <sys/stat.h>

#include <cerrno>

using helpertest::backslashed;
using helpertest::FakeCatalogue;
using helpertest::InstalledCatalogue;
using helpertest::RecordedMessages;
using helpertest::Scratch;
namespace ui = platform::ui;
namespace sys = platform::system;

namespace {

const QString kReadOnlyText =
    u"Не могу записать файл\r\n%1\r\nДиск только для чтения\r\n\r\nПроверьте свои права доступа на запись"_qs;
const QString kLockedText =
    u"Не могу записать файл\r\n%1\r\n\r\nЕсли файл открыт Вами или другим пользователем,\r\nсначала закройте "
    u"его"
    u"\r\n\r\nИли, при работе по системе Тарвид,\r\nснимите выделение в окне Тарвид"_qs;

// A parser good enough for these names: "АБВГ.ХХХХХХ.001СБ Корпус" has the designation
// "АБВГ.ХХХХХХ.001СБ", the code "СБ" and the name "Корпус"; a text without a designation is
// all name.
std::shared_ptr<FakeCatalogue> simpleParser() {
  auto fake = std::make_shared<FakeCatalogue>();
  fake->oboz = [](const QString& text, Commun::ObozParts& parts) {
    static const QRegularExpression re(u"^([А-ЯA-Z]{4}\\.[А-ЯA-Z0-9]+\\.\\d+([А-Я]*))(?: (.*))?$"_qs,
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(text.trimmed());
    if (!m.hasMatch()) {
      parts.sNaimen = text.trimmed();
      return QString();
    }
    parts.sCodeDoc = m.captured(2);
    parts.sNaimen = m.captured(3);
    return m.captured(1);
  };
  return fake;
}

// Every entry of a folder, hidden ones too.
QStringList everything(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                QDir::Name);
}

// Replaces the write and removal probes for the scope.
class Probes {
 public:
  explicit Probes(sys::FileProbes probes) : m_previous(sys::setFileProbes(std::move(probes))) {}
  ~Probes() { sys::setFileProbes(std::move(m_previous)); }

 private:
  sys::FileProbes m_previous;
};

class OutputFiles : public ::testing::Test {
 protected:
  InstalledCatalogue catalogue{simpleParser()};
  RecordedMessages messages;
  Scratch scratch;
};

}  // namespace

TEST_F(OutputFiles, FindsTheEarlierPdfsAndRemovesNothing) {
  struct Case {
    const char* what;
    QStringList files;    // made in the folder before the call
    QString target;       // name of the file to write
    QStringList earlier;  // expected earlier PDFs' names, in name order
  } cases[] = {
      {"no earlier PDF", {u"Другое.pdf"_qs}, u"АБВГ.ХХХХХХ.001 Корпус.pdf"_qs, {}},
      {"earlier under another name",
       {u"АБВГ.ХХХХХХ.001 Корпус.pdf"_qs},
       u"АБВГ.ХХХХХХ.001 Корпус ред.pdf"_qs,
       {u"АБВГ.ХХХХХХ.001 Корпус.pdf"_qs}},
      {"every earlier one, not only the first",
       {u"АБВГ.ХХХХХХ.001 Корпус.pdf"_qs, u"АБВГ.ХХХХХХ.001 Корпус старый.pdf"_qs, u"АБВГ.ХХХХХХ.001.pdf"_qs,
        u"АБВГ.ХХХХХХ.002 Крышка.pdf"_qs},
       u"АБВГ.ХХХХХХ.001 Корпус ред.pdf"_qs,
       {u"АБВГ.ХХХХХХ.001 Корпус старый.pdf"_qs, u"АБВГ.ХХХХХХ.001 Корпус.pdf"_qs,
        u"АБВГ.ХХХХХХ.001.pdf"_qs}},
      {"key compared ignoring case, extension too",
       {u"абвг.хххххх.001 Корпус.PDF"_qs},
       u"АБВГ.ХХХХХХ.001 Корпус ред.pdf"_qs,
       {u"абвг.хххххх.001 Корпус.PDF"_qs}},
      {"a longer designation with the same beginning is another document",
       {u"АБВГ.ХХХХХХ.0012 Корпус.pdf"_qs},
       u"АБВГ.ХХХХХХ.001 Корпус.pdf"_qs,
       {}},
      {"only PDFs", {u"АБВГ.ХХХХХХ.001 Корпус.xlsx"_qs}, u"АБВГ.ХХХХХХ.001 Корпус ред.pdf"_qs, {}},
      {"the code kept apart by a blank",
       {u"АБВГ.ХХХХХХ.001 СБ Сборка.pdf"_qs},
       u"АБВГ.ХХХХХХ.001СБ Сборка.pdf"_qs,
       {}},  // this parser reads the other name as "АБВГ.ХХХХХХ.001", another designation
      {"by name when there is no designation",
       {u"Сборка старая.pdf"_qs, u"Сборка.pdf"_qs},
       u"Сборка.pdf"_qs,
       {}},  // "Сборка старая" is another name; "Сборка" is the target itself
      {"a name without a designation has no earlier PDFs, whatever begins with it",
       {u"список изделий 2025.pdf"_qs, u"список.pdf"_qs, u"Список старый.pdf"_qs},
       u"список.pdf"_qs,
       {}},
      {"nor does a name followed by its worksheet's words",
       {u"список.pdf"_qs, u"список изделий.pdf"_qs},
       u"список изделий 2025.pdf"_qs,
       {}},
      {"wildcard letters are letters", {u"Узел A1.pdf"_qs}, u"Узел *.pdf"_qs, {}},
      {"the target itself is written over",
       {u"АБВГ.ХХХХХХ.001 Корпус.pdf"_qs},
       u"АБВГ.ХХХХХХ.001 Корпус.pdf"_qs,
       {}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString folder = scratch.folder(QString::number(++n));
    for (const QString& f : c.files) scratch.file(QString::number(n) + u'/' + f);
    const QStringList before = everything(folder);
    const QString target = folder + u'/' + c.target;

    const Commun::OutputFile out = Commun::PrepareOutputFile(backslashed(target));
    EXPECT_EQ(out.path, target);
    QStringList earlier = out.earlierPdfs;
    earlier.sort();
    QStringList expected;
    for (const QString& e : c.earlier) expected << folder + u'/' + e;
    expected.sort();
    EXPECT_EQ(earlier, expected);
    EXPECT_EQ(everything(folder), before);  // nothing removed, no probe or ".txt" left
    EXPECT_TRUE(messages.texts().isEmpty());
  }
}

TEST_F(OutputFiles, SkipsLinksFoldersAndAUsersTextFile) {
  const QString folder = scratch.folder(u"d"_qs);
  const QString outside = scratch.file(u"elsewhere/АБВГ.ХХХХХХ.001 Корпус.pdf"_qs);
  ASSERT_TRUE(QFile::link(outside, folder + u"/АБВГ.ХХХХХХ.001 Ссылка.pdf"_qs));
  scratch.folder(u"d/АБВГ.ХХХХХХ.001 Папка.pdf"_qs);
  // The user's own "<name>.txt" beside the target is left as it is.
  scratch.file(u"d/АБВГ.ХХХХХХ.001 Корпус ред.pdf.txt"_qs, "notes");
  const QString target = folder + u"/АБВГ.ХХХХХХ.001 Корпус ред.pdf"_qs;

  const Commun::OutputFile out = Commun::PrepareOutputFile(target);
  EXPECT_EQ(out.path, target);
  EXPECT_EQ(out.earlierPdfs, QStringList());
  QFile notes(target + u".txt"_qs);
  ASSERT_TRUE(notes.open(QIODevice::ReadOnly));
  EXPECT_EQ(notes.readAll(), "notes");
  EXPECT_TRUE(QFile::exists(outside));
}

TEST_F(OutputFiles, ReadOnlyFolderIsRefused) {
  Probes probes({[](const QString&) { return EROFS; }, [](const QString&) { return true; }});
  struct Case {
    const char* what;
    bool withEarlier;
    QString text;
  } cases[] = {
      {"with an earlier PDF", true, kReadOnlyText},
      {"without one", false, u"Не могу записать файл\r\n%1\r\nДиск только для чтения"_qs},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString folder = scratch.folder(QString::number(++n));
    if (c.withEarlier) scratch.file(QString::number(n) + u"/АБВГ.ХХХХХХ.001 Корпус.pdf"_qs);
    const QStringList before = everything(folder);
    const QString target = backslashed(folder + u"/АБВГ.ХХХХХХ.001 Корпус ред.pdf"_qs);

    const Commun::OutputFile out = Commun::PrepareOutputFile(target);
    EXPECT_TRUE(out.path.isEmpty());
    EXPECT_TRUE(out.earlierPdfs.isEmpty());
    ASSERT_EQ(messages.shown().size(), n);
    EXPECT_EQ(messages.shown().last().text, c.text.arg(target));
    EXPECT_EQ(messages.shown().last().buttons, ui::kOK);
    EXPECT_EQ(everything(folder), before);
  }
}

TEST_F(OutputFiles, TargetThatCannotBeWrittenOverAsksToCloseIt) {
  int blockedChecks = 0;  // how many removal checks of the target still say "held open"
  int checks = 0;
  const QString folder = scratch.folder(u"d"_qs);
  const QString target = scratch.file(u"d/АБВГ.ХХХХХХ.001 Корпус.pdf"_qs);
  const QString other = scratch.file(u"d/АБВГ.ХХХХХХ.001 Корпус старый.pdf"_qs);
  // The system's own write probe (a temporary file of ours), so that none may be left behind.
  const sys::FileProbes system = sys::setFileProbes({});
  sys::setFileProbes(system);
  Probes probes({system.folderWriteError, [&](const QString& path) {
                   if (path != target) return false;  // the earlier one under another name is held too
                   ++checks;
                   return blockedChecks-- <= 0;
                 }});
  const QStringList before = everything(folder);

  // Retry while the file is still held asks again; Cancel gives up.
  blockedChecks = 5;
  messages.enqueue(ui::kAnswerRetry);
  messages.enqueue(ui::kAnswerCancel);
  Commun::OutputFile out = Commun::PrepareOutputFile(target);
  EXPECT_TRUE(out.path.isEmpty());
  EXPECT_EQ(checks, 2);
  ASSERT_EQ(messages.shown().size(), 2);
  for (const ui::Message& m : messages.shown()) {
    EXPECT_EQ(m.text, kLockedText.arg(target));
    EXPECT_EQ(m.buttons, ui::kRetryCancel);
  }
  EXPECT_EQ(everything(folder), before);  // both PDFs stay, no probe, no ".bak"

  // Retry after the file was closed goes on; the earlier one under another name, held or not,
  // asks nothing now: it is removed, or named, after the export.
  blockedChecks = 1;
  checks = 0;
  messages.enqueue(ui::kAnswerRetry);
  out = Commun::PrepareOutputFile(target);
  EXPECT_EQ(out.path, target);
  EXPECT_EQ(out.earlierPdfs, QStringList{other});
  EXPECT_EQ(checks, 2);
  EXPECT_EQ(messages.shown().size(), 3);
  EXPECT_EQ(everything(folder), before);
}

TEST_F(OutputFiles, EarlierPdfsAreRemovedAndAHeldOneIsNamed) {
  const QString folder = scratch.folder(u"d"_qs);
  const QString written = scratch.file(u"d/АБВГ.ХХХХХХ.001 Корпус ред.pdf"_qs);
  const QString first = scratch.file(u"d/АБВГ.ХХХХХХ.001 Корпус.pdf"_qs);
  const QString held = scratch.file(u"d/АБВГ.ХХХХХХ.001 Корпус старый.pdf"_qs);
  const QString third = scratch.file(u"d/АБВГ.ХХХХХХ.001.pdf"_qs);
  Probes probes({[](const QString&) { return 0; }, [&](const QString& path) { return path != held; }});

  EXPECT_EQ(Commun::RemoveEarlierPdfs({first, held, third, folder + u"/уже нет.pdf"_qs}, written),
            QStringList{held});
  EXPECT_EQ(everything(folder),
            (QStringList{u"АБВГ.ХХХХХХ.001 Корпус ред.pdf"_qs, u"АБВГ.ХХХХХХ.001 Корпус старый.pdf"_qs}));
  ASSERT_EQ(messages.shown().size(), 1);
  EXPECT_EQ(messages.shown().first().text,
            u"Не могу удалить прежний PDF-файл документа:\r\n%1\r\n\r\nНовый файл записан:\r\n%2\r\n\r\n"
            u"Если прежний файл открыт, закройте его и удалите."_qs.arg(held, written));

  // Nothing left: nothing more to say.
  EXPECT_EQ(Commun::RemoveEarlierPdfs({first}, written), QStringList());
  EXPECT_EQ(messages.shown().size(), 1);
}

TEST_F(OutputFiles, NameThatWouldLeaveItsFolderIsRefused) {
  for (const QString& name : {u".."_qs, u"."_qs, u""_qs}) {
    SCOPED_TRACE(name.toStdString());
    const QString target = scratch.path() + u'/' + name;
    EXPECT_TRUE(Commun::PrepareOutputFile(target).path.isEmpty());
    EXPECT_EQ(messages.texts().last(), u"Не могу записать файл\r\n"_qs + target);
  }
}

TEST_F(OutputFiles, TargetThatIsALinkOrAFolderIsRefused) {
  const QString folder = scratch.folder(u"d"_qs);
  const QString outside = scratch.file(u"elsewhere/чужой.pdf"_qs, "keep");
  const QString link = folder + u"/АБВГ.ХХХХХХ.001 Корпус.pdf"_qs;
  ASSERT_TRUE(QFile::link(outside, link));
  const QString dangling = folder + u"/АБВГ.ХХХХХХ.002 Крышка.pdf"_qs;
  ASSERT_TRUE(QFile::link(scratch.at(u"elsewhere/нет.pdf"_qs), dangling));
  const QString subfolder = scratch.folder(u"d/АБВГ.ХХХХХХ.003 Плата.pdf"_qs);
  const QString pipe = folder + u"/АБВГ.ХХХХХХ.004 Канал.pdf"_qs;
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
  const struct {
    QString target;
    QString taken;  // the third line
  } cases[] = {{link, u"На месте файла ссылка"_qs},
               {dangling, u"На месте файла ссылка"_qs},
               {subfolder, u"На месте файла папка"_qs},
               {pipe, u"На месте файла файл другого вида"_qs}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target.toStdString());
    const Commun::OutputFile out = Commun::PrepareOutputFile(c.target);
    EXPECT_TRUE(out.path.isEmpty());
    EXPECT_TRUE(out.earlierPdfs.isEmpty());
    EXPECT_EQ(messages.texts().last(), u"Не могу записать файл\r\n"_qs + c.target + u"\r\n"_qs + c.taken);
  }
  QFile kept(outside);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), "keep");
}

TEST_F(OutputFiles, SystemProbesLeaveNothingBehind) {
  const QString folder = scratch.folder(u"d"_qs);
  const QString file = scratch.file(u"d/a.pdf"_qs);
  EXPECT_TRUE(sys::folderWritable(folder));
  EXPECT_FALSE(sys::folderWritable(folder + u"/missing"_qs));
  EXPECT_FALSE(sys::folderWritable(file));
  EXPECT_TRUE(sys::fileRemovable(file));
  EXPECT_FALSE(sys::fileRemovable(folder + u"/missing.pdf"_qs));
  ASSERT_TRUE(QFile::link(file, folder + u"/link.pdf"_qs));
  EXPECT_FALSE(sys::fileRemovable(folder + u"/link.pdf"_qs));
  EXPECT_EQ(everything(folder), (QStringList{u"a.pdf"_qs, u"link.pdf"_qs}));
}

TEST_F(OutputFiles, TouchFileCreatesOrEmpties) {
  const QString existing = scratch.file(u"a.txt"_qs, "content");
  Commun::TouchFile(backslashed(existing));
  EXPECT_EQ(QFileInfo(existing).size(), 0);
  const QString fresh = scratch.at(u"b.txt"_qs);
  Commun::TouchFile(fresh);
  EXPECT_TRUE(QFileInfo(fresh).isFile());
  EXPECT_THROW(Commun::TouchFile(scratch.at(u"missing/c.txt"_qs)), platform::Error);
}

TEST(FindPdfPrinter, AdobeFirstThenPdfPrinterIgnoringCase) {
  struct Case {
    QStringList printers;
    QString found;
  } cases[] = {
      {{}, u""_qs},
      {{u"HP LaserJet"_qs, u"PDF"_qs}, u""_qs},
      {{u"PDF Printer"_qs, u"Adobe PDF"_qs}, u"Adobe PDF"_qs},
      {{u"pdf printer"_qs}, u"pdf printer"_qs},
      {{u"ADOBE pdf"_qs, u"PDF Printer"_qs}, u"ADOBE pdf"_qs},
      {{u"Adobe PDF 2"_qs}, u""_qs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.printers.join(u'|').toStdString());
    EXPECT_EQ(Commun::FindPdfPrinter(c.printers), c.found);
  }
  // The system's list is the one the spreadsheet's print-out uses.
  xl::pdf::PrinterService service;
  service.names = [] { return QStringList{u"HP"_qs, u"PDF Printer"_qs}; };
  xl::pdf::PrinterService previous = xl::pdf::setPrinterService(service);
  EXPECT_EQ(Commun::FindPdfPrinter(), u"PDF Printer"_qs);
  service.names = [] { return QStringList{u"HP"_qs}; };
  xl::pdf::setPrinterService(service);
  EXPECT_EQ(Commun::FindPdfPrinter(), QString());
  xl::pdf::setPrinterService(previous);
}

TEST(ProjectRootOfPath, MarkerInEitherSeparatorAndCase) {
  struct Case {
    QString path, root, project;
  } cases[] = {
      {u"X:\\Работа\\РАЗРАБОТКА\\Изделие5\\Чертежи\\a.pdf"_qs, u"X:\\Работа\\РАЗРАБОТКА\\Изделие5"_qs,
       u"Изделие5"_qs},
      {u"X:\\Работа\\разработка\\Изделие5\\a.pdf"_qs, u"X:\\Работа\\разработка\\Изделие5"_qs, u"Изделие5"_qs},
      {u"/home/u/Разработка/Изд/Конструкторы/a.xlsx"_qs, u"/home/u/Разработка/Изд"_qs, u"Изд"_qs},
      {u"/a/РАЗРАБОТКА\\Изд/b"_qs, u"/a/РАЗРАБОТКА\\Изд"_qs, u"Изд"_qs},
      {u"/a/РАЗРАБОТКА/Изд"_qs, u"/a/РАЗРАБОТКА/Изд"_qs, u"Изд"_qs},
      {u"/a/РАЗРАБОТКА/Один/РАЗРАБОТКА/Два/x"_qs, u"/a/РАЗРАБОТКА/Один"_qs, u"Один"_qs},
      {u"/a/РАЗРАБОТКА/"_qs, u""_qs, u""_qs},
      {u"/a/РАЗРАБОТКА//x"_qs, u""_qs, u""_qs},
      {u"/a/РАЗРАБОТКА"_qs, u""_qs, u""_qs},
      {u"/a/РАЗРАБОТКИ/Изд/x"_qs, u""_qs, u""_qs},
      {u"/a/МояРАЗРАБОТКА/Изд/x"_qs, u""_qs, u""_qs},
      {u""_qs, u""_qs, u""_qs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    QString project = u"old"_qs;
    EXPECT_EQ(Commun::ProjectRootOfPath(c.path, project), c.root);
    EXPECT_EQ(project, c.project);
  }
}
