// The keys of the settings table that hand their values to neighbours of the frame.

#include "frame/Settings.h"
#include "frame/SettingsTable.h"

namespace frame {

void AppendCatalogueKeys(std::vector<SettingDef>& rows) {}

void RebuildStdAbbrList() {}

QString FirstWholeNumberText(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && !text.at(i).isDigit()) ++i;
  qsizetype j = i;
  while (j < text.size() && text.at(j).isDigit()) ++j;
  QString run = text.mid(i, j - i);
  while (run.size() > 1 && run.startsWith(u'0')) run.remove(0, 1);
  return run;
}

}  // namespace frame
