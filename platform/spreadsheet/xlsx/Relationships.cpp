#include "platform/spreadsheet/xlsx/Relationships.h"

#include <QBuffer>
#include <QStringList>
#include <QUrl>

#include "platform/spreadsheet/xlsx/XmlReader.h"
#include "platform/spreadsheet/xlsx/XmlWriter.h"

namespace xl::xlsx {

bool Relationship::isA(const char* kind) const {
  const qsizetype slash = type.lastIndexOf(u'/');
  return QStringView(type).mid(slash + 1) == QLatin1StringView(kind);
}

const Relationship* Relationships::byId(const QString& id) const {
  for (const Relationship& r : items)
    if (r.id == id) return &r;
  return nullptr;
}

const Relationship* Relationships::firstOf(const char* kind) const {
  for (const Relationship& r : items)
    if (r.isA(kind)) return &r;
  return nullptr;
}

QString Relationships::add(const QString& type, const QString& target, bool external) {
  QString id;
  for (int n = static_cast<int>(items.size()) + 1;; ++n) {
    id = QStringLiteral("rId%1").arg(n);
    if (!byId(id)) break;
  }
  items.push_back({id, type, target, external});
  return id;
}

Relationships Relationships::read(const QByteArray& xml, const QString& partName) {
  Relationships rels;
  XmlReader r(xml, partName);
  r.expectRoot("Relationships");
  while (r.nextChild()) {
    if (r.is("Relationship")) {
      Relationship rel;
      rel.id = r.attr("Id");
      rel.type = r.attr("Type");
      rel.target = r.attr("Target");
      rel.external = r.attr("TargetMode") == u"External";
      if (rel.id.isEmpty()) r.fail(QStringLiteral("связь без идентификатора"));
      rels.items.push_back(rel);
    }
    r.skip();
  }
  r.finish();
  return rels;
}

QByteArray Relationships::write() const {
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  XmlWriter w(&buffer);
  w.startDocument("Relationships", ns::kPackageRel);
  for (const Relationship& r : items) {
    w.empty("Relationship");
    w.attr("Id", r.id);
    w.attr("Type", r.type);
    w.attr("Target", r.target);
    if (r.external) w.attr("TargetMode", "External");
  }
  w.endDocument();
  return out;
}

QString Relationships::partFor(const QString& source) {
  const qsizetype slash = source.lastIndexOf(u'/');
  const QString folder = slash < 0 ? QString() : source.left(slash + 1);
  return folder + QStringLiteral("_rels/") + source.mid(slash + 1) + QStringLiteral(".rels");
}

QString Relationships::resolve(const QString& source, const QString& target) {
  // Targets are URIs: "%20" stands for a blank in a part name.
  const QString decoded = QUrl::fromPercentEncoding(target.toUtf8());
  QStringList parts;
  if (!decoded.startsWith(u'/')) {
    parts = source.split(u'/');
    parts.removeLast();  // the source's own name
  }
  for (const QString& seg : decoded.split(u'/', Qt::SkipEmptyParts)) {
    if (seg == u'.') continue;
    if (seg == QStringLiteral("..")) {
      if (parts.isEmpty())
        throw FormatError(QStringLiteral("связь из %1 ведёт за пределы архива: %2").arg(source, target));
      parts.removeLast();
      continue;
    }
    parts.append(seg);
  }
  return parts.join(u'/');
}

QString Relationships::relativeTarget(const QString& source, const QString& part) {
  QStringList from = source.split(u'/');
  from.removeLast();
  const QStringList to = part.split(u'/');
  int common = 0;
  while (common < from.size() && common < to.size() - 1 && from[common] == to[common]) ++common;
  QStringList out;
  for (int i = common; i < from.size(); ++i) out.append(QStringLiteral(".."));
  for (int i = common; i < to.size(); ++i) out.append(to[i]);
  return out.join(u'/');
}

}  // namespace xl::xlsx
