#include "frame/StdAbbrList.h"

#include "frame/Settings.h"
#include "frame/vb/Text.h"

namespace Commun {

QStringList gStdAbbrList{QString()};

void BuildStdAbbrList() {
  QStringList list{QString()};
  bool first = true;
  for (const QString& part : vb::Split(frame::settings.AbbreviationsOfStandards, QStringLiteral(","))) {
    if (part != vb::UCase(part)) continue;
    if (first) {
      list[0] = part;
      first = false;
    } else {
      list.append(part);
    }
  }
  gStdAbbrList = list;
}

}  // namespace Commun
