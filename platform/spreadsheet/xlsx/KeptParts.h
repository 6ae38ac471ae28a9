#pragma once
// Parts the engine does not model but keeps whole: a chart sheet (or dialog or macro sheet)
// with every part it reaches through its relationships (drawing, chart, images...), written
// back under the same names so the links inside them stay valid.

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <vector>

namespace xl::xlsx {

class PackageReader;
struct ContentTypes;

struct KeptPart {
  QString name;
  QString contentType;  // empty for a relationships part (it has its own default type)
  QByteArray data;
};

// `root` and every part reached from it, breadth first, their relationship parts included.
// Links to parts that are absent are left as they are.
std::vector<KeptPart> collectPartTree(PackageReader& package, const ContentTypes& types, const QString& root);

QVariant keptPartsToVariant(const std::vector<KeptPart>& parts);
std::vector<KeptPart> keptPartsFromVariant(const QVariant& value);

}  // namespace xl::xlsx
