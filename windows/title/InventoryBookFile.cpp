/*
 * Reads the inventory book from disk, decodes it and hands the text to SetInventoryBook, which is
 * first given an empty text so that an early return keeps no earlier book.
 */
#include "windows/title/InventoryBookFile.h"

#include <QFile>
#include <QStringDecoder>

#include "frame/DrivePath.h"
#include "frame/vb/Text.h"
#include "specification/InventoryBook.h"

namespace Commun {

namespace {

QString Decode(const QByteArray& bytes) {
  // Stateless makes a sequence cut off at the end an error too. Bytes C3 EB are invalid UTF-8, so
  // they go to FromAnsi.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(bytes);
  if (!utf8.hasError()) {
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    return text;
  }
  return vb::FromAnsi(bytes);
}

}  // namespace

QString InventoryBookPath() {
  return frame::LocalPath(QStringLiteral("X:\\РАЗРАБОТКА\\DATA\\Инвентарная книга ГЛЕВ.txt"));
}

void LoadInventoryBook() {
  SetInventoryBook(QString());
  QFile file(InventoryBookPath());
  if (!file.exists() || !file.open(QIODevice::ReadOnly)) return;
  const QByteArray bytes = file.readAll();
  file.close();
  if (bytes.isEmpty()) return;
  SetInventoryBook(Decode(bytes));
}

}  // namespace Commun
