// The database picker's catalogue records and group moves without widgets: the name box's
// buttons, colour and tool tip, the line-break edit of "Документация", the move per section and
// group.

#include <gtest/gtest.h>

#include "windows/picker/PickerRecords.h"

namespace {

using namespace Qt::StringLiterals;
using picker::MoveKind;

// The count is the number of CRLF-separated lines, so "а\r\nб" is 2, while an empty text gets an
// empty tip rather than a count of one. The rows sit where the Russian noun changes form: 1, then
// 2 and 4, then 5. Eleven is there because it ends in 1 yet takes "строк", so a rule that looks at
// the last digit alone fails on it.
TEST(PickerRecords, LinesToolTipTakesTheNounFormOfItsCount) {
  const struct {
    const char* text;
    const char* tip;
  } cases[] = {{"", ""},
               {"Болт", "1 строка"},
               {"а\r\nб", "2 строки"},
               {"а\r\nб\r\nв\r\nг", "4 строки"},
               {"а\r\nб\r\nв\r\nг\r\nд", "5 строк"},
               {"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11", "11 строк"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(picker::LinesToolTip(QString::fromUtf8(c.text)), QString::fromUtf8(c.tip));
  }
}

// Each row feeds one state of the box to NameBoxFor and compares the buttons, colour and cleaned
// text it returns. For a picked record the outcome turns on whether the cleaned text still equals
// the stored name: equal offers deletion, different offers change and addition.
TEST(PickerRecords, TheNameBoxOffersDeletionForTheStoredNameAndChangeAndAdditionForAnother) {
  const QString stored = u"Реле\r\nРЭС-49"_s;
  const struct {
    const char* name;
    const char* section;
    QString text;
    // The user's right affects only the buttons: "a letter typed" and "another user" differ in
    // admin alone, and both expect the same text and the blue colour.
    bool picked, admin;
    // An empty box gives no state at all when an entry is picked, but an onlyAdd state when none
    // is. onlyAdd marks that state and does not promise the button: add stays false for a blank
    // text or for another user.
    bool none, onlyAdd;  // the handler returns / only addition
    // The text after cleaning, which is what gets compared with the stored name. "Реле \r\n
    // РЭС-49" loses the blanks beside its break, becomes the stored name again and so is not blue;
    // a break alone falls back to the stored name.
    const char* edited;
    bool blue, change, add, remove;
  } cases[] = {
      {"stored name", "Прочие изделия", stored, true, true, false, false, "Реле\r\nРЭС-49", false, false,
       false, true},
      {"a letter typed", "Прочие изделия", stored + u'x', true, true, false, false, "Реле\r\nРЭС-49x", true,
       true, true, false},
      {"blanks around a break", "Прочие изделия", u"Реле \r\n РЭС-49"_s, true, true, false, false,
       "Реле\r\nРЭС-49", false, false, false, true},
      {"another user", "Прочие изделия", stored + u'x', true, false, false, false, "Реле\r\nРЭС-49x", true,
       false, false, false},
      {"empty box", "Прочие изделия", QString(), true, true, true, false, "", false, false, false, false},
      {"break alone: the stored name", "Материалы", u"\r\n"_s, true, true, false, false, "Реле\r\nРЭС-49",
       false, false, false, true},
      {"nothing picked", "Прочие изделия", u"Новое"_s, false, true, false, true, "", false, false, true,
       false},
      {"nothing picked, another user", "Прочие изделия", u"Новое"_s, false, false, false, true, "", false,
       false, false, false},
      // An emptied list: no record shown, nothing to offer.
      {"nothing picked, empty box", "Прочие изделия", QString(), false, true, false, true, "", false, false,
       false, false},
      {"nothing picked, blanks and a break", "Материалы", u" \r\n "_s, false, true, false, true, "", false,
       false, false, false},
      {"documents keep their buttons", "Документация", stored + u'x', true, true, true, false, "", false,
       false, false, false},
      {"designations", "Детали", stored + u'x', true, true, false, false, "Реле\r\nРЭС-49x", true, true, true,
       false},
      {"a section of no catalogue", "Примечание", u"Текст"_s, true, true, false, false, "Текст", true, true,
       true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<picker::NameBoxState> s =
        picker::NameBoxFor({QString::fromUtf8(c.section), c.text, stored, c.picked, c.admin});
    // A fatal check, since the lines below dereference the optional; a mismatch ends the test, and
    // the remaining rows are not run.
    ASSERT_EQ(!s, c.none);
    if (!s) continue;
    EXPECT_EQ(s->onlyAdd, c.onlyAdd);
    EXPECT_EQ(s->add, c.add);
    EXPECT_EQ(s->change, c.change);
    EXPECT_EQ(s->remove, c.remove);
    // With no entry picked, text and colour are not compared, so the "" and false in those rows
    // are only fillers.
    if (c.onlyAdd) continue;
    EXPECT_EQ(s->text, QString::fromUtf8(c.edited));
    EXPECT_EQ(s->blue, c.blue);
  }
  EXPECT_TRUE(picker::IsBlankName(u" \r\n "_s));
  EXPECT_FALSE(picker::IsBlankName(u" а "_s));
}

// Keys: 8 Backspace, 13 Enter, 46 Delete, 37 left arrow, 65 a letter. The caret counts a break as
// two characters; the text is the box's after the key, as the edit box left it.
TEST(PickerRecords, TheNameOfADocumentTypeTakesOnlyMovesOfItsLineBreaks) {
  // Offsets for the carets below: "Схема" fills 0 to 4, its blank is 5, the break takes 19 and 20,
  // and the second line starts at 21.
  const QString stored = u"Схема электрическая\r\nпринципиальная"_s;
  const struct {
    const char* name;
    QString text;
    // Where the caret stands after the key has acted. Enter typed after "Схема " leaves it at 8:
    // five letters, the blank and two for the break.
    int caret, key;
    bool ignored;
    QString result;
    // The caret moves with the correction. Dropping the blank before a new break takes 8 to 7;
    // undoing a break inside a word takes 5 to 3; the blank put in when Backspace joins two lines
    // takes 19 to 20, while Delete stays at 19.
    int resultCaret;
    // True where a break was really moved, false where the edit was undone and the stored text
    // came back.
    bool mask;
  } cases[] = {
      {"Enter between two words", u"Схема \r\nэлектрическая\r\nпринципиальная"_s, 8, 13, false,
       u"Схема\r\nэлектрическая\r\nпринципиальная"_s, 7, true},
      {"Enter before a blank", u"Схема\r\n электрическая\r\nпринципиальная"_s, 7, 13, false,
       u"Схема\r\nэлектрическая\r\nпринципиальная"_s, 7, true},
      {"Enter inside a word", u"Схе\r\nма электрическая\r\nпринципиальная"_s, 5, 13, false, stored, 3, false},
      {"Backspace at the start of a line", u"Схема электрическаяпринципиальная"_s, 19, 8, false,
       u"Схема электрическая принципиальная"_s, 20, true},
      {"Delete at the end of a line", u"Схема электрическаяпринципиальная"_s, 19, 46, false,
       u"Схема электрическая принципиальная"_s, 19, true},
      {"Backspace removing a letter", u"Схема электрическая\r\nринципиальная"_s, 21, 8, false, stored, 22,
       false},
      {"a typed letter", u"Схемаа электрическая\r\nпринципиальная"_s, 6, 65, false, stored, 6, false},
      {"an arrow", u"Схемаа"_s, 6, 37, true, QString(), 0, false},
      {"the stored text unchanged", stored, 3, 65, true, QString(), 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<picker::BreakEdit> e = picker::BreakEditFor(c.text, stored, c.caret, c.key);
    // There are two ways to be ignored: an arrow key, even though the text differs from the stored
    // one, and a text equal to the stored one, even though the key is a letter.
    ASSERT_EQ(!e, c.ignored);
    if (!e) continue;
    EXPECT_EQ(e->text, c.result);
    EXPECT_EQ(e->caret, c.resultCaret);
    EXPECT_EQ(e->recordMask, c.mask);
  }
  // Without a stored name there is nothing to restore, so a changed text and a letter key still
  // give no edit.
  EXPECT_FALSE(picker::BreakEditFor(u"x"_s, QString(), 1, 65));
}

// The section tells which table the record is in now, and the chosen group tells where it goes.
// "Системы" therefore means a change of table for a material but only a change of group for an
// other item.
TEST(PickerRecords, AMoveByItsSectionAndTheChosenGroup) {
  const struct {
    const char* section;
    const char* chosen;
    MoveKind kind;
    // Empty for the two "Другие ..." choices, which stand for records without a group, as well as
    // for "Стандартные изделия" and for no move.
    const char* group;
  } cases[] = {
      {"Материалы", "Стандартные изделия", MoveKind::MateToPrch, ""},
      {"Материалы", "Металлы черные", MoveKind::MateGroup, "Металлы черные"},
      {"Материалы", "Другие материалы", MoveKind::MateGroup, ""},
      {"Материалы", "Системы", MoveKind::MateToPrchGroup, "Системы"},
      {"Материалы", "Другие прочие изделия", MoveKind::MateToPrchGroup, ""},
      {"Прочие изделия", "Стандартные изделия", MoveKind::None, ""},
      {"Стандартные изделия", "Стандартные изделия", MoveKind::None, ""},
      {"Прочие изделия", "Металлы черные", MoveKind::PrchToMate, "Металлы черные"},
      {"Стандартные изделия", "Другие материалы", MoveKind::PrchToMate, ""},
      {"Прочие изделия", "Системы", MoveKind::PrchGroup, "Системы"},
      {"Стандартные изделия", "Другие прочие изделия", MoveKind::PrchGroup, ""},
      {"Детали", "Системы", MoveKind::None, ""},
      {"Документация", "Металлы черные", MoveKind::None, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.section) + " / " + c.chosen);
    const picker::MoveDecision m = picker::MoveFor(QString::fromUtf8(c.section), QString::fromUtf8(c.chosen));
    EXPECT_EQ(m.kind, c.kind);
    EXPECT_EQ(m.group, QString::fromUtf8(c.group));
  }
}

// Several sections can share a table and still differ: "Стандартные изделия" and "Прочие изделия"
// both use PRCHS, but only the latter has a group field. The lower-case "материалы" finds no
// catalogue, so section names must match in case.
TEST(PickerRecords, EachSectionWritesItsOwnCatalogue) {
  const struct {
    const char* section;
    picker::RecordKind kind;
    const char* table;
    const char* group;
    // Not derivable from kind or table: the two Designations rows agree in both and differ here.
    bool listShowsChange;
  } cases[] = {{"Документация", picker::RecordKind::DocTypes, "", "", false},
               {"Сборочные единицы", picker::RecordKind::Designations, "NAIMS", "", true},
               {"Программные изделия и базы данных", picker::RecordKind::Designations, "NAIMS", "", false},
               {"Стандартные изделия", picker::RecordKind::Items, "PRCHS", "", true},
               {"Прочие изделия", picker::RecordKind::Items, "PRCHS", "PRCHGR", true},
               {"Материалы", picker::RecordKind::Items, "MATES", "MATEGR", true},
               {"материалы", picker::RecordKind::None, "", "", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.section);
    const picker::SectionCatalogue& s = picker::CatalogueOf(QString::fromUtf8(c.section));
    EXPECT_EQ(s.kind, c.kind);
    // QString compares null and empty as equal, so a catalogue without a table passes with either.
    EXPECT_EQ(s.table, QString::fromUtf8(c.table));
    EXPECT_EQ(s.groupField, QString::fromUtf8(c.group));
    EXPECT_EQ(s.listShowsChange, c.listShowsChange);
  }
}

}  // namespace
