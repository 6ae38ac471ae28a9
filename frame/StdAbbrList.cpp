#include "frame/StdAbbrList.h"

#include "frame/vb/Text.h"

namespace Commun {

QString gAbbreviationsOfStandards;
QStringList gStdAbbrList{QString()};

void BuildStdAbbrList() {
  QStringList list{QString()};
  bool first = true;
  for (const QString& part : vb::Split(gAbbreviationsOfStandards, QStringLiteral(","))) {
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
