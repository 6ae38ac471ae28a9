#include "platform/spreadsheet/xlsx/ThemePart.h"

#include <QBuffer>

#include "platform/spreadsheet/Color.h"
#include "platform/spreadsheet/xlsx/XmlWriter.h"

namespace xl::xlsx {

namespace {

QString hex(quint32 rgb) { return QStringLiteral("%1").arg(rgb, 6, 16, QLatin1Char('0')).toUpper(); }

// The scheme's slots in the theme's order, with the theme colour number programs use.
struct Slot {
  const char* element;
  int themeColor;
};
constexpr Slot kSlots[] = {
    {"a:dk1", 2},     {"a:lt1", 1},      {"a:dk2", 4},     {"a:lt2", 3},
    {"a:accent1", 5}, {"a:accent2", 6},  {"a:accent3", 7}, {"a:accent4", 8},
    {"a:accent5", 9}, {"a:accent6", 10}, {"a:hlink", 11},  {"a:folHlink", 12},
};

void fontCollection(XmlWriter& w, const char* element, const QString& font) {
  w.start(element);
  w.empty("a:latin");
  w.attr("typeface", font);
  w.empty("a:ea");
  w.attr("typeface", "");
  w.empty("a:cs");
  w.attr("typeface", "");
  w.end();
}

void phFill(XmlWriter& w) {
  w.start("a:solidFill");
  w.empty("a:schemeClr");
  w.attr("val", "phClr");
  w.end();
}

// A style list needs three entries (subtle, moderate, intense); ours are all plain.
template <typename F>
void threeTimes(XmlWriter& w, const char* list, F entry) {
  w.start(list);
  for (int i = 0; i < 3; ++i) entry();
  w.end();
}

}  // namespace

QByteArray writeDefaultTheme(const QString& fontName) {
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  XmlWriter w(&buffer);
  w.declaration();
  w.start("a:theme");
  w.attr("xmlns:a", ns::kDrawingMain);
  w.attr("name", "Office Theme");
  w.start("a:themeElements");

  w.start("a:clrScheme");
  w.attr("name", "Office");
  for (const Slot& s : kSlots) {
    w.start(s.element);
    w.empty("a:srgbClr");
    w.attr("val", hex(themeRgb(s.themeColor)));
    w.end();
  }
  w.end();

  w.start("a:fontScheme");
  w.attr("name", "Office");
  fontCollection(w, "a:majorFont", fontName);
  fontCollection(w, "a:minorFont", fontName);
  w.end();

  w.start("a:fmtScheme");
  w.attr("name", "Office");
  threeTimes(w, "a:fillStyleLst", [&] { phFill(w); });
  threeTimes(w, "a:lnStyleLst", [&] {
    w.start("a:ln");
    w.attr("w", 6350);
    phFill(w);
    w.end();
  });
  threeTimes(w, "a:effectStyleLst", [&] {
    w.start("a:effectStyle");
    w.empty("a:effectLst");
    w.end();
  });
  threeTimes(w, "a:bgFillStyleLst", [&] { phFill(w); });
  w.end();

  w.end();  // themeElements
  w.endDocument();
  return out;
}

}  // namespace xl::xlsx
