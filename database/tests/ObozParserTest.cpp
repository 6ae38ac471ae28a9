// The designation parser on an in-memory catalogue: a table of texts and their parts, the code
// recogniser, and the parser without a catalogue.

#include <gtest/gtest.h>

#include "database/ObozParser.h"
#include "database/tests/CatalogueTestSupport.h"
#include "database/tests/DbTestSupport.h"
#include "frame/vb/Text.h"

using namespace Qt::StringLiterals;

namespace {

struct Parsed {
  QString result, prod, code, one, multi, naimen, withSpace, izme, izmRnd, docTypes;
};

Parsed parse(const database::ObozParser& parser, const QString& text, const QString& withSpace = QString()) {
  Parsed p;
  p.withSpace = withSpace;
  p.result = parser.ObozFromString(text, p.prod, p.code, p.one, p.multi, p.naimen, p.withSpace, p.izme,
                                   p.izmRnd, p.docTypes, false);
  return p;
}

class ObozParserTest : public ::testing::Test {
 protected:
  CacheTable catalogue = cattest::sampleCatalogue();
  database::ObozParser parser{&catalogue};
  dbtest::RecordedMessages messages;
};

TEST_F(ObozParserTest, SplitsDesignationTexts) {
  // T and M are the types of СБ, U the type of 1М.
  const QString T = u"Сборочный чертеж"_s, M = u"Сборочный\r\nчертеж"_s, U = u"Документ с кодом 1М"_s;
  const QString spec = u"Спецификация"_s, part = u"Чертеж детали"_s;
  const QString m = cattest::kCyrM;
  struct Case {
    QString text, result, prod, code, one, multi, naimen, izme, izmRnd;
  } cases[] = {
      // Each case: the text; the result; the product designation; the code; the one-line and the
      // multi-line type; the name; the change number, bare and in parentheses.
      {u"АБВГ.123456.001"_s, u"АБВГ.123456.001"_s, u"АБВГ.123456.001"_s, u""_s, spec, spec, u""_s, u"0"_s,
       u""_s},
      {u"АБВГ.741234.005"_s, u"АБВГ.741234.005"_s, u"АБВГ.741234.005"_s, u""_s, part, part, u""_s, u"0"_s,
       u""_s},
      {u"АБВГ.721234.005-01"_s, u"АБВГ.721234.005-01"_s, u"АБВГ.721234.005-01"_s, u""_s, part, part, u""_s,
       u"0"_s, u""_s},
      {u"АБВГ.123456"_s, u"АБВГ.123456"_s, u"АБВГ.123456"_s, u""_s, spec, spec, u""_s, u"0"_s, u""_s},
      // Hyphen against em dash: only the hyphen belongs to the serial number.
      {u"АБВГ.123456.001-01СБ(2) Корпус"_s, u"АБВГ.123456.001-01СБ"_s, u"АБВГ.123456.001-01"_s, u"СБ"_s, T, M,
       u"Корпус"_s, u"2"_s, u"(2)"_s},
      {u"АБВГ.123456.001—01СБ"_s, u"АБВГ.123456.001—01СБ"_s, u"АБВГ.123456.001"_s, u"—01СБ"_s, u""_s, u""_s,
       u""_s, u"0"_s, u""_s},
      // A Latin C: a code the catalogue does not hold, and no default type.
      {u"АБВГ.123456.001CБ"_s, u"АБВГ.123456.001CБ"_s, u"АБВГ.123456.001"_s, u"CБ"_s, u""_s, u""_s, u""_s,
       u"0"_s, u""_s},
      {u"АБВГ.123456.001сб"_s, u"АБВГ.123456.001сб"_s, u"АБВГ.123456.001"_s, u"сб"_s, T, M, u""_s, u"0"_s,
       u""_s},
      // The Cyrillic З read as 3 in the lookup; the code keeps the letter as typed.
      {u"АБВГ.123456.001ЭЗ"_s, u"АБВГ.123456.001ЭЗ"_s, u"АБВГ.123456.001"_s, u"ЭЗ"_s,
       u"Схема электрическая принципиальная"_s, u"Схема электрическая\r\nпринципиальная"_s, u""_s, u"0"_s,
       u""_s},
      {u"АБВГ.123456.001ПЭ3 изм.2"_s, u"АБВГ.123456.001ПЭ3"_s, u"АБВГ.123456.001"_s, u"ПЭ3"_s,
       u"Перечень элементов"_s, u"Перечень элементов"_s, u"изм.2"_s, u"2"_s, u"(2)"_s},
      // Codes read in capitals: the letter З for the digit 3 also in small letters.
      {u"АБВГ.123456.001эз"_s, u"АБВГ.123456.001эз"_s, u"АБВГ.123456.001"_s, u"эз"_s,
       u"Схема электрическая принципиальная"_s, u"Схема электрическая\r\nпринципиальная"_s, u""_s, u"0"_s,
       u""_s},
      // Tabs and no-break spaces of a pasted table are blanks.
      {u"\tАБВГ.123456.001СБ\u00A0"_s, u"АБВГ.123456.001СБ"_s, u"АБВГ.123456.001"_s, u"СБ"_s, T, M, u""_s,
       u"0"_s, u""_s},
      {u"АБВГ.123456.001\tСБ\u00A0Корпус"_s, u"АБВГ.123456.001СБ"_s, u"АБВГ.123456.001"_s, u"СБ"_s, T, T,
       u"Корпус"_s, u"0"_s, u""_s},
      // Suffixes of approval and attestation sheets, also in small letters.
      {u"АБВГ.123456.001сб-лу"_s, u"АБВГ.123456.001сб-лу"_s, u"АБВГ.123456.001"_s, u"сб-лу"_s,
       T + u". Лист утверждения"_s, M + u".\r\nЛист утверждения"_s, u""_s, u"0"_s, u""_s},
      {u"АБВГ.123456.001СБ-ЛУ"_s, u"АБВГ.123456.001СБ-ЛУ"_s, u"АБВГ.123456.001"_s, u"СБ-ЛУ"_s,
       T + u". Лист утверждения"_s, M + u".\r\nЛист утверждения"_s, u""_s, u"0"_s, u""_s},
      {u"АБВГ.123456.001СБ-УЛ"_s, u"АБВГ.123456.001СБ-УЛ"_s, u"АБВГ.123456.001"_s, u"СБ-УЛ"_s,
       T + u". Удостоверяющий лист"_s, M + u".\r\nУдостоверяющий лист"_s, u""_s, u"0"_s, u""_s},
      {u"АБВГ.123456.001СБ-УД"_s, u"АБВГ.123456.001СБ-УД"_s, u"АБВГ.123456.001"_s, u"СБ-УД"_s,
       T + u". Удостоверяющий лист"_s, M + u".\r\nУдостоверяющий лист"_s, u""_s, u"0"_s, u""_s},
      {u"АБВГ.123456.001 СБ-ЛУ"_s, u"АБВГ.123456.001СБ-ЛУ"_s, u"АБВГ.123456.001"_s, u"СБ-ЛУ"_s,
       T + u". Лист утверждения"_s, T + u". Лист утверждения"_s, u""_s, u"0"_s, u""_s},
      // The code 1М after the serial number, with or without a blank and a change.
      {u"АБВГ.123456.001 1"_s + m, u"АБВГ.123456.0011"_s + m, u"АБВГ.123456.001"_s, u"1"_s + m, U, U, u""_s,
       u"0"_s, u""_s},
      {u"АБВГ.123456.0011"_s + m, u"АБВГ.123456.0011"_s + m, u"АБВГ.123456.001"_s, u"1"_s + m, U, U, u""_s,
       u"0"_s, u""_s},
      {u"АБВГ.123456.0011"_s + m + u"(2)"_s, u"АБВГ.123456.0011"_s + m, u"АБВГ.123456.001"_s, u"1"_s + m, U,
       U, u""_s, u"2"_s, u"(2)"_s},
      {u"АБВГ.123456.001 1"_s + m + u"(12)"_s, u"АБВГ.123456.0011"_s + m, u"АБВГ.123456.001"_s, u"1"_s + m, U,
       U, u""_s, u"12"_s, u"(12)"_s},
      {u"АБВГ.123456.001 1"_s + m + u"-УД"_s, u"АБВГ.123456.0011"_s + m + u"-УД"_s, u"АБВГ.123456.001"_s,
       u"1"_s + m + u"-УД"_s, U + u". Удостоверяющий лист"_s, U + u". Удостоверяющий лист"_s, u""_s, u"0"_s,
       u""_s},
      // A name that merely ends in digits and 1М keeps every character: no code is set apart.
      {u"АБВГ.123456.001 Кабель 21"_s + m, u"АБВГ.123456.001"_s, u"АБВГ.123456.001"_s, u""_s, spec, spec,
       u"Кабель 21"_s + m, u"0"_s, u""_s},
      {u"АБВГ.123456.001 Кабель 2 1"_s + m + u"(2)"_s, u"АБВГ.123456.001"_s, u"АБВГ.123456.001"_s, u""_s,
       spec, spec, u"Кабель 2 1"_s + m + u"(2)"_s, u"0"_s, u""_s},
      {u"АБВГ.123456.0011м"_s, u"АБВГ.123456.0011м"_s, u"АБВГ.123456.001"_s, u"1м"_s, U, U, u""_s, u"0"_s,
       u""_s},
      // A Latin M in "1M-УД" is made Cyrillic.
      {u"АБВГ.123456.001 1M-УД"_s, u"АБВГ.123456.0011"_s + m + u"-УД"_s, u"АБВГ.123456.001"_s,
       u"1"_s + m + u"-УД"_s, U + u". Удостоверяющий лист"_s, U + u". Удостоверяющий лист"_s, u""_s, u"0"_s,
       u""_s},
      // СБ 1М-УД is one code, whatever the catalogue holds.
      {u"АБВГ.123456.001СБ 1"_s + m + u"-УД"_s, u"АБВГ.123456.001СБ1"_s + m + u"-УД"_s, u"АБВГ.123456.001"_s,
       u"СБ1"_s + m + u"-УД"_s, u""_s, u""_s, u""_s, u"0"_s, u""_s},
      // "изм." forms.
      {u"АБВГ.123456.001 изм.3 Корпус"_s, u"АБВГ.123456.001"_s, u"АБВГ.123456.001"_s, u""_s, spec, spec,
       u"изм.3 Корпус"_s, u"3"_s, u"(3)"_s},
      {u"АБВГ.123456.001СБ ИЗМ.05"_s, u"АБВГ.123456.001СБ"_s, u"АБВГ.123456.001"_s, u"СБ"_s, T, M,
       u"ИЗМ.05"_s, u"5"_s, u"(5)"_s},
      {u"АБВГ.123456.001СБ изм."_s, u"АБВГ.123456.001СБ"_s, u"АБВГ.123456.001"_s, u"СБ"_s, T, M, u"изм."_s,
       u"0"_s, u""_s},
      // (n), (nn), (nnn) are changes; (1234) is not.
      {u"АБВГ.123456.001(2)"_s, u"АБВГ.123456.001"_s, u"АБВГ.123456.001"_s, u""_s, spec, spec, u""_s, u"2"_s,
       u"(2)"_s},
      {u"АБВГ.123456.001СБ(12)"_s, u"АБВГ.123456.001СБ"_s, u"АБВГ.123456.001"_s, u"СБ"_s, T, M, u""_s,
       u"12"_s, u"(12)"_s},
      {u"АБВГ.123456.001(123) Корпус"_s, u"АБВГ.123456.001"_s, u"АБВГ.123456.001"_s, u""_s, spec, spec,
       u"Корпус"_s, u"123"_s, u"(123)"_s},
      {u"АБВГ.123456.001(1234)"_s, u"АБВГ.123456.001"_s, u"АБВГ.123456.001"_s, u""_s, spec, spec, u"(1234)"_s,
       u"0"_s, u""_s},
      {u"АБВГ.123456.001 (1234)"_s, u"АБВГ.123456.001"_s, u"АБВГ.123456.001"_s, u""_s, spec, spec,
       u"(1234)"_s, u"0"_s, u""_s},
      // The code as a word of its own, with a change and with a name; runs of blanks are one.
      {u"АБВГ.123456.001 СБ(2)"_s, u"АБВГ.123456.001СБ"_s, u"АБВГ.123456.001"_s, u"СБ"_s, T, T, u""_s, u"2"_s,
       u"(2)"_s},
      {u"  АБВГ.123456.001   СБ   Корпус   сварной "_s, u"АБВГ.123456.001СБ"_s, u"АБВГ.123456.001"_s, u"СБ"_s,
       T, T, u"Корпус сварной"_s, u"0"_s, u""_s},
      // A dotted part after the code: the number of the album; further parts are dropped.
      {u"АБВГ.123456.001ОП.2"_s, u"АБВГ.123456.001ОП.2"_s, u"АБВГ.123456.001"_s, u"ОП.2"_s,
       u"Опись альбома № 2"_s, u"Опись альбома"_s, u""_s, u"0"_s, u""_s},
      {u"АБВГ.123456.001 ОП.2"_s, u"АБВГ.123456.001ОП.2"_s, u"АБВГ.123456.001"_s, u"ОП.2"_s,
       u"Опись альбома"_s, u"Опись альбома"_s, u""_s, u"0"_s, u""_s},
      // Texts that are no designations.
      {u"Корпус"_s, u""_s, u""_s, u""_s, u""_s, u""_s, u"Корпус"_s, u""_s, u""_s},
      {u"Корпус АБВГ.123456.001"_s, u""_s, u""_s, u""_s, u""_s, u""_s, u"Корпус"_s, u""_s, u""_s},
      {u"Болт М6 ГОСТ 7798-70"_s, u""_s, u""_s, u""_s, u""_s, u""_s, u"Болт"_s, u""_s, u""_s},
      {u"(2)"_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u"2"_s, u"2)"_s},
      {u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s},
      {u"   "_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s},
      // A first word without a point followed by a code: the word is taken as the product.
      {u"Изделие СБ"_s, u"ИзделиеСБ"_s, u"Изделие"_s, u"СБ"_s, T, T, u""_s, u"0"_s, u""_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    const Parsed p = parse(parser, c.text, u"как было"_s);
    EXPECT_EQ(p.result, c.result);
    EXPECT_EQ(p.prod, c.prod);
    EXPECT_EQ(p.code, c.code);
    EXPECT_EQ(p.one, c.one);
    EXPECT_EQ(p.multi, c.multi);
    EXPECT_EQ(p.naimen, c.naimen);
    EXPECT_EQ(p.izme, c.izme);
    EXPECT_EQ(p.izmRnd, c.izmRnd);
    if (c.result.isEmpty())
      EXPECT_EQ(p.withSpace, u"как было"_s) << "kept when no designation is found";
    else
      EXPECT_EQ(p.withSpace, vb::Trim(c.prod + u' ' + c.code));
  }
  EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u" | "_s).toStdString();
}

TEST_F(ObozParserTest, DesignationWithSpaceSeparatesTheCode) {
  EXPECT_EQ(parse(parser, u"АБВГ.123456.001 1"_s + cattest::kCyrM).withSpace,
            u"АБВГ.123456.001 1"_s + cattest::kCyrM);
  EXPECT_EQ(parse(parser, u"АБВГ.123456.001-01СБ(2) Корпус"_s).withSpace, u"АБВГ.123456.001-01 СБ"_s);
  EXPECT_EQ(parse(parser, u"АБВГ.123456.001"_s).withSpace, u"АБВГ.123456.001"_s);
}

TEST_F(ObozParserTest, OutputsAreClearedOnEntry) {
  Parsed p;
  p.prod = p.code = p.one = p.multi = p.naimen = p.izme = p.izmRnd = u"старое"_s;
  p.withSpace = u"старое"_s;
  p.docTypes = u"•Т•"_s;
  p.result = parser.ObozFromString(u" "_s, p.prod, p.code, p.one, p.multi, p.naimen, p.withSpace, p.izme,
                                   p.izmRnd, p.docTypes, true);
  EXPECT_EQ(p.result, u""_s);
  for (const QString* out : {&p.prod, &p.code, &p.one, &p.multi, &p.naimen, &p.izme, &p.izmRnd})
    EXPECT_EQ(*out, u""_s);
  EXPECT_EQ(p.withSpace, u"старое"_s);
  EXPECT_EQ(p.docTypes, u"•Т•"_s);
}

TEST_F(ObozParserTest, ListOfDocTypesGrowsWithEveryLookup) {
  // One lookup of the code in the serial number's part.
  EXPECT_EQ(parse(parser, u"АБВГ.123456.001СБ"_s).docTypes, u"•Сборочный чертеж•"_s);
  // The second word is looked up first and found wanting, then the code of the first word.
  EXPECT_EQ(parse(parser, u"АБВГ.123456.001СБ Корпус"_s).docTypes, u"••Сборочный чертеж•"_s);
  EXPECT_EQ(parse(parser, u"АБВГ.123456.001"_s).docTypes, u""_s) << "no code, no lookup";
  // Both types of a shared code are listed; the last one gives the type.
  const Parsed shared = parse(parser, u"АБВГ.123456.001Д1"_s);
  EXPECT_EQ(shared.docTypes, u"•Документ прочий•Расчеты•"_s);
  EXPECT_EQ(shared.one, u"Расчеты"_s);
}

TEST_F(ObozParserTest, AnUnclosedBracketBeforeTheChangeGivesNoChangeAndNoMessage) {
  // The bracket after the code is opened twice: the piece up to the second one holds no ")".
  const Parsed p = parse(parser, u"АБВГ.123456.001СБ((2)"_s);
  EXPECT_EQ(p.result, u"АБВГ.123456.001СБ"_s);
  EXPECT_EQ(p.code, u"СБ"_s);
  EXPECT_EQ(p.one, u"Сборочный чертеж"_s);
  EXPECT_EQ(p.izme, u"0"_s);
  EXPECT_EQ(p.izmRnd, u""_s);
  EXPECT_EQ(p.naimen, u"((2)"_s);
  const Parsed q = parse(parser, u"АБВГ(1.123(2)"_s);
  EXPECT_EQ(q.izme, u""_s);
  EXPECT_EQ(q.result, u""_s);
  EXPECT_EQ(q.naimen, u"АБВГ"_s);
  EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u" | "_s).toStdString();
}

TEST_F(ObozParserTest, RecognisesCodes) {
  struct Case {
    QString text;
    bool found;
    QString code, one, multi;
  } cases[] = {
      {u"СБ"_s, true, u"СБ"_s, u"Сборочный чертеж"_s, u"Сборочный\r\nчертеж"_s},
      {u"сБ"_s, true, u"сБ"_s, u"Сборочный чертеж"_s, u"Сборочный\r\nчертеж"_s},
      {u"ПЭЗ"_s, true, u"ПЭЗ"_s, u"Перечень элементов"_s, u"Перечень элементов"_s},
      {u"ОП.2"_s, true, u"ОП"_s, u"Опись альбома"_s, u"Опись альбома"_s},
      {u"ПЗ/1"_s, true, u"ПЗ"_s, u"Пояснительная записка"_s, u"Пояснительная записка"_s},
      {u"ТУ-ЛУ"_s, true, u"ТУ-ЛУ"_s, u"Технические условия. Лист утверждения"_s,
       u"Технические условия.\r\nЛист утверждения"_s},
      // The tests run in turn on what the one before left; the last match gives the suffix.
      {u"СБ-УЛ-ЛУ"_s, true, u"СБ-УЛ"_s, u"Сборочный чертеж. Удостоверяющий лист"_s,
       u"Сборочный\r\nчертеж.\r\nУдостоверяющий лист"_s},
      {u"-ЛУ"_s, false, u""_s, u""_s, u""_s},
      {u"CБ"_s, false, u""_s, u""_s, u""_s},
      {u"1M"_s, false, u""_s, u""_s, u""_s},
      {u""_s, false, u""_s, u""_s, u""_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    QString code = u"x"_s, one = u"x"_s, multi = u"x"_s, list;
    EXPECT_EQ(parser.ThisDocCode(c.text, code, one, multi, list, false), c.found);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(one, c.one);
    EXPECT_EQ(multi, c.multi);
    EXPECT_EQ(list, c.found ? u"•"_s + c.one + u"•"_s : u"•"_s);
  }
}

TEST(ObozParserWithoutCatalogue, FindsNoCodeAndShowsNothing) {
  dbtest::RecordedMessages messages;
  const CacheTable empty(database::tdoc::kColumns, 0);
  const CacheTable unsized;
  for (const CacheTable* catalogue : {static_cast<const CacheTable*>(nullptr), &empty, &unsized}) {
    const database::ObozParser parser(catalogue);
    const Parsed coded = parse(parser, u"АБВГ.123456.001СБ(2) Корпус"_s);
    EXPECT_EQ(coded.result, u"АБВГ.123456.001СБ"_s);
    EXPECT_EQ(coded.code, u"СБ"_s);
    EXPECT_EQ(coded.one, u""_s);
    EXPECT_EQ(coded.naimen, u"Корпус"_s);
    EXPECT_EQ(coded.izmRnd, u"(2)"_s);
    const Parsed plain = parse(parser, u"АБВГ.741234.005"_s);
    EXPECT_EQ(plain.one, u"Чертеж детали"_s);
    const Parsed word = parse(parser, u"АБВГ.123456.001 СБ"_s);
    EXPECT_EQ(word.result, u"АБВГ.123456.001"_s) << "the second word is no known code: it is the name";
    EXPECT_EQ(word.naimen, u"СБ"_s);
    EXPECT_EQ(word.one, u"Спецификация"_s);
  }
  EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u" | "_s).toStdString();
}

}  // namespace
