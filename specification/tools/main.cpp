// ostrim-sampleproject: makes the sample project of the demo under a folder.
//
//   ostrim-sampleproject [--force] FOLDER
//
// Writes FOLDER/РАЗРАБОТКА/БП-24/БП-24.xlsx (an existing one is replaced only with --force) and
// makes the project's folders beside it (specification/tools/SampleProject.h). On success standard output
// holds the workbook's full path on the first line, then the names of its document worksheets,
// one a line; messages go to standard error. The tool shows no window: without a Qt platform
// named it runs on the offscreen one.

#include <QApplication>
#include <QStringList>
#include <QTextStream>

#include "platform/core/Error.h"
#include "specification/tools/SampleProject.h"

using namespace Qt::StringLiterals;

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTextStream out(stdout);
  QTextStream err(stderr);

  QStringList args = app.arguments().mid(1);
  const bool force = args.removeAll(u"--force"_s) > 0;
  if (args.size() != 1 || args.first().startsWith(u'-')) {
    err << u"Использование: ostrim-sampleproject [--force] ПАПКА"_s << Qt::endl
        << u"  образец проекта: ПАПКА/РАЗРАБОТКА/"_s << sample_project::ProjectName()
        << u"/"_s << sample_project::ProjectName() << u".xlsx"_s << Qt::endl
        << u"  --force заменить существующую книгу"_s << Qt::endl;
    return 2;
  }
  try {
    const sample_project::Made made = sample_project::MakeSampleProject(args.first(), force);
    out << made.workbook << Qt::endl;
    for (const QString& sheet : made.documents) out << sheet << Qt::endl;
  } catch (const std::exception& e) {
    err << u"ostrim-sampleproject: "_s << platform::describe(e) << Qt::endl;
    return 1;
  }
  return 0;
}
