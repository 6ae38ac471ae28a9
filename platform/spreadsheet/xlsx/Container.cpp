#include "platform/spreadsheet/xlsx/Container.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/core/Error.h"
#include "platform/spreadsheet/xlsx/ContentTypes.h"

namespace xl::xlsx {

std::optional<Container> containerOf(const QString& fileName) {
  const QString ext = QFileInfo(fileName).suffix().toLower();
  if (ext == QStringLiteral("xlsx")) return Container::Xlsx;
  if (ext == QStringLiteral("xlsm")) return Container::Xlsm;
  if (ext == QStringLiteral("xltx")) return Container::Xltx;
  if (ext == QStringLiteral("xltm")) return Container::Xltm;
  return std::nullopt;
}

QString extensionOf(Container c) {
  switch (c) {
    case Container::Xlsx:
      return QStringLiteral(".xlsx");
    case Container::Xlsm:
      return QStringLiteral(".xlsm");
    case Container::Xltx:
      return QStringLiteral(".xltx");
    case Container::Xltm:
      return QStringLiteral(".xltm");
  }
  return QStringLiteral(".xlsx");
}

const char* workbookContentType(Container c) {
  switch (c) {
    case Container::Xlsx:
      return ct::kWorkbook;
    case Container::Xlsm:
      return ct::kMacroWorkbook;
    case Container::Xltx:
      return ct::kTemplate;
    case Container::Xltm:
      return ct::kMacroTemplate;
  }
  return ct::kWorkbook;
}

bool hasMacros(Container c) { return c == Container::Xlsm || c == Container::Xltm; }

void refuseBinaryWorkbook(const QString& path) {
  const QString ext = QFileInfo(path).suffix().toLower();
  QFile f(path);
  QByteArray head;
  if (f.open(QIODevice::ReadOnly)) head = f.read(8);
  const bool compound = head.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
  QString kind;
  if (ext == QStringLiteral("xlsb"))
    kind = QStringLiteral("двоичная книга .xlsb");
  else if (ext == QStringLiteral("xls") || ext == QStringLiteral("xlt") || compound)
    kind = QStringLiteral("книга старого формата .xls");
  else
    return;
  throw platform::Error(QStringLiteral("Файл \"%1\" — %2; такие файлы здесь не читаются. "
                                       "Сохраните книгу в формате .xlsx и откройте её снова.")
                            .arg(QDir::toNativeSeparators(path), kind));
}

}  // namespace xl::xlsx
