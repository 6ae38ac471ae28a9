// Workbook files through the handles: Workbooks.Open, Workbook.Save, SaveAs and Close with
// saving. The reading and writing themselves are in xlsx/.

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <functional>
#include <optional>
#include <utility>

#include "platform/core/Error.h"
#include "platform/spreadsheet/Application.h"
#include "platform/spreadsheet/Workbook.h"
#include "platform/spreadsheet/model/HandleAccess.h"
#include "platform/spreadsheet/xlsx/AtomicFile.h"
#include "platform/spreadsheet/xlsx/Container.h"
#include "platform/spreadsheet/xlsx/Extras.h"
#include "platform/spreadsheet/xlsx/WorkbookReader.h"
#include "platform/spreadsheet/xlsx/WorkbookWriter.h"
#include "platform/system/FileStamp.h"
#include "platform/system/WorkbookLock.h"
#include "platform/ui/MessageService.h"

namespace xl {

namespace {

const QString kSaveRefused = QStringLiteral("run.saveRefused");

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

// Files are compared by their absolute, cleaned path (and by the real one when it exists).
QString canonical(const QString& path) {
  const QFileInfo info(path);
  const QString real = info.canonicalFilePath();
  return real.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : real;
}

// A file as the system knows it (device and inode), whatever name or link leads to it.
std::optional<std::pair<dev_t, ino_t>> fileIdentity(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return std::nullopt;
  return std::pair(st.st_dev, st.st_ino);
}

// The container a workbook was read from (".xlsm" keeps its macros); .xlsx otherwise. A new
// workbook made from a template is a workbook, not a template.
xlsx::Container ownContainer(const store::WorkbookStore& book) {
  const xlsx::Container c =
      xlsx::containerOf(QStringLiteral("x") + book.extras.value(xlsx::extras::kContainer).toString())
          .value_or(xlsx::Container::Xlsx);
  if (book.path.isEmpty() && c == xlsx::Container::Xltx) return xlsx::Container::Xlsx;
  if (book.path.isEmpty() && c == xlsx::Container::Xltm) return xlsx::Container::Xlsm;
  return c;
}

// What a save wrote otherwise than the workbook holds it (SheetTables.h), each line told once for
// the workbook: in a batch run on the terminal.
void tellSavingNotes(store::WorkbookStore& book, const QString& path) {
  QStringList fresh;
  for (const QString& line : book.savingNotes)
    if (!book.toldSavingNotes.contains(line)) fresh << line;
  if (fresh.isEmpty()) return;
  book.toldSavingNotes << fresh;
  platform::ui::Message note;
  note.text = QStringLiteral("При сохранении книги \"%1\":\n").arg(shown(path)) + fresh.join(u'\n');
  note.caption = detail::appOf(book).name;
  note.icon = platform::ui::Icon::Information;
  platform::ui::messageService().show(note);
}

void writeTo(store::WorkbookStore& book, const QString& path, xlsx::Container container,
             const std::function<void()>& beforeReplace = {}) {
  book.fileStamp = xlsx::writeWorkbookFile(book, path, container, beforeReplace);
  book.extras.insert(xlsx::extras::kContainer, xlsx::extensionOf(container));
  tellSavingNotes(book, path);
}

// What a save in place does with a file another program changed since this run last read or
// wrote it.
enum class OverChanged { Write, SavedElsewhere };

// Another program put a file in the place of the one a save was about to replace, or wrote it,
// while the save wrote its own (a large workbook takes seconds).
struct ChangedWhileWriting {};

OverChanged askAboutChangedFile(const std::shared_ptr<store::WorkbookStore>& book, const QString& path) {
  if (!book->fileStamp || platform::system::FileStamp::of(path) == book->fileStamp) return OverChanged::Write;
  const QString text =
      QStringLiteral("Файл \"%1\" изменён другой программой после открытия").arg(shown(path));
  const store::ApplicationStore& app = detail::appOf(*book);
  if (!app.changedFileName) throw platform::Error(text, 1004);
  platform::ui::Message question;
  question.text = text;
  question.caption = app.name;
  question.buttons = platform::ui::kYesNoCancel;
  question.buttonTexts = {QStringLiteral("Перезаписать"), QStringLiteral("Сохранить как"),
                          QStringLiteral("Отмена")};
  question.defaultAnswer = platform::ui::kAnswerCancel;
  const int answer = platform::ui::messageService().show(question);
  if (answer == platform::ui::kAnswerYes) return OverChanged::Write;
  const QString name = answer == platform::ui::kAnswerNo ? app.changedFileName(book) : QString();
  if (name.isEmpty()) throw SaveCancelled(text);
  Workbook(book).saveAs(name);
  return OverChanged::SavedElsewhere;
}

}  // namespace

std::optional<Workbook> Application::findWorkbookFile(const QString& path) const {
  const QString wanted = canonical(path);
  const auto identity = fileIdentity(path);
  for (const auto& b : m_app->workbooks) {
    if (b->path.isEmpty()) continue;
    if (canonical(b->fullName()) == wanted || (identity && fileIdentity(b->fullName()) == identity))
      return Workbook(b);
  }
  return std::nullopt;
}

Workbook Application::openWorkbook(const QString& path, bool readOnly) const {
  if (const std::optional<Workbook> open = findWorkbookFile(path)) {
    m_app->activeWorkbook = detail::lockBook(open->bookRef());
    m_app->announceActiveWorkbook();
    return *open;
  }
  const QString wanted = canonical(path);
  const QString fileName = QFileInfo(path).fileName();
  for (const auto& b : m_app->workbooks) {
    if (b->path.isEmpty()) continue;
    if (b->name.compare(fileName, Qt::CaseInsensitive) == 0)
      throw platform::Error(QStringLiteral("Книга с именем \"%1\" уже открыта (\"%2\"); две книги с одним "
                                           "именем открыть нельзя")
                                .arg(fileName, shown(b->fullName())),
                            1004);
  }
  const auto previouslyActive = m_app->activeWorkbook;
  auto book = m_app->addWorkbook(fileName);
  // Taken before reading: a file changed while it is read is not the one read.
  book->fileStamp = book->readStamp = platform::system::FileStamp::of(path);
  try {
    workbookReader()(*book, path);
  } catch (...) {
    m_app->closeWorkbook(book.get());
    m_app->activeWorkbook = previouslyActive;  // a failed open changes nothing
    throw;
  }
  book->path = QFileInfo(wanted).absolutePath();
  book->name = QFileInfo(wanted).fileName();
  book->readOnly = readOnly;
  book->saved = true;
  m_app->announceActiveWorkbook();
  return Workbook(book);
}

void Workbook::save() const {
  auto book = detail::lockBook(m_book);
  if (book->path.isEmpty())
    throw platform::Error(QStringLiteral("Книга \"%1\" ещё не сохранялась и не имеет файла; сохраните её "
                                         "под именем (SaveAs)")
                              .arg(book->name),
                          1004);
  if (book->readOnly)
    throw platform::Error(QStringLiteral("Книга \"%1\" открыта только для чтения; сохраните её под другим "
                                         "именем (SaveAs)")
                              .arg(shown(book->fullName())),
                          1004);
  const QString path = book->fullName();
  const xlsx::Container container = xlsx::containerOf(path).value_or(ownContainer(*book));
  for (;;) {
    if (askAboutChangedFile(book, path) == OverChanged::SavedElsewhere) return;
    // The file the save may replace, as it is now: one another program puts in its place or
    // writes while the new file is written stays, and is asked about as any changed file.
    const auto before = platform::system::FileStamp::of(path);
    try {
      writeTo(*book, path, container, [&] {
        if (platform::system::FileStamp::of(path) != before) throw ChangedWhileWriting{};
      });
      break;
    } catch (const ChangedWhileWriting&) {
    }
  }
  book->saved = true;
  if (book->app) book->app->screenChanged(store::ScreenChange::View);  // a window's caption
}

QString Workbook::saveAs(const QString& fileName) const {
  auto book = detail::lockBook(m_book);
  if (fileName.trimmed().isEmpty())
    throw platform::Error(QStringLiteral("Не задано имя файла для сохранения книги \"%1\"").arg(book->name),
                          1004);
  QString path = QFileInfo(fileName).absoluteFilePath();
  std::optional<xlsx::Container> container = xlsx::containerOf(path);
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (!container) {
    if (suffix == QStringLiteral("xls") || suffix == QStringLiteral("xlsb") ||
        suffix == QStringLiteral("xlt"))
      throw platform::Error(QStringLiteral("Книгу нельзя сохранить в формате .%1 (\"%2\"); здесь книги "
                                           "сохраняются в формате .xlsx")
                                .arg(suffix, shown(path)),
                            1004);
    container = ownContainer(*book);
    path += xlsx::extensionOf(*container);
  }
  const QString target = canonical(path);
  const QString targetName = QFileInfo(path).fileName();
  for (const auto& other : detail::appOf(*book).workbooks) {
    if (other.get() == book.get()) continue;
    if (!other->path.isEmpty() && canonical(other->fullName()) == target)
      throw platform::Error(
          QStringLiteral("Файл \"%1\" открыт как другая книга; сохранить поверх него нельзя")
              .arg(shown(path)),
          1004);
    // Two open workbooks cannot share a name, wherever their files are.
    if (other->name.compare(targetName, Qt::CaseInsensitive) == 0)
      throw platform::Error(
          QStringLiteral("Книга с именем \"%1\" уже открыта; сохраните под другим именем").arg(targetName),
          1004);
  }
  // Its own file, read-only: who held it, when someone did.
  if (book->readOnly && !book->path.isEmpty() && canonical(book->fullName()) == target)
    throw platform::Error(
        (book->heldBy.isEmpty() ? QString() : book->heldBy + u'\n') +
            QStringLiteral("Книга \"%1\" открыта только для чтения; сохраните её под другим "
                           "именем")
                .arg(shown(path)),
        1004);
  // A workbook kept under the lock takes the lock of the new file first: a file someone else
  // holds is not written over.
  std::unique_ptr<platform::system::WorkbookLock> lock;
  const bool sameFile = !book->path.isEmpty() && canonical(book->fullName()) == target;
  if (book->wantsFileLock && !(sameFile && book->fileLock)) {
    lock = std::make_unique<platform::system::WorkbookLock>(path);
    if (!lock->tryAcquire())
      throw platform::Error(platform::system::heldMessage(path, *lock->holder()) +
                                QStringLiteral("\nКнига под этим именем не сохранена."),
                            1004);
    xlsx::removeStagingLeftovers(path);
  }
  writeTo(*book, path, *container);
  if (!sameFile) book->readStamp.reset();
  const QFileInfo written(path);
  book->path = written.absolutePath();
  book->name = written.fileName();
  book->readOnly = false;
  book->heldBy.clear();
  book->saved = true;
  if (lock) book->fileLock = std::move(lock);
  if (book->app) book->app->screenChanged(store::ScreenChange::View);
  return QDir(book->path).filePath(book->name);
}

void Workbook::close(bool saveChanges) const {
  {
    auto book = detail::lockBook(m_book);
    if (saveChanges && !book->saved) save();
  }
  close();
}

void Application::setLocksNewWorkbooks(bool on) const { m_app->locksNewWorkbooks = on; }

void Application::setChangedFileChooser(FileNameChooser chooser) const {
  m_app->changedFileName = nullptr;
  if (chooser)
    m_app->changedFileName = [chooser =
                                  std::move(chooser)](const std::shared_ptr<store::WorkbookStore>& book) {
      return chooser(Workbook(book));
    };
}

bool Workbook::readOnly() const { return detail::lockBook(m_book)->readOnly; }

QStringList Workbook::openingNotes() const { return detail::lockBook(m_book)->openingNotes; }

void Workbook::keepFileLock(std::unique_ptr<platform::system::WorkbookLock> lock) const {
  auto book = detail::lockBook(m_book);
  book->wantsFileLock = true;
  book->fileLock = std::move(lock);
}

bool Workbook::holdsFileLock() const {
  auto book = detail::lockBook(m_book);
  return book->fileLock && book->fileLock->isHeld();
}

void Workbook::setHeldBy(const QString& message) const {
  auto book = detail::lockBook(m_book);
  book->wantsFileLock = true;
  book->readOnly = true;
  book->heldBy = message;
  if (book->app) book->app->screenChanged(store::ScreenChange::View);
}

QString Workbook::heldBy() const { return detail::lockBook(m_book)->heldBy; }

std::optional<platform::system::FileStamp> Workbook::fileStamp() const {
  // Read also once the application let the workbook go (its closing told to its subscribers).
  const detail::BookPtr book = m_book.lock();
  return book ? book->fileStamp : std::nullopt;
}

std::optional<platform::system::FileStamp> Workbook::readStamp() const {
  const detail::BookPtr book = m_book.lock();
  return book ? book->readStamp : std::nullopt;
}

bool Workbook::saveRefused() const { return detail::lockBook(m_book)->extras.value(kSaveRefused).toBool(); }

void Workbook::setSaveRefused(bool on) const {
  auto book = detail::lockBook(m_book);
  if (on)
    book->extras.insert(kSaveRefused, true);
  else
    book->extras.remove(kSaveRefused);
}

}  // namespace xl
