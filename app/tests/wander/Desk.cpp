#include "app/tests/wander/Desk.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <sqlite3.h>
#include <stdio.h>

#include "app/run/OstrimAssembly.h"
#include "attributes/clsAttDoc.h"
#include "documents/DocumentState.h"
#include "documents/Ostrim.h"
#include "frame/RunAssembly.h"
#include "frame/RunObjects.h"
#include "frame/Settings.h"
#include "frame/Startup.h"
#include "platform/settings/SettingsStore.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/system/System.h"
#include "platform/ui/MessageService.h"
#include "specification/tools/SampleProject.h"

namespace wander {

using namespace Qt::StringLiterals;

namespace {

const QString kSecondBook = u"Щит ЩУ-1.xlsx"_s;
const QString kSecondDesignation = u"АБВГ.436244.001"_s;

// The second project's workbook: a specification of five rows laid by the program's own blank,
// listed on «список» with its name and first sheet, and with what opening it would put in place
// (its page marks, its sheet count), the list's file column naming the file: it opens unchanged. Made as the
// program makes it, messages collected; any message fails it.
QString MakeSecondWorkbook(const QString& file) {
  auto collected = std::make_unique<platform::ui::ScriptedMessageService>();
  platform::ui::ScriptedMessageService* messages = collected.get();
  std::unique_ptr<platform::ui::MessageService> previous =
      platform::ui::setMessageService(std::move(collected));
  const frame::Settings settings = frame::settings;
  frame::ResetSettings();
  frame::settings.LanguageSpec = u"0"_s;
  frame::settings.ExcelFontName = u"Arial"_s;
  QString made;
  {
    xl::Application maker;
    const xl::Workbook book = maker.addWorkbook();
    const xl::Worksheet ws = book.sheets(1);
    ws.setName(kSecondDesignation);
    clsOstrim ostrim;
    if (ostrim.DocumentBlank(ws, DocumentState::SPA_EDIT, u"Arial"_s, false)) {
      const QStringList rows = {u"Корпус"_s, u"Панель передняя"_s, u"Панель задняя"_s, u"Кронштейн"_s,
                                u"Шина"_s};
      for (int i = 0; i < rows.size(); ++i) {
        ws.cells(3 + i, 4).setValueLiteral(u"АБВГ.7451%1.001"_s.arg(20 + i));
        ws.cells(3 + i, 5).setValueLiteral(rows[i]);
      }
      bool events = false;
      ostrim.FindSPISOK(book, u"Arial"_s, false, events);
      clsAttDoc ad;
      ad.aObozFirst(kSecondDesignation);
      ad.aNaimFirst(u"Щит управления"_s);
      ad.aPageFirst(u"1"_s);
      std::optional<xl::Worksheet> listed = ws;
      ostrim.AttribsToSPIS(listed, ad, u"Arial"_s, false);
      // What opening the document puts in place is there already: its page marks and sheet count.
      qint32 pages = 0, state = 0;
      ostrim.PageSpliterUpdate(ws, false, pages, state, frame::settings.TypesDocsMad);
      clsAttDoc read;
      bool eventsOff = false;
      ostrim.AttribsFromSPIS(read, listed, nullptr, eventsOff);
      const xl::Worksheet spis = book.sheets(u"список"_s);
      const qint32 fileColumn = ostrim.SpisColumn(u"Файл"_s);
      const xl::Range used = spis.usedRange();
      for (qint32 r = 2; fileColumn > 0 && r < used.row() + used.rowsCount(); ++r)
        if (!spis.cells(r, fileColumn).value().isEmpty())
          spis.cells(r, fileColumn).setValueLiteral(QFileInfo(file).fileName());
      ws.activate();
      made = book.saveAs(file);
    }
  }
  const bool quiet = messages->shown().isEmpty();
  frame::settings = settings;
  platform::ui::setMessageService(std::move(previous));
  return quiet ? made : QString();
}

// The database as a computer holds it once the program has run on it: the computer's row of
// defaults, which the first start adds.
bool RegisterComputer(const QString& database) {
  sqlite3* db = nullptr;
  bool ok = sqlite3_open_v2(QFile::encodeName(database).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) ==
            SQLITE_OK;
  // The program's own collation of its text columns, which the table's index uses.
  ok = ok && sqlite3_create_collation(db, "UNICODE_NOCASE", SQLITE_UTF16, nullptr,
                                      [](void*, int n1, const void* s1, int n2, const void* s2) {
                                        return QStringView(static_cast<const char16_t*>(s1), n1 / 2)
                                            .compare(QStringView(static_cast<const char16_t*>(s2), n2 / 2),
                                                     Qt::CaseInsensitive);
                                      }) == SQLITE_OK;
  sqlite3_stmt* insert = nullptr;
  ok = ok && sqlite3_prepare_v2(db, "INSERT INTO SETTS (CMPU) VALUES (?)", -1, &insert, nullptr) == SQLITE_OK;
  const QByteArray name = platform::system::computerName().toUtf8();
  ok = ok &&
       sqlite3_bind_text(insert, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT) == SQLITE_OK &&
       sqlite3_step(insert) == SQLITE_DONE;
  sqlite3_finalize(insert);
  sqlite3_close(db);
  return ok;
}

// Copies the folders (also the empty ones) and files under `from` into `to`.
bool CopyTree(const QString& from, const QString& to) {
  bool ok = QDir().mkpath(to);
  for (QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
       it.hasNext();) {
    const QString path = it.next();
    const QString target = to + path.mid(from.size());
    ok = (it.fileInfo().isDir() ? QDir().mkpath(target)
                                : QDir().mkpath(QFileInfo(target).path()) && QFile::copy(path, target)) &&
         ok;
  }
  return ok;
}

}  // namespace

Desk::Desk(const QString& parent, const QString& binDir) : m_root(parent + u"/desk"_s), m_bin(binDir) {}

Desk::~Desk() { EndRun(); }

// Every walk of one build starts from the same files, and making them takes seconds in a sanitized
// build: they are made once into a folder beside the build's programs, named by what they are made
// of (the walker, the database and the template, the day, the computer), and copied from there.
bool Desk::Make(QString* error) {
  QDir(m_root).removeRecursively();
  const QString made = MadeFolder(error);
  if (made.isEmpty()) return false;
  QFile paths(made + u"/paths.txt"_s);
  const QStringList lines =
      paths.open(QIODevice::ReadOnly) ? QString::fromUtf8(paths.readAll()).split(u'\n') : QStringList();
  if (lines.size() < 2 || !CopyTree(made + u"/desk"_s, m_root)) {
    *error = u"cannot copy the desk made in "_s + made;
    return false;
  }
  m_first = m_root + u'/' + lines[0];
  m_second = m_root + u'/' + lines[1];
  QFile::setPermissions(database(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  m_info = frame::appInfo();
  return true;
}

QString Desk::MadeFolder(QString* error) const {
  QCryptographicHash key(QCryptographicHash::Sha1);
  for (const QString& file :
       {QCoreApplication::applicationFilePath(), m_bin + u"/BAZA.sqlite"_s, m_bin + u"/ostrim.xltx"_s}) {
    const QFileInfo info(file);
    key.addData((file + QString::number(info.size()) + info.lastModified().toString(Qt::ISODateWithMs)).toUtf8());
  }
  key.addData((QDate::currentDate().toString(Qt::ISODate) + platform::system::computerName()).toUtf8());
  const QString made = m_bin + u"/wander-desk-"_s + QString::fromLatin1(key.result().toHex().left(12));
  if (QFileInfo::exists(made + u"/paths.txt"_s)) return made;
  // Made aside and put in place whole: walks that start together each make their own, one wins.
  const QString making = made + u".making-"_s + QString::number(QCoreApplication::applicationPid());
  QDir(making).removeRecursively();
  Desk maker(making, m_bin);
  bool ok = maker.MakeFiles(error);
  QFile paths(making + u"/paths.txt"_s);
  ok = ok && paths.open(QIODevice::WriteOnly) &&
       paths.write((QDir(maker.m_root).relativeFilePath(maker.m_first) + u'\n' +
                    QDir(maker.m_root).relativeFilePath(maker.m_second) + u'\n')
                       .toUtf8()) > 0;
  paths.close();
  if (!ok || !QDir().rename(making, made)) QDir(making).removeRecursively();
  if (QFileInfo::exists(made + u"/paths.txt"_s)) return made;
  if (error->isEmpty()) *error = u"cannot make the desk in "_s + made;
  return QString();
}

bool Desk::MakeFiles(QString* error) {
  if (!QDir().mkpath(programFolder()) || !QDir().mkpath(m_root + u"/settings"_s)) {
    *error = u"cannot make "_s + m_root;
    return false;
  }
  for (const QString& f : {u"BAZA.sqlite"_s, u"ostrim.xltx"_s})
    if (!QFile::copy(m_bin + u'/' + f, programFolder() + u'/' + f)) {
      *error = u"no "_s + f + u" in "_s + m_bin;
      return false;
    }
  QFile::setPermissions(database(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  if (!RegisterComputer(database())) {
    *error = u"cannot write the computer's row into "_s + database();
    return false;
  }
  try {
    m_first = sample_project::MakeSampleProject(project(), false).workbook;
  } catch (const std::exception& e) {
    *error = u"the sample project: "_s + QString::fromUtf8(e.what());
    return false;
  }
  const QString second = project() + u"/РАЗРАБОТКА/ЩУ-1/"_s + kSecondBook;
  QDir().mkpath(QFileInfo(second).path());
  m_second = MakeSecondWorkbook(second);
  if (m_second.isEmpty()) {
    *error = u"the second workbook could not be made"_s;
    return false;
  }
  return true;
}

QString Desk::PathFor(const QString& name) const {
  if (name.isEmpty()) return QString();
  if (name == QFileInfo(m_first).fileName()) return m_first;
  if (name == kSecondBook) return m_second;
  return QFileInfo(m_first).path() + u'/' + name;
}

QStringList Desk::BeginRun(const QString& book) {
  EndRun();
  platform::settings::setFolder(m_root + u"/settings"_s);
  frame::AppInfo info = m_info;
  info.folder = programFolder();
  info.exeName = u"ostrim"_s;
  frame::setAppInfo(info);
  platform::ui::setMessageService(std::make_unique<platform::ui::WindowMessageService>());
  auto assembly = std::make_shared<app::OstrimAssembly>();
  assembly->WindowsNeedScreen(true);
  frame::SetRunAssembly(assembly);
  frame::ClearRun();
  frame::ResetSettings();
  QDir::setCurrent(m_root);
  m_running = true;
  return book.isEmpty() ? QStringList() : QStringList{PathFor(book)};
}

void Desk::EndRun() {
  if (!m_running) return;
  m_running = false;
  frame::ClearRun();
  frame::ReleaseInstanceLock();
  frame::ResetSettings();
}

bool Desk::HoldDatabase(const QString& mode, int seconds) const {
  if (mode != u"immediate" && mode != u"exclusive") return false;
  // A writer of its own (python's sqlite3): the lock taken, held, given back with nothing written.
  static const char* script =
      "import sqlite3, sys, time\n"
      "c = sqlite3.connect(sys.argv[1], isolation_level=None, timeout=10)\n"
      "c.execute('BEGIN ' + sys.argv[2].upper())\n"
      "print('held', flush=True)\n"
      "time.sleep(float(sys.argv[3]))\n"
      "c.execute('ROLLBACK')\n";
  QProcess holder;
  holder.setProgram(u"python3"_s);
  holder.setArguments({u"-c"_s, QString::fromLatin1(script), database(), mode, QString::number(seconds)});
  qint64 pid = 0;
  if (!holder.startDetached(&pid)) return false;
  // The lock is taken before the step ends: the holder says so once it has it.
  for (int i = 0; i < 50; ++i) {
    QThread::msleep(100);
    sqlite3* db = nullptr;
    bool held = false;
    if (sqlite3_open_v2(QFile::encodeName(database()).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) ==
        SQLITE_OK)
      held = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_BUSY;
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    if (held) return true;
  }
  return false;
}

bool Desk::ReplaceFile(const QString& book) const {
  const QString path = PathFor(book);
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = file.readAll();
  file.close();
  const QString staging = QFileInfo(path).path() + u"/.другая-программа.tmp"_s;
  QFile other(staging);
  if (!other.open(QIODevice::WriteOnly | QIODevice::Truncate) || other.write(bytes) != bytes.size()) return false;
  other.close();
  // The new file's time differs from the old one's, as a program's write a moment later does.
  QThread::msleep(1100);
  other.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
  return ::rename(QFile::encodeName(staging).constData(), QFile::encodeName(path).constData()) == 0;
}

bool Desk::HoldWorkbook(const QString& book) const {
  const QString path = PathFor(book);
  QFile lock(QFileInfo(path).path() + u"/.~lock."_s + QFileInfo(path).fileName() + u'#');
  if (!lock.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  lock.write(u"Иван Петров,ivan,ws-12,16.12.2026 10:15,file:///home/ivan/.config/ostrim;"_s.toUtf8());
  return true;
}

void Desk::CopyFiles(const QString& folder) const {
  CopyTree(project(), folder + u"/Проекты"_s);
  QFile::copy(database(), folder + u"/BAZA.sqlite"_s);
}

}  // namespace wander
