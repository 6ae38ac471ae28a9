#pragma once
// Keys under which the file reader keeps, in a workbook's or sheet's `extras`, what the engine
// does not model but a save must write back. Only the xlsx folder reads and writes them.

namespace xl::xlsx::extras {

// Workbook.
inline constexpr char kContainer[] = "xlsx.container";    // QString: ".xlsm" etc., as the file was
inline constexpr char kTheme[] = "xlsx.theme";            // QByteArray: the theme part
inline constexpr char kVbaProject[] = "xlsx.vbaProject";  // QByteArray: the macro project
inline constexpr char kCore[] = "xlsx.core";              // QVariantMap: document properties
inline constexpr char kModified[] = "xlsx.modified";      // QDateTime: last modified time in the file
inline constexpr char kRawNames[] = "xlsx.rawNames";      // QVariantList: names the engine cannot read

// Sheet.
inline constexpr char kPartTree[] = "xlsx.partTree";  // QVariantList: a chart or other sheet's parts
inline constexpr char kPartName[] = "xlsx.partName";  // QString: that sheet's own part
inline constexpr char kArrayFormulas[] = "xlsx.arrayFormulas";  // QVariantMap: "row,col" -> range

// Table (store::Table::extras).
inline constexpr char kTablePartName[] = "xlsx.tableName";    // QString: the part's own name of it
inline constexpr char kTableComment[] = "xlsx.tableComment";  // QString
inline constexpr char kTableFilter[] = "xlsx.tableFilter";    // bool: filter buttons
inline constexpr char kTotalsShown[] = "xlsx.totalsShown";    // bool: totalsRowShown
inline constexpr char kTableStyle[] = "xlsx.tableStyle";      // QVariantMap: name, first, last, rows, columns
inline constexpr char kTableTotals[] = "xlsx.tableTotals";    // QVariantMap: column id -> [function, label]

}  // namespace xl::xlsx::extras
