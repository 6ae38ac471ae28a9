// The runtime additions the shared helpers lean on: literal patterns, fixed-point number text,
// the 7-digit value of a single, the ANSI code page and the timer.

#include <gtest/gtest.h>

#include "frame/vb/Like.h"
#include "frame/vb/Number.h"
#include "frame/vb/Text.h"
#include "frame/vb/Timer.h"

TEST(VbLikeLiteral, MatchesTheTextItselfOnly) {
  struct Case {
    QString text;
    QString other;  // a text the literal pattern must refuse
  } cases[] = {
      {u"АБВГ.123#45"_qs, u"АБВГ.123745"_qs},
      {u"a*b"_qs, u"axxb"_qs},
      {u"a?b"_qs, u"acb"_qs},
      {u"[x]"_qs, u"x"_qs},
      {u"a]b!c-d"_qs, u"a]b!c-e"_qs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_TRUE(vb::Like(c.text, vb::LikeLiteral(c.text)));
    EXPECT_FALSE(vb::Like(c.other, vb::LikeLiteral(c.text)));
    EXPECT_TRUE(vb::Like(c.text + u"(2)"_qs, vb::LikeLiteral(c.text) + u"([1-9]*"_qs));
  }
}

TEST(VbNumber, FixedPointTextNeverUsesAnExponent) {
  struct Case {
    double value;
    const char16_t* text;
  } cases[] = {
      {4700, u"4700"},
      {1e-10, u"0,0000000001"},
      {2.2e-12, u"0,0000000000022"},
      {4.7e-6, u"0,0000047"},
      {1e20, u"100000000000000000000"},
      {-0.25, u"-0,25"},
      {0, u"0"},
      {0.1 + 0.2, u"0,3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(vb::CStrDblFixed(c.value), QString::fromUtf16(c.text));
  }
}

TEST(VbNumber, SingleReadsAsItsSevenDigitDecimal) {
  EXPECT_EQ(vb::CDblSng(0.1f), 0.1);
  EXPECT_EQ(vb::CDblSng(0.0025f), 0.0025);
  EXPECT_EQ(vb::CDblSng(1234.5f), 1234.5);
  EXPECT_EQ(vb::CDblSng(1e-5f), 1e-5);
}

TEST(VbText, AnsiIsWindows1251) {
  EXPECT_EQ(vb::ToAnsi(u"AБЯaбяЁё№«»—"_qs), QByteArray("\x41\xC1\xDF\x61\xE1\xFF\xA8\xB8\xB9\xAB\xBB\x97"));
  // A character outside the code page becomes one question mark, a surrogate pair too.
  EXPECT_EQ(vb::ToAnsi(u"a\u4E2Db\U0001F600c"_qs), QByteArray("a?b?c"));
  EXPECT_TRUE(vb::ToAnsi(QString()).isEmpty());
  // Read back: every byte of the code page, the one without a character as U+FFFD.
  EXPECT_EQ(vb::FromAnsi(QByteArray("\x41\xC1\xDF\x61\xE1\xFF\xA8\xB8\xB9\xAB\xBB\x97\t\r\n")),
            u"AБЯaбяЁё№«»—\t\r\n"_qs);
  EXPECT_EQ(vb::FromAnsi(QByteArray("\x98")), QString(QChar(0xFFFD)));
  for (int b = 0; b < 256; ++b) {
    if (b == 0x98) continue;
    const QByteArray one(1, static_cast<char>(b));
    EXPECT_EQ(vb::ToAnsi(vb::FromAnsi(one)), one) << b;
  }
}

TEST(VbTimer, CountsSecondsSinceMidnight) {
  const float t = vb::Timer();
  EXPECT_GE(t, 0.0f);
  EXPECT_LT(t, 86400.0f);
}
