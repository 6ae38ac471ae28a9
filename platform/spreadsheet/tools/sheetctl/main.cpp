// sheetctl: diagnostics of the embedded spreadsheet engine.
//
//   sheetctl dump demo    the built-in demo workbook as stable text
//   sheetctl dump FILE    a workbook file as stable text (through the installed file reader)
//
//   sheetctl roundtrip IN OUT   load a workbook file and save it as OUT
//   sheetctl new OUT            save an empty workbook as OUT
//   sheetctl pdf IN SHEET OUT   export worksheet SHEET of IN as the PDF file OUT
//
// Each command is one entry of the table below.

#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>

#include "platform/core/Error.h"
#include "platform/spreadsheet/Application.h"
#include "platform/spreadsheet/dump/WorkbookDump.h"
#include "platform/spreadsheet/store/ApplicationStore.h"
#include "platform/spreadsheet/tools/sheetctl/DemoWorkbook.h"
#include "platform/spreadsheet/tools/sheetctl/PdfCommand.h"

namespace {

void print(const QString& text, FILE* to = stdout) {
  const QByteArray bytes = text.toUtf8();
  std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), to);
}

// A workbook from a source argument: "demo", or a file read by the installed reader.
std::shared_ptr<xl::store::WorkbookStore> openSource(const xl::Application& app, const QString& source) {
  if (source == u"demo") return sheetctl::buildDemo(app).bookRef().lock();
  const auto& reader = xl::Application::workbookReader();
  if (!reader) throw platform::Error(QStringLiteral("Чтение файлов книг не подключено: \"%1\"").arg(source));
  auto book = app.store().addWorkbook(QFileInfo(source).fileName());
  reader(*book, source);
  return book;
}

int dump(const QStringList& args) {
  if (args.size() != 1) return -1;
  xl::Application app;
  print(xl::dump::dumpWorkbook(*openSource(app, args[0])));
  return 0;
}

// Loads IN and saves it as OUT (the container follows OUT's extension).
int roundtrip(const QStringList& args) {
  if (args.size() != 2) return -1;
  xl::Application app;
  xl::Workbook book = app.openWorkbook(args[0], true);
  const QString written = book.saveAs(args[1]);
  print(QStringLiteral("%1\n").arg(written));
  return 0;
}

// An empty workbook (one worksheet) saved as OUT.
int newWorkbook(const QStringList& args) {
  if (args.size() != 1) return -1;
  xl::Application app;
  const QString written = app.addWorkbook().saveAs(args[0]);
  print(QStringLiteral("%1\n").arg(written));
  return 0;
}

struct Command {
  const char* name;
  const char* usage;
  int (*run)(const QStringList& args);  // -1: wrong arguments
};

constexpr Command kCommands[] = {
    {"dump", "dump demo|FILE      print a workbook as stable text", dump},
    {"roundtrip", "roundtrip IN OUT    load a workbook file and save it as another", roundtrip},
    {"new", "new OUT             save an empty workbook", newWorkbook},
    {"pdf", "pdf IN SHEET OUT    export a worksheet of a workbook file as PDF", sheetctl::pdfCommand},
};

int usage() {
  QString text = QStringLiteral("usage:\n");
  for (const Command& c : kCommands)
    text += QStringLiteral("  sheetctl %1\n").arg(QString::fromUtf8(c.usage));
  print(text, stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication qapp(argc, argv);
  QStringList args = QCoreApplication::arguments().mid(1);
  if (args.isEmpty()) return usage();
  const QString name = args.takeFirst();
  for (const Command& c : kCommands) {
    if (name != QString::fromUtf8(c.name)) continue;
    try {
      const int rc = c.run(args);
      return rc < 0 ? usage() : rc;
    } catch (const std::exception& e) {
      print(QStringLiteral("sheetctl: %1\n").arg(platform::describe(e)), stderr);
      return 1;
    }
  }
  return usage();
}
