// clsFunc: numbers found in texts, sort keys and comparison texts.

#include <gtest/gtest.h>

#include "frame/Func.h"
#include "frame/tests/HelperTestSupport.h"
#include "frame/vb/Text.h"
#include "platform/core/Error.h"

using helpertest::FakeCatalogue;
using helpertest::RecordedMessages;

namespace {

const QStringList kSortDefaultStd =
    QStringLiteral("ГОСТ,ГОСТ Р,ОСТ,СТО,СТП,ANSI,BSI,DIN,GB,ISO,JIS").split(u',');

QString zeros(int n) { return QString(n, u'0'); }

// The 40-digit form of a number of StringForNumericSort.
QString key40(const QString& whole, const QString& fraction = QString()) {
  return zeros(40 - static_cast<int>(whole.size())) + whole + u',' + fraction +
         zeros(40 - static_cast<int>(fraction.size()));
}

}  // namespace

TEST(SortKeysNumbers, FirstWholeNumber) {
  clsFunc f;
  struct Case {
    QString text, number, prefix, suffix;
  } cases[] = {
      {u"007 шт"_qs, u"7"_qs, u""_qs, u" шт"_qs}, {u"шт"_qs, u""_qs, u"шт"_qs, u"шт"_qs},
      {u"М8х20"_qs, u"8"_qs, u"М"_qs, u"х20"_qs}, {u"000"_qs, u"0"_qs, u""_qs, u""_qs},
      {u"abc12"_qs, u"12"_qs, u"abc"_qs, u""_qs}, {u""_qs, u""_qs, u""_qs, u""_qs},
      {u"1,5"_qs, u"1"_qs, u""_qs, u",5"_qs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    QString prefix = u"old"_qs, suffix = u"old"_qs;
    EXPECT_EQ(f.ExtractNaturalNumber(c.text, &prefix, &suffix), c.number);
    EXPECT_EQ(prefix, c.prefix);
    EXPECT_EQ(suffix, c.suffix);
  }
  // The outputs may be the input itself.
  QString text = u"a12b34"_qs, prefix;
  EXPECT_EQ(f.ExtractNaturalNumber(text, &prefix, &text), u"12"_qs);
  EXPECT_EQ(text, u"b34"_qs);
}

TEST(SortKeysNumbers, FirstDecimalNumberAndItsUnit) {
  clsFunc f;
  struct Case {
    QString text, number, unit, prefix, suffix;
  } cases[] = {
      {u".5 мм"_qs, u"0,5"_qs, u"мм"_qs, u""_qs, u" мм"_qs},
      {u"2.50"_qs, u"2,5"_qs, u""_qs, u""_qs, u""_qs},
      {u"3.00"_qs, u"3"_qs, u""_qs, u""_qs, u""_qs},
      {u"1.2.3"_qs, u"1,2"_qs, u".3"_qs, u""_qs, u".3"_qs},  // no unit row matches: the whole rest
      {u"Болт, гайка"_qs, u"0"_qs, u"г"_qs, u"Болт"_qs, u" гайка"_qs},
      {u"5.x"_qs, u"5"_qs, u"x"_qs, u""_qs, u"x"_qs},
      {u"007.5"_qs, u"007,5"_qs, u""_qs, u""_qs, u""_qs},
      {u"12 мм^2"_qs, u"12"_qs, u"мм^2"_qs, u""_qs, u" мм^2"_qs},
      {u"12 кг/м"_qs, u"12"_qs, u"кг"_qs, u""_qs, u" кг/м"_qs},
      {u"12 шт"_qs, u"12"_qs, u"шт"_qs, u""_qs, u" шт"_qs},
      {u"5 dal"_qs, u"5"_qs, u"dal"_qs, u""_qs, u" dal"_qs},
      {u"5 мл"_qs, u"5"_qs, u"мл"_qs, u""_qs, u" мл"_qs},
      {u"2 т."_qs, u"2"_qs, u"т"_qs, u""_qs, u" т."_qs},
      {u"abc"_qs, u""_qs, u""_qs, u"abc"_qs, u"abc"_qs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    QString unit = u"old"_qs, prefix = u"old"_qs, suffix = u"old"_qs;
    EXPECT_EQ(f.ExtractRealNumber(c.text, &unit, &prefix, &suffix), c.number);
    EXPECT_EQ(unit, c.unit);
    EXPECT_EQ(prefix, c.prefix);
    EXPECT_EQ(suffix, c.suffix);
  }
  QString unit = u"u"_qs, prefix = u"p"_qs, suffix = u"s"_qs;
  EXPECT_EQ(f.ExtractRealNumber(QString(), &unit, &prefix, &suffix), QString());
  EXPECT_EQ(unit + prefix + suffix, u"ups"_qs);  // an empty text leaves the outputs alone
}

TEST(SortKeysNumeric, KeysOfTexts) {
  clsFunc f;
  const QString ya(40, u'я');
  struct Case {
    QString text, key;
  } cases[] = {
      {u""_qs, ya},
      {u"Болт"_qs, ya},
      {u"12"_qs, zeros(38) + u"12"_qs},
      {u"12 шт"_qs, key40(u"12"_qs) + u"шт"_qs},
      {u"Поз 9"_qs, u"Поз"_qs + key40(u"9"_qs)},
      {u"АБВГ.123456.001"_qs, u"АБВГ"_qs + key40(u"0"_qs, u"123456"_qs) + key40(u"0"_qs, u"001"_qs)},
      {u"М8х20"_qs, u"М"_qs + key40(u"8"_qs) + u"x"_qs + key40(u"20"_qs)},  // Cyrillic х as Latin x
      {u"R 4,7кОм"_qs, u"R"_qs + key40(u"4700"_qs) + u"кОм"_qs},
      {u"R 4,7 кОм"_qs, u"R"_qs + key40(u"4700"_qs) + u"кОм"_qs},
      {u"R 4700 Ом"_qs, u"R"_qs + key40(u"4700"_qs) + u"Ом"_qs},
      {u"R 1 МОм"_qs, u"R"_qs + key40(u"1000000"_qs) + u"MОм"_qs},  // « М» is read as « M»
      {u"Кварц 100МГц"_qs, u"Кварц"_qs + key40(u"100000000"_qs) + u"МГц"_qs},
      {u"Кварц 100 МГц"_qs, u"Кварц"_qs + key40(u"100"_qs) + u"MГц"_qs},
      // Scaled values in fixed point: 10 пФ is 0,00000000001 and never "1E-11".
      {u"C 10пФ"_qs, u"C"_qs + key40(u"0"_qs, u"00000000001"_qs) + u"пФ"_qs},
      {u"L 2,2мкГн"_qs, u"L"_qs + key40(u"0"_qs, u"0000022"_qs) + u"мкГн"_qs},
      {u"I 5мА"_qs, u"I"_qs + key40(u"0"_qs, u"005"_qs) + u"мА"_qs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_EQ(f.StringForNumericSort(c.text), c.key);
  }
}

TEST(SortKeysNumeric, LongDigitRunsOrderByLengthThenDigitsWithoutMessages) {
  clsFunc f;
  RecordedMessages messages;
  const QString n41 = u"1"_qs + zeros(40);
  const QString n45a = u"2"_qs + zeros(44), n45b = u"3"_qs + zeros(44);
  const QStringList ascending = {u"Поз 9"_qs,       u"Поз "_qs + QString(40, u'9'),
                                 u"Поз "_qs + n41,  u"Поз "_qs + n45a,
                                 u"Поз "_qs + n45b, u"Поз "_qs + n45b + u",5"_qs};
  for (qsizetype k = 0; k + 1 < ascending.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_LT(f.StringForNumericSort(ascending[k]), f.StringForNumericSort(ascending[k + 1]));
  }
  // Leading zeros beyond the field are dropped: the value counts.
  EXPECT_EQ(f.StringForNumericSort(u"Поз "_qs + zeros(45) + u"5"_qs), f.StringForNumericSort(u"Поз 5"_qs));
  EXPECT_EQ(f.StringForNumericSort(zeros(50) + u"7"_qs), zeros(39) + u"7"_qs);
  // A number too long to be a value is not scaled.
  const QString huge = u"R "_qs + QString(400, u'9') + u"кОм"_qs;
  EXPECT_TRUE(f.StringForNumericSort(huge).endsWith(u"кОм"_qs));
  EXPECT_TRUE(
      f.NaimWithoutStdForSort(u"Болт "_qs + QString(30, u'7'), kSortDefaultStd).contains(QString(30, u'7')));
  EXPECT_TRUE(messages.shown().isEmpty());
}

TEST(SortKeysUnits, NumberWithElectricalUnit) {
  clsFunc f;
  struct Case {
    QString text, value;
  } cases[] = {
      {u"R1 4,7кОм"_qs, u"4,7 кОм"_qs},
      {u"C1 10 мкФ"_qs, u"10 мкФ"_qs},
      {u"5 мА"_qs, u"5 мА"_qs},
      {u"4.7 кОм"_qs, u"4.7 кОм"_qs},
      {u"Провод"_qs, u""_qs},
      {u"кОм"_qs, u""_qs},
      {u""_qs, u""_qs},
      // The first suffix of the table found anywhere decides, not the first in the text.
      {u"1 кГц 5 Ом"_qs, u"5 Ом"_qs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_EQ(f.ValueWithUnitE(c.text), c.value);
  }
}

TEST(SortKeysStandards, AbbreviationOfTheStandard) {
  clsFunc f;
  struct Case {
    QString name, abbr, index;
  } cases[] = {
      {u"Подшипник ГОСТ Р 52627-2006"_qs, u"ГОСТ Р"_qs, u"01"_qs},
      {u"Болт М8 ГОСТ 7798-70"_qs, u"ГОСТ"_qs, u"00"_qs},
      {u"ГОСТ 7798-70"_qs, u""_qs, u""_qs},  // nothing before the abbreviation
      {u"Винт DIN 912"_qs, u"DIN"_qs, u"07"_qs},
      {u"Шайба ОСТ1 34507"_qs, u"ОСТ"_qs, u"02"_qs},
      {u"Болт"_qs, u""_qs, u""_qs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    QString index = u"old"_qs;
    EXPECT_EQ(f.AbbrStdCountry(c.name, kSortDefaultStd, &index), c.abbr);
    EXPECT_EQ(index, c.index);
  }
  QStringList twelve;
  for (int k = 0; k < 12; ++k) twelve << u"X"_qs + QString::number(k);
  QString index;
  EXPECT_EQ(f.AbbrStdCountry(u"a X11 b"_qs, twelve, &index), u"X1"_qs);  // «X1» is met first
  EXPECT_EQ(f.StdWithNumber(u"Болт М8 ГОСТ 7798-70"_qs, kSortDefaultStd), u"ГОСТ 7798-70"_qs);
  EXPECT_EQ(f.StdWithNumber(u"Болт"_qs, kSortDefaultStd), QString());
}

TEST(SortKeysStandards, KeyOfAStandardItem) {
  clsFunc f;
  struct Case {
    QString name, key, withNumb, before, stanNumb, withoutYear, fromNaim;
  } cases[] = {
      {u"Болт М8 ГОСТ 7798-70"_qs, u"ГОСТ"_qs + QString(17, u' ') + u"7798"_qs, u"ГОСТ 7798"_qs,
       u"Болт М8"_qs, u"ГОСТ 7798-70"_qs, u"ГОСТ 7798"_qs, u"ГОСТ 7798-70"_qs},
      {u"Болт М8 ГОСТ 7798-1970"_qs, u"ГОСТ"_qs + QString(17, u' ') + u"7798"_qs, u"ГОСТ 7798"_qs,
       u"Болт М8"_qs, u"ГОСТ 7798-1970"_qs, u"ГОСТ 7798"_qs, u"ГОСТ 7798-1970"_qs},
      {u"Болт М8 ГОСТ 7798 - 70"_qs, u"ГОСТ"_qs + QString(17, u' ') + u"7798"_qs, u"ГОСТ 7798"_qs,
       u"Болт М8"_qs, u"ГОСТ 7798 - 70"_qs, u"ГОСТ 7798"_qs, u"ГОСТ 7798"_qs},
      {u"Подшипник ГОСТ Р 52627-2006"_qs, u"ГОСТ"_qs + QString(16, u' ') + u"52627"_qs, u"ГОСТ 52627"_qs,
       u"Подшипник"_qs, u"ГОСТ Р 52627-2006"_qs, u"ГОСТ Р 52627"_qs, u"ГОСТ Р 52627-2006"_qs},
      {u"Винт DIN 912"_qs, u"DIN"_qs + QString(19, u' ') + u"912"_qs, u"DIN 912"_qs, u"Винт"_qs,
       u"DIN 912"_qs, u""_qs, u""_qs},
      {u"Прокладка 5"_qs, u""_qs, u"Прокладка 5"_qs, u""_qs, u"Прокладка 5"_qs, u""_qs, u""_qs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    QString withNumb, before, stanNumb, withoutYear, fromNaim;
    EXPECT_EQ(f.StanForSort(c.name, kSortDefaultStd, &withNumb, &before, &stanNumb, &withoutYear, &fromNaim),
              c.key);
    EXPECT_EQ(withNumb, c.withNumb);
    EXPECT_EQ(before, c.before);
    EXPECT_EQ(stanNumb, c.stanNumb);
    EXPECT_EQ(withoutYear, c.withoutYear);
    EXPECT_EQ(fromNaim, c.fromNaim);
  }
  // ГОСТ Р and ГОСТ with the same number get the same key.
  EXPECT_EQ(f.StanForSort(u"Подшипник ГОСТ 52627-2006"_qs, kSortDefaultStd),
            f.StanForSort(u"Подшипник ГОСТ Р 52627-2006"_qs, kSortDefaultStd));
}

TEST(SortKeysStandards, KeyOfANameWithoutItsStandard) {
  clsFunc f;
  const QString z20(20, u'0');
  struct Case {
    QString name, key;
  } cases[] = {
      // «БОЛТМ8» with look-alike capitals made Latin.
      {u"Болт М8 ГОСТ 7798-70"_qs, u"БOЛTM"_qs + z20.left(19) + u"8,"_qs + z20},
      {u"12 Болт"_qs, z20.left(18) + u"12,"_qs + z20 + u"БOЛT"_qs},
      {u"Гайка «М6,5»"_qs, u"ГAЙKA'M"_qs + z20.left(19) + u"6,"_qs + u"5"_qs + z20.left(19) + u"'"_qs},
      {u"Шайба"_qs, u"ШAЙБA"_qs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    EXPECT_EQ(f.NaimWithoutStdForSort(c.name, kSortDefaultStd), c.key);
  }
}

TEST(SortKeysWhole, FifteenDigitFields) {
  clsFunc f;
  const QString z15 = zeros(15);
  struct Case {
    QString text, key;
  } cases[] = {
      {u"Поз 9"_qs, u"Поз "_qs + z15.left(14) + u"9,"_qs + z15},
      {u"1,5"_qs, z15.left(14) + u"1"_qs + u","_qs + z15.left(14) + u"5,"_qs + z15},
      {u"abc"_qs, u"abc"_qs},
      {u"N 1234567890123456"_qs, u"N "_qs + z15 + u","_qs + z15},  // longer than the field: zeros
      {u""_qs, u""_qs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_EQ(f.StringWithNumericForSort(c.text), c.key);
  }
  EXPECT_LT(f.StringWithNumericForSort(u"Поз 9"_qs), f.StringWithNumericForSort(u"Поз 10"_qs));
}

TEST(SortKeysWhole, NameBeforeItsDocumentNeedsTheDatabase) {
  clsFunc f;
  EXPECT_THROW(f.NaimBeforeDocumForSort(u"Болт"_qs), platform::Error);
  auto fake = std::make_shared<FakeCatalogue>();
  fake->documFromNaim = [](QString& naim) { naim = naim.section(u" по "_qs, 0, 0); };
  f.DesiDocDB(fake);
  EXPECT_EQ(f.NaimBeforeDocumForSort(u"Плата 2 по АБВГ.1"_qs), f.StringWithNumericForSort(u"Плата 2"_qs));
}

TEST(SortKeysCompare, OneLineTexts) {
  clsFunc f;
  struct Case {
    QString text, without, line;
  } cases[] = {
      {u"Болт\r\n\r\nМ8 - 6g"_qs, u""_qs, u"Болт М8-6g"_qs},
      {u"a¶b"_qs, u""_qs, u"ab"_qs},
      {u"a|b"_qs, u"|"_qs, u"a b"_qs},
      {u"a\n\nb\rc"_qs, u""_qs, u"a b c"_qs},
      {u"  a   b  "_qs, u""_qs, u"a b"_qs},
      {u""_qs, u""_qs, u""_qs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_EQ(f.SingleString(c.text, c.without), c.line);
  }
}

TEST(SortKeysCompare, ComparisonForms) {
  clsFunc f;
  // Letter case, blanks, dashes, apostrophes, quotation marks and look-alike capitals do not count.
  const QString forms[] = {u"Болт «М8-6g»"_qs, u"болт 'м8 6G'"_qs, u"БОЛТ М8—6g"_qs, u"Болт \"M8–6g\""_qs,
                           u"Бол\u00ADт М86g"_qs};
  for (const QString& text : forms) {
    SCOPED_TRACE(text.toStdString());
    EXPECT_EQ(f.StringForCompare(text), u"БOЛTM86G"_qs);
  }
  EXPECT_EQ(f.StringForCompare(u"a,b:c;d"_qs), u"A.B.C.D"_qs);
  EXPECT_EQ(f.StringForCompare(u"ab  cd-=ef"_qs, true), u"ABCDCD=EF"_qs);  // rearranged first

  EXPECT_EQ(f.StringForCompare2(u"Болт  М8 — 6g «x»"_qs), u"БOЛT M8 - 6G 'X'"_qs);
  EXPECT_EQ(f.StringForCompare2(u"Болт  М8 — 6g «x»"_qs, true), u"БOЛTM8-6G'X'"_qs);
  EXPECT_EQ(f.StringForCompare2(u"a,b:c;d"_qs), u"A.B.C.D"_qs);

  EXPECT_EQ(f.ObozForCompare(u"абвг.3О1.ОО1"_qs), u"AБBГ.301.001"_qs);
  struct Pair {
    QString a, b;
    bool equal;
  } pairs[] = {
      {u"АБВГ.301.001"_qs, u"AБBГ.301.001"_qs, true},  // Cyrillic А and В against Latin A and B
      {u"АБВГ.3О1.001"_qs, u"абвг.301.001"_qs, true},  // the letter О against the digit 0
      {u"ЗЧ"_qs, u"34"_qs, true},
      {u"АБВГ.301.001"_qs, u"АБВГ.301.002"_qs, false},
      {u"АБВГ.301.001-01"_qs, u"АБВГ.301.001—01"_qs, false},  // hyphen and em dash differ here
  };
  for (const Pair& p : pairs) {
    SCOPED_TRACE((p.a + u'|' + p.b).toStdString());
    EXPECT_EQ(f.ObozAreEqual(p.a, p.b), p.equal);
  }
}
