#include "platform/spreadsheet/RunningApplication.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

#include "platform/core/Error.h"
#include "platform/spreadsheet/Address.h"
#include "platform/spreadsheet/Range.h"
#include "platform/spreadsheet/Workbook.h"
#include "platform/spreadsheet/xlsx/AtomicFile.h"
#include "platform/system/WorkbookLock.h"
#include "platform/ui/MessageService.h"

namespace xl {

namespace {

const QString kWorkbookOption = QStringLiteral("--workbook");
const QString kSheetOption = QStringLiteral("--sheet");
const QString kSelectOption = QStringLiteral("--select");

QString nativePath(const QString& path) { return QDir::toNativeSeparators(path); }

// An argument that names a workbook by itself: no switch or option (it does not begin with "-")
// and a name with a workbook's extension.
bool isBareWorkbook(const QString& arg) {
  if (arg.isEmpty() || arg.startsWith(u'-')) return false;
  static const QStringList extensions{QStringLiteral("xlsx"), QStringLiteral("xlsm"), QStringLiteral("xltx"),
                                      QStringLiteral("xltm"), QStringLiteral("xls"),  QStringLiteral("xlsb")};
  return extensions.contains(QFileInfo(arg).suffix().toLower());
}

// Whether this process may write the file itself (its folder's right is not enough: a rename
// would pass over the file's write protection).
bool writable(const QString& file) {
  return ::faccessat(AT_FDCWD, QFile::encodeName(file).constData(), W_OK, AT_EACCESS) == 0;
}

}  // namespace

ApplicationOptions takeApplicationOptions(QStringList& arguments) {
  ApplicationOptions options;
  QStringList rest;
  bool sheetGiven = false, selectGiven = false;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& arg = arguments[i];
    QString option, value;
    bool ours = false;
    for (const QString& name : {kWorkbookOption, kSheetOption, kSelectOption}) {
      if (arg == name) {
        if (i + 1 >= arguments.size())
          throw platform::Error(QStringLiteral("Параметр %1 задан без значения").arg(name));
        option = name;
        value = arguments[++i];
        ours = true;
      } else if (arg.startsWith(name + u'=')) {
        option = name;
        value = arg.mid(name.size() + 1);
        ours = true;
      }
    }
    if (!ours && isBareWorkbook(arg)) {
      // A file named alone, as a file manager passes it.
      option = kWorkbookOption;
      value = arg;
      ours = true;
    }
    if (!ours) {
      rest.append(arg);
      continue;
    }
    if (value.isEmpty()) throw platform::Error(QStringLiteral("Параметр %1 задан без значения").arg(option));
    if (option == kWorkbookOption) {
      const QFileInfo file(value);
      if (!file.exists())
        throw platform::Error(QStringLiteral("Файл книги не найден:\r\n") + nativePath(value));
      if (!file.isFile())
        throw platform::Error(
            QStringLiteral("\"%1\" (параметр %2) не является файлом").arg(nativePath(value), option));
      options.workbooks.append(file.absoluteFilePath());
    } else if (option == kSheetOption) {
      if (sheetGiven) throw platform::Error(QStringLiteral("Параметр %1 задан дважды").arg(option));
      sheetGiven = true;
      options.sheet = value;
    } else {
      if (selectGiven) throw platform::Error(QStringLiteral("Параметр %1 задан дважды").arg(option));
      selectGiven = true;
      options.select = value;
    }
  }
  if ((sheetGiven || selectGiven) && options.workbooks.isEmpty())
    throw platform::Error(QStringLiteral("Параметры %1 и %2 относятся к книге, заданной параметром %3")
                              .arg(kSheetOption, kSelectOption, kWorkbookOption));
  arguments = rest;
  return options;
}

Application runningApplication() {
  static const Application app;
  return app;
}

Application getRunningApplication(const QString& className) {
  if (className.compare(QStringLiteral("Excel.Application"), Qt::CaseInsensitive) != 0)
    throw platform::Error(QStringLiteral("Программа \"%1\" не запущена").arg(className), 429);
  return runningApplication();
}

Workbook openWorkbookFile(const Application& app, const QString& path, FileLocking locking) {
  // A file open already (named twice, or through a link) is that workbook: it is neither read
  // nor locked a second time.
  if (const std::optional<Workbook> open = app.findWorkbookFile(path)) {
    open->activate();
    return *open;
  }
  if (locking == FileLocking::None) return app.openWorkbook(path);
  // The lock is taken before the file is read and kept until the workbook closes: nobody else
  // writes the file between our reading it and our saving it.
  const QFileInfo info(path);
  const QString file =
      info.canonicalFilePath().isEmpty() ? info.absoluteFilePath() : info.canonicalFilePath();
  auto lock = std::make_unique<platform::system::WorkbookLock>(file);
  if (!lock->tryAcquire()) {
    const QString message = platform::system::heldMessage(file, *lock->holder());
    if (locking == FileLocking::Refuse) throw WorkbookHeld(message);
    const Workbook book = app.openWorkbook(path, true);
    book.setHeldBy(message);
    return book;
  }
  // Nobody else writes the file: what a write of it left when it was cut short goes.
  xlsx::removeStagingLeftovers(file);
  // A file this user may not write is only looked at in a window, and not held against others.
  if (locking == FileLocking::ReadOnly && !writable(file)) {
    lock.reset();
    const Workbook book = app.openWorkbook(path, true);
    book.setHeldBy(QString());
    return book;
  }
  const Workbook book = app.openWorkbook(path);
  book.keepFileLock(std::move(lock));
  return book;
}

void startApplication(const Application& app, const ApplicationOptions& options, FileLocking locking) {
  // The workbooks the run makes are kept as those it opens.
  app.setLocksNewWorkbooks(locking != FileLocking::None);
  std::optional<Workbook> last;
  for (const QString& path : options.workbooks) {
    last = openWorkbookFile(app, path, locking);
    last->activate();
  }
  if (!last) return;
  if (!options.sheet.isEmpty()) {
    const std::optional<Worksheet> sheet = last->findSheet(options.sheet);
    if (!sheet || !sheet->isWorksheet())
      throw platform::Error(QStringLiteral("В книге \"%1\" нет листа \"%2\" (параметр %3)")
                                .arg(nativePath(last->fullName()), options.sheet, kSheetOption));
    sheet->activate();
  }
  if (!options.select.isEmpty()) {
    const std::optional<Worksheet> sheet = last->activeSheet();
    if (!sheet || !sheet->isWorksheet())
      throw platform::Error(QStringLiteral("В книге \"%1\" активен не рабочий лист: выделить \"%2\" нельзя")
                                .arg(nativePath(last->fullName()), options.select));
    if (!tryParseA1Areas(options.select))
      throw platform::Error(QStringLiteral("\"%1\" (параметр %2) не является адресом ячеек")
                                .arg(options.select, kSelectOption));
    sheet->range(options.select).select();
  }
}

QString EndOfRunReport::text() const {
  QStringList lines;
  for (const QString& n : saved) lines.append(QStringLiteral("Книга сохранена: \"%1\"").arg(nativePath(n)));
  for (const QString& n : refused)
    lines.append(QStringLiteral("Книга не сохранена, сохранение было запрещено программой: \"%1\"")
                     .arg(nativePath(n)));
  for (const QString& n : skipped)
    lines.append(QStringLiteral("Книга не сохранена: \"%1\"").arg(nativePath(n)));
  for (const QString& n : failed) lines.append(QStringLiteral("Ошибка сохранения книги: %1").arg(n));
  return lines.join(u'\n');
}

namespace {

// The changed workbooks in order, with the refused ones already reported.
std::vector<Workbook> changedWorkbooks(const Application& app, EndOfRunReport& report) {
  std::vector<Workbook> changed;
  for (int i = 1; i <= app.workbooksCount(); ++i) {
    const Workbook wb = app.workbooks(i);
    if (wb.saved()) continue;
    if (wb.saveRefused()) {
      report.refused.append(wb.fullName());
      continue;
    }
    changed.push_back(wb);
  }
  return changed;
}

// A save the user called off (SaveCancelled) goes on to the caller.
void saveInto(const Workbook& wb, EndOfRunReport& report, const std::function<void()>& save) {
  try {
    save();
    report.saved.append(wb.fullName());
  } catch (const SaveCancelled&) {
    throw;
  } catch (const platform::Error& e) {
    report.failed.append(QStringLiteral("\"%1\": %2").arg(nativePath(wb.fullName()), e.description()));
  }
}

}  // namespace

EndOfRunReport saveBackAtEndOfBatch(const Application& app) {
  EndOfRunReport report;
  for (const Workbook& wb : changedWorkbooks(app, report)) {
    if (wb.path().isEmpty() || wb.readOnly()) {
      report.skipped.append(wb.fullName());
      continue;
    }
    saveInto(wb, report, [&] { wb.save(); });
  }
  return report;
}

namespace {

// Asks whether to save a changed workbook (Yes, No, Cancel) and does what the answer says; false
// on Cancel, also when the save itself is called off (its file changed by another program).
bool askToSave(const Workbook& wb, const FileNameChooser& chooseFileName, EndOfRunReport& report) {
  platform::ui::Message question;
  // Yes never writes a read-only workbook's own file: the question says so.
  question.text = wb.readOnly() && !wb.path().isEmpty()
                      ? QStringLiteral(
                            "Книга \"%1\" открыта только для чтения: сохранить изменения в ней "
                            "нельзя. Сохранить их в другом файле?")
                            .arg(wb.name())
                      : QStringLiteral("Сохранить изменения в книге \"%1\"?").arg(wb.name());
  question.caption = Application::of(*detail::lockBook(wb.bookRef())).name();
  question.buttons = platform::ui::kYesNoCancel;
  const int answer = platform::ui::messageService().show(question);
  if (answer == platform::ui::kAnswerCancel) return false;
  if (answer != platform::ui::kAnswerYes) {
    report.skipped.append(wb.fullName());
    return true;
  }
  if (wb.path().isEmpty() || wb.readOnly()) {
    const QString name = chooseFileName ? chooseFileName(wb) : QString();
    if (name.isEmpty()) {
      report.skipped.append(wb.fullName());
      return true;
    }
    saveInto(wb, report, [&] { wb.saveAs(name); });
  } else {
    try {
      saveInto(wb, report, [&] { wb.save(); });
    } catch (const SaveCancelled&) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool askToSaveBeforeQuitting(const Application& app, const FileNameChooser& chooseFileName,
                             EndOfRunReport& report) {
  for (const Workbook& wb : changedWorkbooks(app, report))
    if (!askToSave(wb, chooseFileName, report)) return false;
  return true;
}

EndOfRunReport askToSaveAtEndOfWindowRun(const Application& app, const FileNameChooser& chooseFileName) {
  EndOfRunReport report;
  // After Cancel the run ends all the same: what is left is not written.
  bool asking = true;
  for (const Workbook& wb : changedWorkbooks(app, report)) {
    if (asking) asking = askToSave(wb, chooseFileName, report);
    if (!asking) report.skipped.append(wb.fullName());
  }
  return report;
}

bool askToSaveBeforeClosing(const Workbook& book, const FileNameChooser& chooseFileName,
                            EndOfRunReport& report) {
  if (book.saved()) return true;
  if (book.saveRefused()) {
    report.refused.append(book.fullName());
    return true;
  }
  return askToSave(book, chooseFileName, report);
}

}  // namespace xl
