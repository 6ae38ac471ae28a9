#pragma once
// A number format code ("0.00", "#,##0", "0%", "DD.MM.YYYY", "0.00;-0.00;;@", ...) read once
// into sections of tokens, and the text it gives a value. Internal to the spreadsheet engine;
// callers use xl::values::displayText.
//
// Read: up to four sections (positive; negative; zero; text), digit placeholders 0 # ?, the
// decimal point, thousands grouping and scaling by ",", percent, scientific "E+00", quoted
// literals, "\x" escapes, "_x" (a blank) and "*x" (dropped), "[...]" (colours and conditions
// ignored; "[$р.-419]" shows "р."), "General", "@", and the date and time codes d, dd, m, mm,
// yy, yyyy, h, hh, mm (minutes after h or before s), ss in either case. Anything else shows as
// itself.
// Shown the Russian way: decimal comma, U+00A0 between thousands; a negative number under a
// one-section format gets a leading "-", even when it rounds to zero ("-0", as Excel shows).

#include <QString>

#include <memory>
#include <vector>

#include "platform/spreadsheet/Value.h"

namespace xl::values::detail {

class NumberFormat {
 public:
  // The parsed form of `code`, shared from a small per-thread cache.
  static std::shared_ptr<const NumberFormat> get(const QString& code);

  explicit NumberFormat(const QString& code);

  QString format(const Value& value) const;
  bool isDate() const;
  bool isText() const;

  enum class Tok : unsigned char {
    Literal,
    Digit0,
    DigitHash,
    DigitQ,
    Point,
    Percent,
    Exponent,  // text holds "+" or "-"
    Text,
    General,
    Day,
    Month,
    Year,
    Hour,
    Minute,
    Second,
  };
  struct Item {
    Tok tok = Tok::Literal;
    int len = 1;  // letters of a date code ("dd" is 2)
    QString text;
  };
  struct Section {
    std::vector<Item> items;
    bool isDate = false;
    bool isGeneral = false;
    bool hasText = false;
    bool hasDigits = false;
    bool group = false;
    int scale = 0;  // trailing commas: each divides by 1000
    int percents = 0;
  };

 private:
  QString formatNumber(double v) const;
  QString renderNumber(const Section& s, double v, bool sign) const;
  QString renderDate(const Section& s, double serial) const;
  QString renderText(const Section& s, const QString& text) const;

  std::vector<Section> m_sections;
};

}  // namespace xl::values::detail
