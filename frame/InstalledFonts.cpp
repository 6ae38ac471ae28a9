#include "frame/InstalledFonts.h"

#include <QFontDatabase>
#include <QGuiApplication>

namespace frame {

namespace {

QString Folded(const QString& name) {
  QString out = name;
  out.remove(u' ');
  return out.toCaseFolded();
}

// The faces the PDF renderer substitutes.
bool RendererMaps(const QString& folded) {
  static const char16_t* const mapped[] = {u"Arial", u"Arial Narrow", u"Calibri", u"Times New Roman"};
  for (const char16_t* face : mapped) {
    if (Folded(QString::fromUtf16(face)) == folded) return true;
  }
  return false;
}

}  // namespace

bool FontIsInstalled(const QString& name) {
  const QString folded = Folded(name);
  if (folded.isEmpty()) return false;
  if (RendererMaps(folded)) return true;
  // The font database needs the window toolkit's application object.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
  const QStringList families = QFontDatabase::families();
  for (const QString& family : families) {
    if (Folded(family) == folded) return true;
  }
  return false;
}

}  // namespace frame
