// The notes block: its heading chosen by the numbering of the lines, found only at a notes
// heading (never in a line that merely mentions a note), written as text two rows below the
// content, read back, replaced and removed; the workbook's events ignored meanwhile and heeded
// again also after a failure.

#include "frame/RunObjects.h"
#include "platform/spreadsheet/Events.h"
#include "specification/NotesBlock.h"
#include "specification/tests/ContentsFixture.h"

using namespace Qt::StringLiterals;
using namespace spec_test;

namespace {

class NotesBlock : public ContentsFixture {
 protected:
  void TearDown() override {
    frame::gEventsOff = false;
    ContentsFixture::TearDown();
  }
};

TEST(NotesHeading, SingleOrNumbered) {
  struct Case {
    QStringList lines;
    QString heading;
  } cases[] = {
      {{u"Размеры для справок"_s}, Spec::kSingleNoteHeading},
      {{u"1. Первое"_s, u"2) Второе"_s}, Spec::kSingleNoteHeading},
      {{u"10. Первое"_s, u"2. Второе"_s}, Spec::kSingleNoteHeading},
      {{QString()}, Spec::kSingleNoteHeading},
      {{u"1. Первое"_s, u"2. Второе"_s}, Spec::kNumberedNotesHeading},
      {{u"1 Первое"_s, u"2 Второе"_s}, Spec::kNumberedNotesHeading},
      {{u"1) Первое"_s, u"2) Второе"_s}, Spec::kNumberedNotesHeading},
      {{u"* Первое"_s, u"** Второе"_s}, Spec::kNumberedNotesHeading},
      {{u"1. Первое"_s, u"продолжение"_s, u"2. Второе"_s}, Spec::kNumberedNotesHeading},
      {{u"1. Первое"_s, u"3. Третье"_s}, Spec::kSingleNoteHeading},
  };
  EXPECT_EQ(Spec::kSingleNoteHeading, u"П р и м е ч а н и е \u2014 "_s);
  EXPECT_EQ(Spec::kNumberedNotesHeading, u"П р и м е ч а н и я."_s);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.join(u" / "_s).toStdString());
    EXPECT_EQ(Spec::NotesHeading(c.lines), c.heading);
  }
}

TEST_F(NotesBlock, WrittenAsTextBelowTheContentAndRemoved) {
  std::optional<xl::Worksheet> sheet;  // the picker's worksheet
  const xl::Worksheet ws = Document(kSpecA);
  Lay(ws, 10,
      {H(u"Детали"_s), E(), R({}, u"Размеры — см. Примечание"_s, u"Вал"_s, u"1"_s),
       R({}, u"АБВГ.741234.006"_s, u"Втулка"_s, u"2"_s), R({}, u"АБВГ.741234.007"_s, u"Ось"_s, u"1"_s), E(),
       E(), E(), E(), E(), R({}, {}, u"Конец"_s)});
  ASSERT_EQ(ws.usedRange().rowsCount(), 20);
  const Lines content = Rows(ws, 2, 20);
  sheet = ws;
  EXPECT_FALSE(modWorkWithExcel::FindNotesRow(sheet).has_value());
  EXPECT_EQ(modWorkWithExcel::ReadNotes(sheet), QStringList{QString()});

  const double size = ws.range(u"D22"_s).font().size();
  QList<bool> eventsOff;
  const int token = book.subscribe([&](const xl::SheetEvent& e) {
    if (e.kind == xl::SheetEventKind::Change) eventsOff << frame::gEventsOff;
  });
  const QStringList lines{Spec::kSingleNoteHeading + u"Размеры для справок"_s, u"Покрытие Хим.Окс."_s,
                          u"3,5"_s};
  EXPECT_TRUE(modWorkWithExcel::ReplaceNotes(sheet, lines));
  EXPECT_FALSE(frame::gEventsOff);
  EXPECT_FALSE(eventsOff.isEmpty());
  EXPECT_FALSE(eventsOff.contains(false));

  EXPECT_EQ(Rows(ws, 2, 20), content);
  for (int r = 22; r <= 24; ++r) {
    SCOPED_TRACE(r);
    const xl::Range line = ws.cells(r, 4);
    EXPECT_EQ(line.text(), lines.at(r - 22));
    EXPECT_EQ(line.mergeArea().address(false, false), u"D%1:E%1"_s.arg(r));
    EXPECT_EQ(line.font().size(), size - 2);
    EXPECT_EQ(ws.cells(r, 5).font().size(), size - 2);
  }
  EXPECT_TRUE(ws.range(u"D24"_s).value().isText());
  EXPECT_TRUE(ws.cells(25, 4).text()->isEmpty());
  EXPECT_EQ(modWorkWithExcel::FindNotesRow(sheet)->address(false, false), u"D22"_s);
  EXPECT_EQ(modWorkWithExcel::ReadNotes(sheet), lines);

  // Replaced: the old block goes, the new one takes its place.
  const QStringList numbered{Spec::kNumberedNotesHeading, u"1. =СУММ(A1)"_s, u"2. 0012"_s};
  EXPECT_TRUE(modWorkWithExcel::ReplaceNotes(sheet, numbered));
  EXPECT_EQ(modWorkWithExcel::ReadNotes(sheet), numbered);
  EXPECT_EQ(ws.usedRange().rowsCount(), 24);

  EXPECT_FALSE(modWorkWithExcel::ReplaceNotes(sheet, {QString()}));
  EXPECT_EQ(modWorkWithExcel::ReadNotes(sheet), QStringList{QString()});
  EXPECT_EQ(Rows(ws, 2, 20), content);
  EXPECT_TRUE(ws.cells(22, 4).text()->isEmpty());
  EXPECT_FALSE(frame::gEventsOff);
  book.unsubscribe(token);
  EXPECT_TRUE(messages->shown().isEmpty());
}

TEST_F(NotesBlock, AListOfElementsKeepsItsLinesInTheNameColumn) {
  std::optional<xl::Worksheet> sheet;  // the picker's worksheet
  const xl::Worksheet ws = Document(kListWithoutZone);
  Lay(ws, 2, {R({}, {}, u"Резистор АБВГ.434110.005"_s, u"1"_s)});
  sheet = ws;
  const QStringList lines{Spec::kSingleNoteHeading + u"Допускается замена"_s, u"12"_s};
  EXPECT_TRUE(modWorkWithExcel::ReplaceNotes(sheet, lines));
  EXPECT_EQ(ws.cells(4, 2).text(), lines.at(0));
  EXPECT_EQ(ws.cells(5, 2).text(), lines.at(1));
  EXPECT_TRUE(ws.cells(5, 2).value().isText());
  EXPECT_EQ(ws.cells(4, 2).mergeCells(), false);
  EXPECT_EQ(modWorkWithExcel::ReadNotes(sheet), lines);
}

TEST_F(NotesBlock, NothingWithoutASheetOrAColumn) {
  std::optional<xl::Worksheet> sheet;  // the picker's worksheet
  EXPECT_FALSE(modWorkWithExcel::FindNotesRow(sheet).has_value());
  EXPECT_EQ(modWorkWithExcel::ReadNotes(sheet), QStringList{QString()});
  EXPECT_FALSE(modWorkWithExcel::ReplaceNotes(sheet, {u"Примечание"_s}));
  const xl::Worksheet plain = book.sheets(1);
  plain.cells(1, 1).setValueLiteral(u"заметки"_s);
  sheet = plain;
  EXPECT_FALSE(modWorkWithExcel::ReplaceNotes(sheet, {Spec::kSingleNoteHeading + u"текст"_s}));
  EXPECT_EQ(plain.usedRange().address(false, false), u"A1"_s);
  EXPECT_FALSE(frame::gEventsOff);
}

TEST_F(NotesBlock, AFailureLeavesTheEventsHeeded) {
  std::optional<xl::Worksheet> sheet;  // the picker's worksheet
  const xl::Worksheet ws = Document(kSpecA);
  Lay(ws, 2, {H(u"Детали"_s)});
  // The content reaches the sheet's last rows: the block has no room below it.
  ws.cells(xl::kMaxRows - 1, 1).setValueLiteral(u"x"_s);
  sheet = ws;
  EXPECT_ANY_THROW(modWorkWithExcel::ReplaceNotes(sheet, {Spec::kSingleNoteHeading + u"текст"_s}));
  EXPECT_FALSE(frame::gEventsOff);
}

}  // namespace
