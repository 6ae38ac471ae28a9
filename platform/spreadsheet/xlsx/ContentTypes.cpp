#include "platform/spreadsheet/xlsx/ContentTypes.h"

#include <QBuffer>

#include "platform/spreadsheet/xlsx/XmlReader.h"
#include "platform/spreadsheet/xlsx/XmlWriter.h"

namespace xl::xlsx {

namespace {
const QString kPart = QStringLiteral("[Content_Types].xml");
QString withSlash(const QString& part) { return part.startsWith(u'/') ? part : u'/' + part; }
}  // namespace

QString ContentTypes::typeOf(const QString& part) const {
  const QString name = withSlash(part);
  for (const auto& [key, type] : overrides)
    if (key.compare(name, Qt::CaseInsensitive) == 0) return type;
  const qsizetype dot = name.lastIndexOf(u'.');
  if (dot < 0 || dot < name.lastIndexOf(u'/')) return QString();
  auto it = defaults.find(name.mid(dot + 1).toLower());
  return it == defaults.end() ? QString() : it->second;
}

void ContentTypes::setOverride(const QString& part, const QString& type) {
  overrides[withSlash(part)] = type;
}

ContentTypes ContentTypes::read(const QByteArray& xml) {
  ContentTypes types;
  XmlReader r(xml, kPart);
  r.expectRoot("Types");
  while (r.nextChild()) {
    if (r.is("Default")) {
      types.setDefault(r.attr("Extension"), r.attr("ContentType"));
    } else if (r.is("Override")) {
      types.setOverride(r.attr("PartName"), r.attr("ContentType"));
    }
    r.skip();
  }
  r.finish();
  return types;
}

QByteArray ContentTypes::write() const {
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  XmlWriter w(&buffer);
  w.startDocument("Types", ns::kContentTypes);
  for (const auto& [ext, type] : defaults) {
    w.empty("Default");
    w.attr("Extension", ext);
    w.attr("ContentType", type);
  }
  for (const auto& [part, type] : overrides) {
    w.empty("Override");
    w.attr("PartName", part);
    w.attr("ContentType", type);
  }
  w.endDocument();
  return out;
}

}  // namespace xl::xlsx
