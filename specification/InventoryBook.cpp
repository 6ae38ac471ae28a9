#include "specification/InventoryBook.h"

#include <QStringList>

#include <array>
#include <vector>

#include "frame/vb/Number.h"
#include "frame/vb/Text.h"

namespace Commun {

namespace {

using Entry = std::array<QString, 4>;

std::vector<Entry>& table() {
  static std::vector<Entry> entries;
  return entries;
}

}  // namespace

void SetInventoryBook(const QString& text) {
  std::vector<Entry> entries;
  QString lines = text;
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  for (const QString& line : lines.split(u'\n')) {
    const QStringList fields = line.split(u'\t');
    if (fields.size() != 4) continue;
    Entry e;
    for (int i = 0; i < 4; ++i) e[i] = vb::Trim(fields.at(i));
    if (vb::IsNumeric(e[0])) e[0] = vb::Format(vb::CDbl(e[0]), QStringLiteral("0"));
    entries.push_back(std::move(e));
  }
  table() = std::move(entries);
}

QString InventoryLookup(const QString& key, QString& second, QString& fourth) {
  second.clear();
  fourth.clear();
  if (key.isEmpty()) return QString();
  for (const Entry& e : table()) {
    if (e[2] != key) continue;
    second = e[1];
    fourth = e[3];
    return e[0];
  }
  return QString();
}

}  // namespace Commun
