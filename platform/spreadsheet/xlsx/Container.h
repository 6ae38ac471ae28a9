#pragma once
// The kinds of workbook file this engine reads and writes, all one zip container: a workbook
// (.xlsx), a workbook with macros (.xlsm, its macro project kept as it was), and their template
// forms (.xltx, .xltm). The binary forms (.xls, .xlsb) are recognised only to be refused with a
// message naming the file.

#include <QString>

#include <optional>

namespace xl::xlsx {

enum class Container { Xlsx, Xlsm, Xltx, Xltm };

// The container named by a file's extension (ignoring case); none for any other extension.
std::optional<Container> containerOf(const QString& fileName);
QString extensionOf(Container c);  // ".xlsx", ...
// The content type of the workbook part for a container.
const char* workbookContentType(Container c);
bool hasMacros(Container c);

// Throws platform::Error naming the file when it is one of the binary forms, by its extension
// or its first bytes (the compound-file signature of .xls). `path` must exist.
void refuseBinaryWorkbook(const QString& path);

}  // namespace xl::xlsx
