#include "frame/vb/Color.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

#include <memory>
#include <optional>

namespace vb {

namespace {

// The palette role of a system colour's index (the low byte of the number).
QPalette::ColorRole RoleOf(int index, QPalette::ColorGroup& group) {
  group = QPalette::Active;
  switch (index) {
    case 0x05:  // window background
      return QPalette::Base;
    case 0x0D:  // highlight
      return QPalette::Highlight;
    case 0x0E:  // highlighted text
      return QPalette::HighlightedText;
    case 0x0F:  // button face
      return QPalette::Button;
    case 0x10:  // button shadow
      return QPalette::Dark;
    case 0x11:  // grey text
      group = QPalette::Disabled;
      return QPalette::Text;
    case 0x12:  // button text
      return QPalette::ButtonText;
    case 0x14:  // button highlight
      return QPalette::Light;
    case 0x18:  // tool-tip background
      return QPalette::ToolTipBase;
    default:  // window text, menu text and the rest
      return QPalette::WindowText;
  }
}

}  // namespace

const QPalette& WindowPalette() {
  // Made once a widget application exists; before that the default palette stands in.
  static std::optional<QPalette> fusionPalette;
  static const QPalette fallback;
  if (!fusionPalette) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return fallback;
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    fusionPalette = fusion ? fusion->standardPalette() : QPalette();
  }
  return *fusionPalette;
}

QColor ToQColor(qint32 oleColor) {
  if (IsSystemColor(oleColor)) {
    QPalette::ColorGroup group = QPalette::Active;
    const QPalette::ColorRole role = RoleOf(oleColor & 0xFF, group);
    return WindowPalette().color(group, role);
  }
  return QColor(oleColor & 0xFF, (oleColor >> 8) & 0xFF, (oleColor >> 16) & 0xFF);
}

qint32 FromQColor(const QColor& color) { return RGB(color.red(), color.green(), color.blue()); }

}  // namespace vb
