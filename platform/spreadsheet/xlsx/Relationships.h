#pragma once
// A relationships part (_rels/.rels, xl/_rels/workbook.xml.rels, ...): the links from one part
// to others by id, each with a type and a target relative to the source part's folder, or an
// outside address (TargetMode="External").
//
// Types are matched by their last segment ("worksheet"), so the transitional and the strict
// spellings of the format read alike; our writer uses the transitional ones.

#include <QByteArray>
#include <QString>

#include <vector>

namespace xl::xlsx {

namespace rel {
inline constexpr char kOfficeDocument[] =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
inline constexpr char kCoreProperties[] =
    "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties";
inline constexpr char kExtendedProperties[] =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/extended-properties";
inline constexpr char kWorksheet[] =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet";
inline constexpr char kStyles[] =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
inline constexpr char kSharedStrings[] =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings";
inline constexpr char kTheme[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/theme";
inline constexpr char kDrawing[] =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/drawing";
inline constexpr char kTable[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/table";
inline constexpr char kImage[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";
inline constexpr char kHyperlink[] =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink";
inline constexpr char kVbaProject[] = "http://schemas.microsoft.com/office/2006/relationships/vbaProject";
}  // namespace rel

struct Relationship {
  QString id;
  QString type;
  QString target;
  bool external = false;
  // Whether the type's last segment is `kind` ("worksheet", "image", ...).
  bool isA(const char* kind) const;
};

struct Relationships {
  std::vector<Relationship> items;

  const Relationship* byId(const QString& id) const;
  const Relationship* firstOf(const char* kind) const;
  // Adds a link and gives its new id ("rId1", "rId2", ...).
  QString add(const QString& type, const QString& target, bool external = false);

  // `source` is the part the links start from, for messages.
  static Relationships read(const QByteArray& xml, const QString& partName);
  QByteArray write() const;

  // "xl/worksheets/_rels/sheet1.xml.rels" for "xl/worksheets/sheet1.xml"; "_rels/.rels" for "".
  static QString partFor(const QString& source);
  // The part a relative target names from `source`: "../media/image1.png" from
  // "xl/drawings/drawing1.xml" is "xl/media/image1.png"; a target with a leading "/" is taken
  // from the package root. Throws FormatError for a target that climbs out of the package.
  static QString resolve(const QString& source, const QString& target);
  // The target to write for `part` from `source` (the reverse of resolve).
  static QString relativeTarget(const QString& source, const QString& part);
};

}  // namespace xl::xlsx
