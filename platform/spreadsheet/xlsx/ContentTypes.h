#pragma once
// [Content_Types].xml: the type of every part, by extension (Default) or by name (Override).

#include <QByteArray>
#include <QString>

#include <map>

namespace xl::xlsx {

// Types of the parts we write or look for.
namespace ct {
inline constexpr char kRelationships[] = "application/vnd.openxmlformats-package.relationships+xml";
inline constexpr char kXml[] = "application/xml";
inline constexpr char kWorkbook[] =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml";
inline constexpr char kTemplate[] =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.template.main+xml";
inline constexpr char kMacroWorkbook[] = "application/vnd.ms-excel.sheet.macroEnabled.main+xml";
inline constexpr char kMacroTemplate[] = "application/vnd.ms-excel.template.macroEnabled.main+xml";
inline constexpr char kWorksheet[] =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml";
inline constexpr char kStyles[] = "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml";
inline constexpr char kSharedStrings[] =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml";
inline constexpr char kTheme[] = "application/vnd.openxmlformats-officedocument.theme+xml";
inline constexpr char kDrawing[] = "application/vnd.openxmlformats-officedocument.drawing+xml";
inline constexpr char kTable[] = "application/vnd.openxmlformats-officedocument.spreadsheetml.table+xml";
inline constexpr char kCoreProperties[] = "application/vnd.openxmlformats-package.core-properties+xml";
inline constexpr char kExtendedProperties[] =
    "application/vnd.openxmlformats-officedocument.extended-properties+xml";
inline constexpr char kVbaProject[] = "application/vnd.ms-office.vbaProject";
}  // namespace ct

struct ContentTypes {
  std::map<QString, QString> defaults;   // extension in lower case -> type
  std::map<QString, QString> overrides;  // part name with its leading "/" -> type

  // The type of a part (named with or without a leading "/"); empty when none is declared.
  QString typeOf(const QString& part) const;
  void setDefault(const QString& extension, const QString& type) { defaults[extension.toLower()] = type; }
  void setOverride(const QString& part, const QString& type);

  static ContentTypes read(const QByteArray& xml);
  QByteArray write() const;
};

}  // namespace xl::xlsx
