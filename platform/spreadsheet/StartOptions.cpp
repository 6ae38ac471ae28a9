#include "platform/spreadsheet/StartOptions.h"

#include <QFileInfo>

namespace xl {

namespace {

struct OptionDef {
  QString name;
  QString StartOptions::*single;  // nullptr: the workbook list
};

const OptionDef kOptions[] = {
    {QStringLiteral("--workbook"), nullptr},
    {QStringLiteral("--sheet"), &StartOptions::sheet},
    {QStringLiteral("--select"), &StartOptions::select},
};

}  // namespace

TakenOptions TakeStartOptions(const QStringList& arguments) {
  TakenOptions taken;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& arg = arguments.at(i);
    const OptionDef* option = nullptr;
    QString value;
    bool hasValue = false;
    for (const OptionDef& o : kOptions) {
      if (arg == o.name) {
        option = &o;
        if (i + 1 < arguments.size()) {
          value = arguments.at(++i);
          hasValue = true;
        }
        break;
      }
      if (arg.startsWith(o.name + u'=')) {
        option = &o;
        value = arg.mid(o.name.size() + 1);
        hasValue = true;
        break;
      }
    }
    if (!option) {
      taken.rest << arg;
      continue;
    }
    if (!hasValue || value.isEmpty()) {
      if (taken.error.isEmpty())
        taken.error = QStringLiteral("После %1 не указано значение").arg(option->name);
      continue;
    }
    if (option->single)
      taken.options.*(option->single) = value;
    else
      taken.options.workbooks << value;
  }
  return taken;
}

QString MissingWorkbook(const StartOptions& options) {
  for (const QString& path : options.workbooks)
    if (!QFileInfo(path).isFile()) return path;
  return QString();
}

}  // namespace xl
