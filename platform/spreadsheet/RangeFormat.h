#pragma once
// The format objects of a range: its font, interior (fill), borders and the characters of its
// text. Each is a cheap value over a Range; reads answer for the first cell (borders answer for
// the whole range: none, one line, or mixed), writes apply to every cell.
//
// Colours: color() and setColor() use the layout R + G*256 + B*65536 (16777215 white);
// colour indexes go through the default 56-colour palette, with -4105 automatic and -4142
// none; theme colours through the default Office theme (1 white, 2 black). What the
// spreadsheet refuses is refused with platform::Error: colour index 0, a border weight of 0,
// an unknown line style.

#include <QString>

#include <optional>

#include "platform/spreadsheet/CellFormat.h"
#include "platform/spreadsheet/Range.h"

namespace xl {

class Font {
 public:
  // A font of whole cells, or of the characters start..start+length-1 (from 1) of one cell.
  explicit Font(Range range, int start = 0, int length = 0)
      : m_range(std::move(range)), m_start(start), m_length(length) {}

  QString name() const;
  void setName(const QString& name) const;
  double size() const;
  void setSize(double points) const;
  bool bold() const;
  void setBold(bool on) const;
  bool italic() const;
  void setItalic(bool on) const;
  XlUnderlineStyle underline() const;
  void setUnderline(XlUnderlineStyle u) const;
  bool strikethrough() const;
  void setStrikethrough(bool on) const;
  bool superscript() const;
  void setSuperscript(bool on) const;
  bool subscript() const;
  void setSubscript(bool on) const;
  long color() const;
  void setColor(long vbColor) const;
  int colorIndex() const;  // nearest palette index; -4105 when automatic
  void setColorIndex(int index) const;
  int themeColor() const;  // 0 when the colour is no theme colour
  void setThemeColor(int themeColor) const;
  double tintAndShade() const;
  void setTintAndShade(double tint) const;

  FontFormat format() const;  // everything at once

 private:
  void apply(const FontDelta& delta) const;
  Range m_range;
  int m_start;  // 0: the whole cells
  int m_length;
};

class Interior {
 public:
  explicit Interior(Range range) : m_range(std::move(range)) {}
  long color() const;  // 16777215 (white) when there is no fill
  void setColor(long vbColor) const;
  int colorIndex() const;  // -4142 when there is no fill
  void setColorIndex(int index) const;
  XlPattern pattern() const;
  void setPattern(XlPattern p) const;
  long patternColor() const;
  void setPatternColor(long vbColor) const;
  int patternColorIndex() const;
  void setPatternColorIndex(int index) const;
  int themeColor() const;
  void setThemeColor(int themeColor) const;
  double tintAndShade() const;
  void setTintAndShade(double tint) const;

 private:
  Range m_range;
};

// One border of a range: an outer edge, the inside lines or a diagonal.
class Border {
 public:
  Border(Range range, XlBordersIndex index) : m_range(std::move(range)), m_index(index) {}
  // None for a mixed border.
  std::optional<XlLineStyle> lineStyle() const;
  void setLineStyle(XlLineStyle style) const;
  std::optional<XlBorderWeight> weight() const;
  void setWeight(XlBorderWeight weight) const;
  std::optional<long> color() const;
  void setColor(long vbColor) const;
  void setColorIndex(int index) const;
  void setThemeColor(int themeColor) const;
  // none / one line / mixed, with the line.
  struct State {
    enum class Kind { None, Uniform, Mixed } kind;
    BorderLine line;
  };
  State state() const;

 private:
  friend class Borders;
  void edit(const std::function<void(BorderLine&)>& e) const;
  Range m_range;
  XlBordersIndex m_index;
};

// All borders of a range: setting a property sets the four edges and the inside lines
// (diagonals are left alone, as the spreadsheet does).
class Borders {
 public:
  explicit Borders(Range range) : m_range(std::move(range)) {}
  Border item(XlBordersIndex index) const { return Border(m_range, index); }
  Border operator[](XlBordersIndex index) const { return item(index); }
  std::optional<XlLineStyle> lineStyle() const;  // none when the borders differ
  void setLineStyle(XlLineStyle style) const;
  std::optional<XlBorderWeight> weight() const;
  void setWeight(XlBorderWeight weight) const;
  void setColor(long vbColor) const;
  void setColorIndex(int index) const;

 private:
  Range m_range;
};

// Characters start..start+length-1 (from 1) of the first cell's text.
class Characters {
 public:
  Characters(Range range, int start, int length)
      : m_range(std::move(range)), m_start(start), m_length(length) {}
  QString text() const;
  Font font() const { return Font(m_range, m_start, m_length); }

 private:
  Range m_range;
  int m_start;
  int m_length;
};

}  // namespace xl
