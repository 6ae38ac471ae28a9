// The undo history of a workbook's user edits: every kind of edit goes back and comes again
// exactly (values, formulas, formats, heights, merges, links, names, formulas of other sheets),
// the event handlers' answers go with their edit, Change is raised on the way, and a change made
// outside an edit ends the history. Also the move of cut cells, which references follow.

#include <algorithm>
#include <functional>
#include <utility>

#include "platform/spreadsheet/SheetRedraw.h"
#include "platform/spreadsheet/store/WorkbookStore.h"
#include "platform/tests/spreadsheet/UndoFixture.h"

using namespace xl;
using namespace Qt::StringLiterals;
using xltest::Book;
using xltest::setBlock;

namespace {

using xltest::Changes;
using xltest::Held;
using xltest::Project;

}  // namespace

TEST(Undo, EveryKindOfEditGoesBackAndComesAgain) {
  Project p;
  const UndoHistory history(p.book);
  Changes changes(p.book);
  struct Step {
    const char* label;
    std::function<void()> edit;
    QStringList changed;
  };
  platform::Array2D<Value> pasted(6, 2);
  for (int r = 1; r <= 6; ++r) {
    pasted(r, 1) = Value(double(20 + r));
    pasted(r, 2) = Value(u"Строка\n%1"_s.arg(r));
  }
  const std::vector<Step> steps = {
      {"ввод", [&] { p.doc.range(u"B2"_s).setValue(Value(u"Болт М6"_s)); }, {u"Документ!B2"_s}},
      {"вставку", [&] { p.doc.range(u"A14:B19"_s).setValues(pasted); }, {u"Документ!A14:B19"_s}},
      {"удаление строк", [&] { p.doc.rows(u"6:8"_s).deleteCells(); }, {u"Документ!6:8"_s}},
      {"вставку строк", [&] { p.doc.rows(u"3:4"_s).insert(); }, {u"Документ!3:4"_s}},
      {"перемещение",
       [&] { p.doc.range(u"B10:C12"_s).cut(p.doc.range(u"F20"_s)); },
       {u"Документ!B10:C12"_s, u"Документ!F20:G22"_s}},
      {"удаление столбцов", [&] { p.doc.columns(u"B"_s).deleteCells(); }, {u"Документ!B:B"_s}},
  };
  std::vector<std::string> states{Held(p.book)};
  for (const Step& s : steps) {
    UserEdit edit(p.book, QString::fromUtf8(s.label));
    s.edit();
    changes.take();
    states.push_back(Held(p.book));
  }
  ASSERT_NE(states.front(), states.back());
  // The deletion made references #REF!; undoing it must bring them back.
  for (size_t i = steps.size(); i-- > 0;) {
    SCOPED_TRACE(steps[i].label);
    EXPECT_EQ(history.undoLabel(), QString::fromUtf8(steps[i].label));
    const std::optional<Range> cells = history.undo();
    ASSERT_TRUE(cells);
    EXPECT_EQ(Held(p.book), states[i]);
    EXPECT_EQ(changes.take(), steps[i].changed);
  }
  EXPECT_FALSE(history.canUndo());
  EXPECT_EQ(p.totals.range(u"A1"_s).formula(), u"=Документ!A8"_s);
  EXPECT_EQ(p.book.names().item(u"Итог"_s).refersTo(), u"=Документ!$A$7:$A$9"_s);
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(steps[i].label);
    EXPECT_EQ(history.redoLabel(), QString::fromUtf8(steps[i].label));
    ASSERT_TRUE(history.redo());
    EXPECT_EQ(Held(p.book), states[i + 1]);
    EXPECT_EQ(changes.take(), steps[i].changed);
  }
  EXPECT_FALSE(history.canRedo());
  // And back once more: a redone step undoes as the edit did.
  while (history.undo()) {
  }
  EXPECT_EQ(Held(p.book), states.front());
}

TEST(Undo, TheHandlersAnswerGoesWithItsEdit) {
  Book b;
  // A handler that formats what the user typed, as the program's event sink does.
  const int token = b.book.subscribe([&](const SheetEvent& e) {
    if (e.kind != SheetEventKind::Change) return;
    const Range cell = e.target->cells(1, 1);
    if (cell.value() != Value(u"детали"_s)) return;
    cell.setHorizontalAlignment(XlHAlign::Center);
    cell.font().setUnderline(XlUnderlineStyle::Single);
    cell.setValueLiteral(u"Детали"_s);
  });
  const std::string before = Held(b.book);
  {
    UserEdit edit(b.book, u"ввод"_s);
    b.sheet.range(u"E5"_s).setValue(Value(u"детали"_s));
  }
  const std::string typed = Held(b.book);
  EXPECT_EQ(b.sheet.range(u"E5"_s).value(), Value(u"Детали"_s));
  const UndoHistory history(b.book);
  ASSERT_TRUE(history.undo());
  EXPECT_EQ(Held(b.book), before);
  EXPECT_EQ(b.sheet.range(u"E5"_s).font().underline(), XlUnderlineStyle::None);
  ASSERT_TRUE(history.redo());
  EXPECT_EQ(Held(b.book), typed);
  b.book.unsubscribe(token);
}

TEST(Undo, AChangeOutsideAnEditEndsTheHistory) {
  struct Case {
    const char* name;
    std::function<void(Book&)> change;
  } cases[] = {
      {"a program writes a cell", [](Book& b) { b.sheet.range(u"D9"_s).setValue(Value(1.0)); }},
      {"a program formats a cell", [](Book& b) { b.sheet.range(u"D9"_s).font().setBold(true); }},
      {"a program adds a sheet", [](Book& b) { b.addSheet(u"Новый"_s); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Book b;
    const UndoHistory history(b.book);
    EXPECT_FALSE(history.endedByCommand());
    {
      UserEdit edit(b.book, u"ввод"_s);
      b.sheet.range(u"A1"_s).setValue(Value(u"набрано"_s));
    }
    EXPECT_EQ(history.undoLabel(), u"ввод"_s);
    c.change(b);
    EXPECT_FALSE(history.canUndo());
    EXPECT_TRUE(history.endedByCommand());
    const std::string after = Held(b.book);
    EXPECT_FALSE(history.undo());
    EXPECT_EQ(Held(b.book), after);
  }
  // A change an edit cannot keep ends the history with the edit.
  Book b;
  {
    UserEdit edit(b.book, u"ввод"_s);
    b.sheet.range(u"A1"_s).setValue(Value(1.0));
    b.addSheet(u"Новый"_s);
  }
  EXPECT_FALSE(UndoHistory(b.book).canUndo());
}

TEST(Undo, KeepsTheLastHundredEditsAndANewEditDropsWhatWasUndone) {
  Book b;
  const UndoHistory history(b.book);
  for (int i = 1; i <= 105; ++i) {
    UserEdit edit(b.book, u"ввод"_s);
    b.sheet.range(u"A1"_s).setValue(Value(double(i)));
  }
  int undone = 0;
  while (history.undo()) ++undone;
  EXPECT_EQ(undone, 100);
  EXPECT_EQ(b.sheet.range(u"A1"_s).value(), Value(5.0));
  ASSERT_TRUE(history.redo());
  {
    UserEdit edit(b.book, u"очистку"_s);
    b.sheet.range(u"A1"_s).clearContents();
  }
  EXPECT_FALSE(history.canRedo());
  EXPECT_EQ(history.undoLabel(), u"очистку"_s);
}

TEST(Undo, MovedCellsTakeTheReferencesToThemAlong) {
  Book b;
  Worksheet other = b.addSheet(u"Другой"_s);
  setBlock(b.sheet, "A1", {{1, "=A1*10", "=B1+1"}, {2, "=A2*10"}, {"=B1", "=$A$2"}});
  setBlock(other, "A1", {{"=Лист1!B1", "=SUM(Лист1!A1:A2)", "=Лист1!E5"}});
  b.sheet.range(u"E5"_s).setValue(Value(7.0));
  b.book.names().add(u"Блок"_s, u"=Лист1!$A$1:$B$2"_s, true);
  const std::string before = Held(b.book);
  {
    UserEdit edit(b.book, u"перемещение"_s);
    b.sheet.range(u"A1:B2"_s).cut(b.sheet.range(u"D4"_s));  // D4:E5 covers E5
  }
  struct Case {
    const char* cell;
    const char* formula;
  } cases[] = {
      {"Лист1!E4", "=D4*10"},      // moved with the cell it refers to
      {"Лист1!E5", "=D5*10"},      // pasted over E5
      {"Лист1!C1", "=E4+1"},       // refers to a moved cell
      {"Лист1!A3", "=E4"},         //
      {"Лист1!B3", "=$D$5"},       // absolute too
      {"Другой!A1", "=Лист1!E4"},  // from another sheet
      {"Другой!B1", "=SUM(Лист1!D4:D5)"},
      {"Другой!C1", "=Лист1!#REF!"},  // the cell pasted over is gone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    const QString address = QString::fromUtf8(c.cell);
    const Worksheet s = b.book.sheets(address.section(u'!', 0, 0));
    EXPECT_EQ(s.range(address.section(u'!', 1)).formula(), QString::fromUtf8(c.formula));
  }
  EXPECT_EQ(b.sheet.range(u"C1"_s).value(), Value(11.0));
  EXPECT_EQ(b.sheet.range(u"A1"_s).value(), Value());
  EXPECT_EQ(b.book.names().item(u"Блок"_s).refersTo(), u"=Лист1!$D$4:$E$5"_s);
  ASSERT_TRUE(UndoHistory(b.book).undo());
  EXPECT_EQ(Held(b.book), before);
}

TEST(Undo, ZoomAndScrollingLeaveAWorkbookSaved) {
  Book b;
  b.book.setSaved(true);
  b.sheet.view().setZoom(85);
  b.sheet.view().setScrollRow(40);
  b.sheet.view().setScrollColumn(3);
  EXPECT_TRUE(b.book.saved());
  EXPECT_EQ(b.sheet.view().zoom(), 85);
  b.sheet.view().setDisplayGridlines(false);
  EXPECT_FALSE(b.book.saved());
}

// A write of what the cells hold already (the same value, formula, format, border, link,
// character font or row height), by the user in an edit or by a command outside one, is no
// change: the workbook stays saved and no undo step is kept. A write that differs is a change.
TEST(Undo, AWriteOfWhatTheCellsHoldIsNoChange) {
  Project p;
  const Worksheet doc = p.doc;
  struct Write {
    const char* label;
    std::function<void()> write;
    bool changes = false;
  };
  const std::vector<Write> writes = {
      {"a text", [&] { doc.range(u"C2"_s).setValue(Value(u"Деталь 2"_s)); }},
      {"a number", [&] { doc.range(u"A2"_s).setValue(Value(1.0)); }},
      {"a formula", [&] { doc.range(u"E5"_s).setValue(Value(u"=A7*2"_s)); }},
      {"a number format", [&] { doc.range(u"A2:A12"_s).setNumberFormat(u"General"_s); }},
      {"bold", [&] { doc.range(u"A1:D1"_s).font().setBold(true); }},
      {"not bold, whole columns", [&] { doc.columns(u"F:G"_s).font().setBold(false); }},
      {"not bold, whole rows", [&] { doc.rows(u"20:21"_s).font().setBold(false); }},
      {"borders", [&] { doc.range(u"A1:D12"_s).borders().setLineStyle(XlLineStyle::Continuous); }},
      {"the bottom edge", [&] { doc.range(u"A12:D12"_s).borders(XlBordersIndex::EdgeBottom).setLineStyle(XlLineStyle::Continuous); }},
      {"a link", [&] { doc.hyperlinks().add(doc.range(u"B3"_s), QString(), u"'Итоги'!A1"_s, QString(), QString()); }},
      {"a character font", [&] { doc.range(u"C4"_s).characters(1, 6).font().setItalic(true); }},
      {"row heights", [&] { doc.rows(u"2:12"_s).setRowHeight(26); }},
      {"another text", [&] { doc.range(u"C2"_s).setValue(Value(u"Деталь"_s)); }, true},
      {"bold below the rows", [&] { doc.range(u"F40:G41"_s).font().setBold(true); }, true},
      {"bold right of the columns", [&] { doc.columns(u"K:L"_s).font().setBold(true); }, true},
      {"another character font", [&] { doc.range(u"C4"_s).characters(1, 2).font().setBold(true); }, true},
  };
  for (const Write& w : writes) {
    for (const bool user : {true, false}) {
      SCOPED_TRACE(std::string(w.label) + (user ? ", the user's edit" : ", a command"));
      const std::string before = Held(p.book);
      p.book.setSaved(true);
      if (user) {
        UserEdit edit(p.book, u"ввод"_s);
        w.write();
      } else {
        w.write();
      }
      const UndoHistory history(p.book);
      EXPECT_EQ(p.book.saved(), !w.changes);
      EXPECT_EQ(history.canUndo(), w.changes && user);
      if (history.canUndo()) history.undo();
      if (!w.changes) {
        EXPECT_EQ(Held(p.book), before);
      }
    }
  }
}

// Work that wipes what a sheet shows and draws it again (page marks and their borders) leaves a
// saved workbook saved when the sheet ends as it began; anything left different, on the sheet or
// in what an edit of it rewrites elsewhere, keeps the change.
TEST(Undo, ARedrawThatEndsWhereItBeganIsNoChange) {
  struct Redraw {
    const char* label;
    std::function<void(const Worksheet&)> work;
    bool changes = false;
  };
  const auto mark = [](const Worksheet& doc, int row) {
    doc.range(doc.cells(row, 1), doc.cells(row, 6))
        .borders(XlBordersIndex::EdgeBottom)
        .setLineStyle(XlLineStyle::DashDot);
    doc.cells(row, 6).setValue(Value(u"Лист 1"_s));
    doc.cells(row, 6).font().setColor(32768);
  };
  const auto wipe = [](const Worksheet& doc) {
    doc.rows().borders(XlBordersIndex::InsideHorizontal).setLineStyle(XlLineStyle::None);
    doc.rows().borders(XlBordersIndex::InsideVertical).setLineStyle(XlLineStyle::None);
    doc.range(u"F1:F40"_s).clearContents();
    doc.range(u"F1:F40"_s).font().setColorIndex(int(XlColorIndex::Automatic));
  };
  const std::vector<Redraw> redraws = {
      {"the marks drawn again",
       [&](const Worksheet& doc) {
         wipe(doc);
         mark(doc, 12);
       }},
      {"blank rows deleted below everything",
       [&](const Worksheet& doc) { doc.rows(u"45:46"_s).deleteCells(); }},
      {"a mark moved",
       [&](const Worksheet& doc) {
         wipe(doc);
         mark(doc, 11);
       },
       true},
      {"the marks left out", [&](const Worksheet& doc) { wipe(doc); }, true},
      {"blank rows deleted above a cell another sheet refers to",
       [&](const Worksheet& doc) { doc.rows(u"30:31"_s).deleteCells(); }, true},
      {"a text typed and taken back",
       [&](const Worksheet& doc) {
         doc.range(u"C2"_s).setValue(Value(u"другое"_s));
         doc.range(u"C2"_s).setValue(Value(u"Деталь 2"_s));
       }},
      {"a black text given the automatic colour it shows as",
       [](const Worksheet& doc) { doc.range(u"C2"_s).font().setColorIndex(int(XlColorIndex::Automatic)); }},
      {"a black text turned red",
       [](const Worksheet& doc) { doc.range(u"C2"_s).font().setColor(255); }, true},
      {"a cell of another sheet written meanwhile",
       [](const Worksheet& doc) {
         doc.parent().sheets(u"Итоги"_s).range(u"F3"_s).setValue(Value(u"итог"_s));
       },
       true},
      {"a name changed meanwhile",
       [](const Worksheet& doc) { doc.parent().names().add(u"Итог"_s, u"=Документ!$A$2:$A$9"_s, true); },
       true},
  };
  for (const Redraw& r : redraws) {
    SCOPED_TRACE(r.label);
    Project p;
    wipe(p.doc);
    mark(p.doc, 12);
    p.totals.range(u"D1"_s).setValue(Value(u"=Документ!A40"_s));
    p.doc.range(u"C2"_s).font().setColor(0);
    p.book.setSaved(true);
    {
      const SheetRedraw redraw(p.doc);
      r.work(p.doc);
      EXPECT_FALSE(p.book.saved());
    }
    EXPECT_EQ(p.book.saved(), !r.changes);
  }
  // A workbook changed before the work stays changed, however the work ends.
  Project p;
  p.book.setSaved(false);
  {
    const SheetRedraw redraw(p.doc);
    p.doc.range(u"C2"_s).setValue(Value(u"Деталь 2"_s));
  }
  EXPECT_FALSE(p.book.saved());
}

// A view setting the file keeps (gridlines, zeros, headings, the view, split and frozen panes),
// changed while a redraw runs, is saved with the workbook: the workbook stays changed. Zoom and
// scrolling are what the window shows, and the same setting set again is no change.
TEST(Undo, AViewSettingChangedInARedrawChangesTheWorkbook) {
  struct Case {
    const char* label;
    std::function<void(const xl::Window&)> set;
    bool changes;
  } cases[] = {
      {"gridlines off",           [](const xl::Window& w) { w.setDisplayGridlines(false); }, true},
      {"zeros hidden",            [](const xl::Window& w) { w.setDisplayZeros(false); }, true},
      {"headings hidden",         [](const xl::Window& w) { w.setDisplayHeadings(false); }, true},
      {"page break preview",      [](const xl::Window& w) { w.setView(XlWindowView::PageBreakPreview); }, true},
      {"panes split",             [](const xl::Window& w) { w.setSplitRow(3); w.setSplitColumn(2); }, true},
      {"panes frozen",            [](const xl::Window& w) { w.setSplitRow(1); w.setFreezePanes(true); }, true},
      {"gridlines set as they are", [](const xl::Window& w) { w.setDisplayGridlines(true); }, false},
      {"zoomed",                  [](const xl::Window& w) { w.setZoom(75); }, false},
      {"scrolled",                [](const xl::Window& w) { w.setScrollRow(40); w.setScrollColumn(3); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Project p;
    p.book.setSaved(true);
    {
      const SheetRedraw redraw(p.doc);
      c.set(p.doc.view());
    }
    EXPECT_EQ(p.book.saved(), !c.changes);
  }
}

// A redraw judged without what it lays over the sheet for the eye (page marks: a green or red
// «Лист N» under a dash-dot medium line) leaves a saved workbook saved when it only draws the
// marks, moves them or takes them off, also where marks stood before and left their cell's
// shrinking to fit; what else it does to the sheet still counts.
TEST(Undo, ARedrawIsJudgedWithoutItsOverlay) {
  const auto markColour = [](long colour) { return colour == 32768 || colour == 255; };
  const Overlay marks{[=](CellPos, const QString& text, long colour) {
                        return markColour(colour) && text.startsWith(u"Лист "_s);
                      },
                      [=](CellPos, Edge, XlLineStyle style, XlBorderWeight weight, long colour) {
                        return style == XlLineStyle::DashDot && weight == XlBorderWeight::Medium &&
                               markColour(colour);
                      },
                      // A mark taken off leaves its font colour and shrinking to fit in the empty cell.
                      [](CellPos, CellFormat shown, const CellFormat& around) {
                        shown.font.color = around.font.color;
                        shown.alignment.shrinkToFit = around.alignment.shrinkToFit;
                        return shown;
                      },
                      // Rows taken below the content: a row format without fill or lines showed nothing.
                      [](const CellFormat& row) {
                        return row.fill.pattern == XlPattern::None &&
                               std::all_of(row.borders.begin(), row.borders.end(),
                                           [](const BorderLine& l) { return l.isNone(); });
                      }};
  const auto draw = [](const Worksheet& doc, int row, long colour) {
    const Border line = doc.range(doc.cells(row, 1), doc.cells(row, 6)).borders(XlBordersIndex::EdgeBottom);
    line.setLineStyle(XlLineStyle::DashDot);
    line.setWeight(XlBorderWeight::Medium);
    line.setColor(colour);
    doc.cells(row, 6).setValue(Value(u"Лист %1"_s.arg(row)));
    doc.cells(row, 6).font().setColor(colour);
    doc.cells(row, 6).setShrinkToFit(true);
  };
  const auto takeOff = [](const Worksheet& doc, int row) {
    doc.range(doc.cells(row, 1), doc.cells(row, 6))
        .borders(XlBordersIndex::EdgeBottom)
        .setLineStyle(XlLineStyle::None);
    doc.cells(row, 6).clearContents();
    doc.cells(row, 6).font().setColorIndex(int(XlColorIndex::Automatic));
  };
  struct Redraw {
    const char* label;
    std::function<void(const Worksheet&)> before, work;
    bool changes = false;
  };
  const std::vector<Redraw> redraws = {
      {"marks drawn on a sheet that never had them",
       {},
       [&](const Worksheet& doc) {
         draw(doc, 20, 32768);
         draw(doc, 30, 255);
       }},
      {"the marks taken off", [&](const Worksheet& doc) { draw(doc, 20, 255); },
       [&](const Worksheet& doc) { takeOff(doc, 20); }},
      {"marks drawn again where they were taken off",
       [&](const Worksheet& doc) {
         draw(doc, 20, 255);
         takeOff(doc, 20);
       },
       [&](const Worksheet& doc) { draw(doc, 20, 255); }},
      {"a mark moved and turned red", [&](const Worksheet& doc) { draw(doc, 20, 32768); },
       [&](const Worksheet& doc) {
         takeOff(doc, 20);
         draw(doc, 25, 255);
       }},
      {"a black «Лист 1» typed",
       {},
       [](const Worksheet& doc) { doc.cells(20, 6).setValue(Value(u"Лист 1"_s)); },
       true},
      {"a line of the sheet's own gone with a mark drawn over it",
       {},
       [&](const Worksheet& doc) {
         draw(doc, 12, 32768);
         takeOff(doc, 12);
       },
       true},
      {"a continuous line drawn",
       {},
       [](const Worksheet& doc) {
         doc.range(u"A20:F20"_s).borders(XlBordersIndex::EdgeBottom).setLineStyle(XlLineStyle::Continuous);
       },
       true},
      {"a mark taken off with its row below the content, in a row of a coloured font",
       [&](const Worksheet& doc) {
         doc.rows(u"20"_s).font().setColor(128);
         draw(doc, 20, 255);
       },
       [&](const Worksheet& doc) {
         takeOff(doc, 20);
         doc.rows(u"20:21"_s).deleteCells();
       }},
      {"empty rows of the plain format deleted below the content, over formatted columns",
       [](const Worksheet& doc) {
         doc.columns(u"A:F"_s).font().setSize(12);
         doc.rows(u"30:31"_s).clearFormats();
       },
       [](const Worksheet& doc) { doc.rows(u"30:31"_s).deleteCells(); }},
      {"empty rows with a fill deleted below the content",
       [](const Worksheet& doc) { doc.rows(u"30:31"_s).interior().setColor(65535); },
       [](const Worksheet& doc) { doc.rows(u"30:31"_s).deleteCells(); }, true},
      {"empty cells of a larger font deleted with their rows below the content",
       [](const Worksheet& doc) { doc.range(u"B30:D31"_s).font().setSize(14); },
       [](const Worksheet& doc) { doc.rows(u"30:31"_s).deleteCells(); }},
      {"empty cells with a line deleted with their rows below the content",
       [](const Worksheet& doc) {
         doc.range(u"B31:D31"_s).font().setSize(14);
         doc.range(u"B31:D31"_s).borders(XlBordersIndex::EdgeBottom).setLineStyle(XlLineStyle::Continuous);
       },
       [](const Worksheet& doc) { doc.rows(u"30:31"_s).deleteCells(); }, true},
      {"empty cells with a fill deleted with their rows below the content",
       [](const Worksheet& doc) { doc.range(u"B30:D30"_s).interior().setColor(65535); },
       [](const Worksheet& doc) { doc.rows(u"30:31"_s).deleteCells(); }, true},
      {"a mark's empty cell made bold", [&](const Worksheet& doc) { draw(doc, 20, 32768); },
       [&](const Worksheet& doc) {
         takeOff(doc, 20);
         doc.cells(20, 6).font().setBold(true);
       },
       true},
      // A row's height compares as shown.
      {"empty rows of the default height of their own deleted below the content",
       [](const Worksheet& doc) { doc.rows(u"30:31"_s).setRowHeight(doc.standardHeight()); },
       [](const Worksheet& doc) { doc.rows(u"30:31"_s).deleteCells(); }},
      {"empty rows of another height of their own deleted below the content",
       [](const Worksheet& doc) { doc.rows(u"30:31"_s).setRowHeight(26); },
       [](const Worksheet& doc) { doc.rows(u"30:31"_s).deleteCells(); }, true},
  };
  for (const Redraw& r : redraws) {
    SCOPED_TRACE(r.label);
    Project p;
    if (r.before) r.before(p.doc);
    p.book.setSaved(true);
    {
      const SheetRedraw redraw(p.doc, marks);
      r.work(p.doc);
    }
    EXPECT_EQ(p.book.saved(), !r.changes);
  }
}

// A redraw that leaves the workbook as it showed neither joins the undo history nor ends it: the
// user's last edit is undone after it. One that changes what shows ends the history, as any
// command of the program does.
TEST(Undo, ARedrawThatChangesNothingKeepsTheHistory) {
  const Overlay marks{[](CellPos, const QString& text, long colour) {
                        return colour == 32768 && text.startsWith(u"Лист "_s);
                      },
                      {},
                      {},
                      {}};
  const auto draw = [](const Worksheet& doc) {
    doc.cells(23, 6).setValue(Value(u"Лист 1"_s));
    doc.cells(23, 6).font().setColor(32768);
  };
  const auto takeOff = [](const Worksheet& doc) { doc.cells(23, 6).clearContents(); };
  for (const bool changes : {false, true}) {
    SCOPED_TRACE(changes ? "a redraw that changes a cell" : "the marks taken off and drawn again");
    Project p;
    draw(p.doc);
    const UndoHistory history(p.book);
    {
      UserEdit edit(p.book, u"ввод"_s);
      p.doc.range(u"C3"_s).setValue(Value(u"Корпус"_s));
    }
    ASSERT_TRUE(history.canUndo());
    {
      const SheetRedraw redraw(p.doc, marks);
      takeOff(p.doc);
    }
    {
      const SheetRedraw redraw(p.doc, marks);
      draw(p.doc);
      if (changes) p.doc.range(u"C5"_s).setValue(Value(u"Крышка"_s));
    }
    EXPECT_EQ(history.canUndo(), !changes);
    EXPECT_EQ(history.endedByCommand(), changes);
    if (history.canUndo()) {
      history.undo();
      EXPECT_EQ(p.doc.range(u"C3"_s).value(), Value(u"Деталь 3"_s));
      EXPECT_EQ(p.doc.cells(23, 6).value(), Value(u"Лист 1"_s));
      EXPECT_TRUE(history.canRedo());
    }
  }
}

// The judgement of a redraw costs what the redraw changed: on a sheet of thousands of rows, wiping
// every line of the sheet and drawing a mark under one row judges a few rows, not the sheet.
TEST(Undo, ARedrawIsJudgedByTheRowsItChanged) {
  Project p;
  for (int r = 13; r <= 5000; ++r) p.doc.cells(r, 2).setValue(Value(u"Строка %1"_s.arg(r)));
  const auto mark = [&](int row) {
    p.doc.range(p.doc.cells(row, 1), p.doc.cells(row, 6))
        .borders(XlBordersIndex::EdgeBottom)
        .setLineStyle(XlLineStyle::DashDot);
  };
  p.doc.range(u"A1:D12"_s).borders().setLineStyle(XlLineStyle::None);
  mark(2000);
  p.book.setSaved(true);
  const quint64& judged = p.doc.bookRef().lock()->work.rowsJudged;
  const quint64 before = judged;
  {
    const SheetRedraw redraw(p.doc);
    p.doc.rows().borders(XlBordersIndex::InsideHorizontal).setLineStyle(XlLineStyle::None);
    p.doc.rows().borders(XlBordersIndex::InsideVertical).setLineStyle(XlLineStyle::None);
    mark(2000);
  }
  EXPECT_TRUE(p.book.saved());
  EXPECT_LT(judged - before, 50u);
}
