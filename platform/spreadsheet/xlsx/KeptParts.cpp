#include "platform/spreadsheet/xlsx/KeptParts.h"

#include <QSet>
#include <QVariantList>
#include <QVariantMap>

#include <deque>

#include "platform/spreadsheet/xlsx/ContentTypes.h"
#include "platform/spreadsheet/xlsx/Package.h"
#include "platform/spreadsheet/xlsx/Relationships.h"

namespace xl::xlsx {

std::vector<KeptPart> collectPartTree(PackageReader& package, const ContentTypes& types,
                                      const QString& root) {
  std::vector<KeptPart> parts;
  QSet<QString> seen;
  std::deque<QString> queue{root};
  while (!queue.empty()) {
    const QString name = queue.front();
    queue.pop_front();
    if (seen.contains(name.toLower()) || !package.contains(name)) continue;
    seen.insert(name.toLower());
    parts.push_back({name, types.typeOf(name), package.read(name)});
    const QString relsName = Relationships::partFor(name);
    if (!package.contains(relsName)) continue;
    const QByteArray relsData = package.read(relsName);
    parts.push_back({relsName, QString(), relsData});
    seen.insert(relsName.toLower());
    for (const Relationship& rel : Relationships::read(relsData, relsName).items)
      if (!rel.external) queue.push_back(Relationships::resolve(name, rel.target));
  }
  return parts;
}

QVariant keptPartsToVariant(const std::vector<KeptPart>& parts) {
  QVariantList list;
  for (const KeptPart& p : parts)
    list.append(QVariantMap{{QStringLiteral("name"), p.name},
                            {QStringLiteral("type"), p.contentType},
                            {QStringLiteral("data"), p.data}});
  return list;
}

std::vector<KeptPart> keptPartsFromVariant(const QVariant& value) {
  std::vector<KeptPart> parts;
  for (const QVariant& v : value.toList()) {
    const QVariantMap m = v.toMap();
    parts.push_back({m.value(QStringLiteral("name")).toString(), m.value(QStringLiteral("type")).toString(),
                     m.value(QStringLiteral("data")).toByteArray()});
  }
  return parts;
}

}  // namespace xl::xlsx
