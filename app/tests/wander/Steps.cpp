#include "app/tests/wander/Steps.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>

#include "app/tests/wander/Desk.h"
#include "app/tests/wander/Desktop.h"
#include "app/tests/wander/Reading.h"
#include "app/tests/wander/XHands.h"
#include "frame/RunAssembly.h"
#include "frame/RunObjects.h"
#include "frame/SpreadsheetHost.h"
#include "frame/WindowServices.h"
#include "platform/spreadsheet/CellValues.h"
#include "windows/binding/Binder.h"
#include "windows/picker/PickerForm.h"
#include "windows/picker/frmDB.h"
#include "windows/title/TitleForm.h"
#include "windows/title/frmTitle1.h"

namespace wander {

using namespace Qt::StringLiterals;

namespace {

// ---- phases ----

Phase Activate(Hands& h, const QString& window) {
  return [&h, window] {
    QWidget* w = WindowNamed(window);
    if (!w) return false;
    if (w->isActiveWindow()) return true;
    return h.x->Activate(WindowId(w));
  };
}

Phase Press(Hands& h, const QString& combination, bool us = false) {
  return [&h, combination, us] { return h.x->Press(combination, us); };
}

Phase Type(Hands& h, const QString& text) {
  return [&h, text] { return h.x->Type(text); };
}

// A click at a point of a widget, when the user can reach it there.
bool ClickAt(Hands& h, QWidget* w, QPoint local) {
  if (!Reachable(w, local)) return false;
  h.x->Click(w->mapToGlobal(local));
  return true;
}

Phase ClickWidget(Hands& h, std::function<QWidget*()> find) {
  return [&h, find] {
    QWidget* w = find();
    const std::optional<QPoint> at = ReachablePoint(w);
    return at && ClickAt(h, w, *at);
  };
}

// Goes to a cell of the active sheet through the address box, as a user does.
std::vector<Phase> GoTo(Hands& h, const QString& address) {
  return {Activate(h, u"sheet"_s),
          ClickWidget(h,
                      [] {
                        QWidget* window = SheetWindow();
                        return window ? window->findChild<QWidget*>(u"addressBox"_s) : nullptr;
                      }),
          Press(h, u"Home"_s), Press(h, u"shift+End"_s), Type(h, address + u'\n')};
}

// Selects the text of a field of the title-block window, after a click into it.
std::vector<Phase> SelectField(Hands& h, const QString& control) {
  const bool line = qobject_cast<QLineEdit*>(TitleControl(control)) != nullptr;
  return {Activate(h, u"title"_s), ClickWidget(h, [control] { return TitleControl(control); }),
          Press(h, line ? u"Home"_s : u"ctrl+Home"_s), Press(h, line ? u"shift+End"_s : u"ctrl+shift+End"_s)};
}

// Two phases as one: the second right after the first, the program not waited for.
Phase Then(Phase first, Phase second) {
  return [first, second] { return first() && second(); };
}

std::vector<Phase> operator+(std::vector<Phase> a, const std::vector<Phase>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A cell gone to, its row or column selected (`select`), then `keys` pressed on the selection.
std::vector<Phase> Selected(Hands& h, const QString& address, const QString& select, const QString& keys) {
  return GoTo(h, address) + std::vector<Phase>{Press(h, select), Press(h, keys)};
}

QString ColumnName(int column) {
  QString name;
  for (int c = column; c > 0; c = (c - 1) / 26) name.prepend(QChar(u'A' + (c - 1) % 26));
  return name;
}

int ColumnNumber(const QString& name) {
  int n = 0;
  for (const QChar c : name.toUpper()) n = n * 26 + (c.unicode() - u'A' + 1);
  return n;
}

// ---- conditions ----

bool NoInterruption(const Scene& s) { return s.running && !s.modal && !s.popup; }
bool SheetShown(const Scene& s) { return NoInterruption(s) && s.sheetWindow; }
bool EntryShown(const Scene& s) {
  return SheetShown(s) && s.activeKind == SheetKind::Entry && s.designationColumn > 0;
}
bool TitleShown(const Scene& s) { return NoInterruption(s) && s.titleWindow; }

// ---- what steps tell ----

// What the judge takes for a field whose text the walk cannot know (a floating list's choice).
const QString kAnyText = u"\u0001any"_s;

void Changes(const Scene& s, Memory& m) {
  if (!s.activeBook.isEmpty()) m.changed << s.activeBook;
}

void TitleBookChanges(const Scene& s, Memory& m) {
  if (s.picture && !s.picture->title.book.isEmpty()) m.changed << s.picture->title.book;
}

QString PathOf(const Scene& s, const QString& book) {
  const BookPicture* b = s.picture ? s.picture->book(book) : nullptr;
  return b ? b->path : QString();
}

void Keep(const Scene& s, Memory& m, const QString& text, int row, int column) {
  if (text.trimmed().isEmpty() || s.activeSheetId.isEmpty()) return;
  m.kept << Memory::Entry{{s.activeBookId, s.activeSheetId, s.activeSheet, text, {}}, row, column, s.step};
}

}  // namespace

bool ShowsSheet(const Scene& s, Memory& m, Deed& d, const QString& bookName, const QString& sheetName) {
  const BookPicture* b = s.picture ? s.picture->book(bookName) : nullptr;
  if (!b || sheetName.isEmpty() || !IsDocumentName(sheetName) || b->listRowOf(sheetName)) return false;
  for (const SheetPicture& sheet : b->sheets)
    if (sheet.name == sheetName && sheet.id == m.pendingSheet && sheet.id != m.pendingLeft) return false;
  // The new document is laid on the workbook: it is changed.
  ++d.newDocumentRequests;
  m.changed << bookName;
  return true;
}

bool StillShown(const ListRow& typed, const ListRow& fields) {
  for (auto it = typed.begin(); it != typed.end(); ++it)
    if (it.value() != kAnyText && fields.value(it.key()).simplified() != it.value().simplified()) return false;
  return true;
}

namespace {

// The id of the sheet the title-block window shows.
QString ShownSheet(const Scene& s) { return s.picture ? ShownSheetId(*s.picture) : QString(); }

void Input(const Scene& s, Memory& m, Deed& d, bool pdf) {
  d.input = true;
  d.mayWriteDatabase = true;
  d.mayWritePdf = d.mayWritePdf || pdf;
  // The window's workbook; a window that showed no document and was just asked for a new one makes
  // it in the workbook on screen (a hurried input is told from the picture before that request).
  const TitlePicture& title = s.picture->title;
  QString written = title.book;
  if (written.isEmpty() && m.lastNewDocumentStep == s.step - 1) written = s.activeBook;
  if (const QString path = PathOf(s, written); !path.isEmpty()) d.mayWriteBooks << path;
  // The fields the window must show: the document's list row as read, then what was typed.
  ListRow expected;
  const BookPicture* book = s.picture->book(title.book);
  const ListRow* row = book && !title.pendingNew ? book->listRowOf(title.sheet) : nullptr;
  for (const QString& field : JudgedFields()) {
    if (m.typedFields.value(field) == kAnyText) continue;
    if (m.typedFields.contains(field)) {
      expected[field] = m.typedFields.value(field);
      d.typedFields << field;
    } else if (row)
      expected[field] = row->value(field);
    else if (title.pendingNew)
      expected[field] = m.pendingStamp.value(field);
  }
  d.expectedFields = expected;
  TitleBookChanges(s, m);
}

// A row typed into the active sheet (`row`, its designation and its name): the sheet keeps its texts
// in place of the row's before.
void RowTyped(const Scene& s, const Line& l, Memory& m) {
  Changes(s, m);
  const int row = l.arg(0).toInt();
  m.kept.removeIf([&](const Memory::Entry& e) { return e.typed.sheetId == s.activeSheetId && e.row == row; });
  Keep(s, m, l.arg(1), row, s.designationColumn);
  Keep(s, m, l.arg(2), row, s.nameColumn);
  m.lastRowsStep = s.step;
}

// A request for a new document: what was typed into the window goes with the document before.
void AsksNewDocument(const Scene& s, Memory& m, Deed& d, bool stamped) {
  ++d.newDocumentRequests;
  d.newDocumentInWindow = true;
  m.lastNewDocumentStep = s.step;
  m.lastNewDocumentStamped = stamped;
  // The new document waiting before no longer waits, unless the program refuses the request (then
  // reading it again starts nothing, and the request counted is one to spare).
  m.pendingLeft = m.pendingSheet;
  m.typedBeforeRequest = m.typedFields;
  m.pendingTypedBeforeRequest = m.pendingTyped;
  m.shownAtRequest = m.shownKey;
  m.typedFields.clear();
  m.pendingTyped.clear();
  m.pendingStamp.clear();
  m.stampComing = stamped;
  TitleBookChanges(s, m);
  // A window that shows no document makes the new one in the workbook on screen.
  if (s.picture && s.picture->title.book.isEmpty()) Changes(s, m);
}

// A designation typed into the window's field: the sheet of the document the window shows takes
// it as its name, key by key, which changes the workbook.
void TypesDesignation(const Scene& s, Memory& m, Deed& d, const QString& text) {
  m.typedFields[HeadingOf(u"txtOboz"_s)] = text;
  m.lastField = u"txtOboz"_s;
  d.typingDesignationOf = ShownSheet(s);
  d.designationTyped = text;
  TitleBookChanges(s, m);
}

void TellMenu(const Scene& s, const Line& l, Memory& m, Deed& d);

// The keys of the title-block window and the spreadsheet window that do something the judge
// needs to know of.
void TellKey(const Scene& s, const Line& l, Memory& m, Deed& d) {
  const QString window = l.arg(0);
  const QString keys = l.arg(1).toLower();
  if (window == u"title") {
    if (keys == u"ctrl+n") {
      AsksNewDocument(s, m, d, false);
    } else if (keys == u"ctrl+i") {
      Input(s, m, d, false);
    } else if (keys == u"ctrl+d") {
      d.mayWriteDatabase = true;
      TitleBookChanges(s, m);
    } else if (keys == u"ctrl+p") {
      d.mayWritePdf = true;
    } else if (keys == u"f2" || keys == u"f3" || keys == u"f6" || keys == u"f7" || keys == u"f8") {
      TitleBookChanges(s, m);
    }
  } else if (window == u"popup") {
    if (qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      // Return on a menu takes its highlighted item, as a click on it does.
      if (const QStringList item = MenuItemReturnTakes(); !item.isEmpty() && keys == u"return")
        TellMenu(s, Line{u"menu"_s, item}, m, d);
      return;
    }
    // A floating list's choice: the field holds the list's entry, whichever it is.
    if (const QString field = HeadingOf(m.lastField); !field.isEmpty()) m.typedFields[field] = kAnyText;
  } else if (window == u"sheet") {
    if (keys == u"ctrl+page_up" || keys == u"ctrl+page_down") {
      const int by = keys == u"ctrl+page_up" ? -1 : 1;
      const auto beside = [by](const QStringList& tabs, const QString& sheet) {
        const qsizetype at = tabs.indexOf(sheet) + by;
        return at >= 0 && at < tabs.size() ? tabs.at(at) : QString();
      };
      QStringList shown = {beside(s.tabs, s.activeSheet)};
      // Taken before the program rested after a designation was typed into the window, the key may
      // find that designation's sheet renamed and moved to its sorted place: either order may hold.
      const SheetPicture* typing = s.book() ? s.book()->sheet(d.typingDesignationOf) : nullptr;
      if (l.hurried && typing && !d.designationTyped.isEmpty()) {
        const QString to = NameAsTyped(s.tabs, typing->name, d.designationTyped);
        const QString active = s.activeSheet == typing->name ? to : s.activeSheet;
        shown << beside(RenamedTabs(s.tabs, typing->name, to), active);
      }
      for (const QString& sheet : shown)
        if (ShowsSheet(s, m, d, s.activeBook, sheet)) break;
    }
    if (keys == u"ctrl+s") {
      if (const QString path = PathOf(s, s.activeBook); !path.isEmpty()) d.mayWriteBooks << path;
    } else if (keys == u"ctrl+z" || keys == u"ctrl+y" || keys == u"ctrl+v" || keys == u"delete") {
      Changes(s, m);
      // What the undone step typed is taken back: the workbook's last edit, on whichever sheet.
      int last = -1;
      for (const Memory::Entry& e : m.kept)
        if (e.typed.book == s.activeBookId) last = std::max(last, e.step);
      if (keys == u"ctrl+z") m.kept.removeIf([&](const Memory::Entry& e) { return e.step == last; });
    }
  }
}

void TellMenu(const Scene& s, const Line& l, Memory& m, Deed& d) {
  const QString window = l.arg(0), bar = l.arg(1), item = l.arg(2);
  if (window == u"title") {
    if (bar == u"PDF") d.mayWritePdf = true;
    if (item == u"Новый" || item.startsWith(u"Новая спецификация"))
      AsksNewDocument(s, m, d, item != u"Новый");
    // A new specification keeps a copy of its record in the database for the pickers.
    if (item.startsWith(u"Новая спецификация")) d.mayWriteDatabase = true;
    if (item == u"Ввод") Input(s, m, d, false);
    if (item == u"Удалить") d.mayWriteDatabase = true;
    if (bar == u"Документ" && item != u"База данных") TitleBookChanges(s, m);
  } else if (window == u"sheet" && bar == u"Окно") {
    const QString name = item.section(u' ', 1);
    if (const BookPicture* b = s.picture->book(name)) ShowsSheet(s, m, d, name, b->active);
  } else if (window == u"sheet" && item == u"Закрыть книгу") {
    // Another workbook comes on screen, on its active sheet.
    for (const BookPicture& b : s.picture->books)
      if (b.name != s.activeBook) ShowsSheet(s, m, d, b.name, b.active);
  } else if (window == u"sheet" && bar == u"Острим") {
    if (item == u"Основная надпись") ShowsSheet(s, m, d, s.activeBook, s.activeSheet);
    if (item == u"PDF") d.mayWritePdf = true;
    if (item == u"Сформировать" || item == u"Расформировать") Changes(s, m);
  }
}

void TellBox(const Scene& s, const Line& l, Memory& m, Deed& d) {
  const QString button = l.arg(0);
  const QString text = s.picture ? s.picture->box.text : QString();
  if (button != u"Да" && button != u"OK" && button != u"Yes") return;
  // A close answered "Да": that workbook is written.
  if (const QString book = BookOfSaveQuestion(text); !book.isEmpty()) {
    if (const QString path = PathOf(s, book); !path.isEmpty()) d.mayWriteBooks << path;
  }
  // The rows of a sheet deleted at the user's word.
  if (AsksToDeleteRows(text)) {
    const QString sheet = SheetOfRowsQuestion(text);
    m.kept.removeIf([&](const Memory::Entry& e) {
      const SheetPicture* now = s.picture ? s.picture->sheet(e.typed.sheetId) : nullptr;
      return e.typed.sheetName.compare(sheet, Qt::CaseInsensitive) == 0 ||
             (now && now->name.compare(sheet, Qt::CaseInsensitive) == 0) || e.typed.sheetId == m.pendingSheet;
    });
  }
  // The document deleted (Документ > Удалить): what was typed on it goes with it.
  if (text.contains(u"удалить документ"_s, Qt::CaseInsensitive) && s.picture) {
    const QString sheetId = ShownSheet(s);
    m.kept.removeIf([&](const Memory::Entry& e) { return e.typed.sheetId == sheetId; });
    d.mayWriteDatabase = true;
  }
}

// ---- the table ----

const std::vector<StepKind>& Table() {
  static const std::vector<StepKind> table = {
      {"start", "the program started, on a workbook of the desk or on none",
       [](const Scene& s, const Line&) { return !s.running; }, nullptr,
       [](const Scene& s, const Line& l, Memory& m, Deed& d) {
         if (l.args.isEmpty()) ++d.newDocumentRequests;
       }},
      {"click-tab", "a click on a sheet's tab",
       [](const Scene& s, const Line& l) { return SheetShown(s) && s.tabs.contains(l.arg(0)); },
       [](Hands& h, const Scene&, const Line& l) -> std::vector<Phase> {
         return {Activate(h, u"sheet"_s), [&h, name = l.arg(0)] {
                   QWidget* window = SheetWindow();
                   auto* tabs = window ? window->findChild<QTabBar*>(u"sheetTabs"_s) : nullptr;
                   if (!tabs) return false;
                   for (int i = 0; i < tabs->count(); ++i)
                     if (tabs->tabText(i) == name) {
                       const QRect r = tabs->tabRect(i);
                       if (!tabs->rect().contains(r.center())) return false;
                       return ClickAt(h, tabs, r.center());
                     }
                   return false;
                 }};
       },
       [](const Scene& s, const Line& l, Memory& m, Deed& d) {
         if (l.arg(0) != s.activeSheet) ShowsSheet(s, m, d, s.activeBook, l.arg(0));
       }},
      {"key",
       "a key combination pressed in a window (sheet, title, picker, box, popup), in the ru group or `us`",
       [](const Scene& s, const Line& l) {
         const QString w = l.arg(0);
         if (w == u"box") return s.running && s.modal;
         if (w == u"popup") return s.running && s.popup && !s.modal;
         if (w == u"sheet") return SheetShown(s);
         if (w == u"title") return TitleShown(s);
         if (w == u"picker") return NoInterruption(s) && s.pickerWindow;
         return false;
       },
       [](Hands& h, const Scene&, const Line& l) -> std::vector<Phase> {
         const bool us = l.arg(2) == u"us";
         if (l.arg(0) == u"box" || l.arg(0) == u"popup") return {Press(h, l.arg(1), us)};
         // The user presses the keys as soon as the window is active, not once it has settled.
         return {Then(Activate(h, l.arg(0)), Press(h, l.arg(1), us))};
       },
       TellKey},
      {"type-row",
       "a row's designation and name typed into the active data-entry sheet, each cell in one run of keys",
       [](const Scene& s, const Line&) { return EntryShown(s); },
       [](Hands& h, const Scene& s, const Line& l) {
         const QString row = l.arg(0);
         std::vector<Phase> phases;
         if (!l.arg(1).isEmpty())
           phases = phases + GoTo(h, ColumnName(s.designationColumn) + row) +
                    std::vector<Phase>{Type(h, l.arg(1) + u'\n')};
         if (!l.arg(2).isEmpty())
           phases = phases + GoTo(h, ColumnName(s.nameColumn) + row) +
                    std::vector<Phase>{Type(h, l.arg(2) + u'\n')};
         return phases;
       },
       [](const Scene& s, const Line& l, Memory& m, Deed&) { RowTyped(s, l, m); }},
      {"row-then-new",
       "a row typed into the active data-entry sheet in one run of keys (its designation, Tab to its name, "
       "Enter), then the title-block window activated, Ctrl+N and a new designation, all sent before the "
       "program takes the first",
       [](const Scene& s, const Line&) {
         return EntryShown(s) && s.nameColumn > s.designationColumn && s.titleWindow &&
                TitleControl(u"txtOboz"_s);
       },
       [](Hands& h, const Scene& s, const Line& l) {
         // The title-block window's focus stays where it was: right after Ctrl+N the designation
         // field must have it.
         const QString cells =
             l.arg(1) + QString(s.nameColumn - s.designationColumn, u'\t') + l.arg(2) + u'\n';
         return GoTo(h, ColumnName(s.designationColumn) + l.arg(0)) +
                std::vector<Phase>{Then(Then(Type(h, cells), Activate(h, u"title"_s)),
                                        Then(Press(h, u"ctrl+n"_s), Type(h, l.arg(3))))};
       },
       [](const Scene& s, const Line& l, Memory& m, Deed& d) {
         RowTyped(s, l, m);
         AsksNewDocument(s, m, d, false);
         // The designation goes to the new document's field, whose sheet is not there yet.
         m.typedFields[HeadingOf(u"txtOboz"_s)] = l.arg(3);
         m.lastField = u"txtOboz"_s;
         d.designationTyped = l.arg(3);
       }},
      {"paste",
       "a block of tab-separated rows put on the clipboard by another program, pasted at column A of a row",
       [](const Scene& s, const Line&) { return EntryShown(s); },
       [](Hands& h, const Scene&, const Line& l) {
         return std::vector<Phase>{[&h, text = l.arg(1)] { return h.x->Copy(text); }} +
                GoTo(h, u"A"_s + l.arg(0)) + std::vector<Phase>{Press(h, u"ctrl+v"_s)};
       },
       [](const Scene& s, const Line& l, Memory& m, Deed&) {
         Changes(s, m);
         const int first = l.arg(0).toInt();
         const QStringList rows = l.arg(1).split(u'\n', Qt::SkipEmptyParts);
         for (int r = 0; r < rows.size(); ++r) {
           const QStringList cells = rows[r].split(u'\t');
           m.kept.removeIf([&](const Memory::Entry& e) {
             return e.typed.sheetId == s.activeSheetId && e.row == first + r && e.column <= cells.size();
           });
           for (int c : {s.designationColumn, s.nameColumn})
             if (c >= 1 && c <= cells.size()) Keep(s, m, cells[c - 1], first + r, c);
         }
         m.lastRowsStep = s.step;
       }},
      {"delete-rows", "a row selected (Shift+Space) and deleted (Ctrl+-)",
       [](const Scene& s, const Line&) { return SheetShown(s) && s.activeKind != SheetKind::List; },
       [](Hands& h, const Scene&, const Line& l) {
         return Selected(h, u"A"_s + l.arg(0), u"shift+space"_s, u"ctrl+minus"_s);
       },
       [](const Scene& s, const Line& l, Memory& m, Deed&) {
         Changes(s, m);
         const int row = l.arg(0).toInt();
         m.kept.removeIf(
             [&](const Memory::Entry& e) { return e.typed.sheetId == s.activeSheetId && e.row == row; });
         for (Memory::Entry& e : m.kept)
           if (e.typed.sheetId == s.activeSheetId && e.row > row) --e.row;
       }},
      {"insert-rows", "a row selected (Shift+Space) and a row inserted before it (Ctrl++ on the main keys)",
       [](const Scene& s, const Line&) { return SheetShown(s) && s.activeKind != SheetKind::List; },
       [](Hands& h, const Scene&, const Line& l) {
         return Selected(h, u"A"_s + l.arg(0), u"shift+space"_s, u"ctrl+shift+equal"_s);
       },
       [](const Scene& s, const Line& l, Memory& m, Deed&) {
         Changes(s, m);
         const int row = l.arg(0).toInt();
         for (Memory::Entry& e : m.kept)
           if (e.typed.sheetId == s.activeSheetId && e.row >= row) ++e.row;
       }},
      {"delete-column", "a column selected (Ctrl+Space) and deleted (Ctrl+-)",
       [](const Scene& s, const Line&) { return SheetShown(s) && s.activeKind != SheetKind::List; },
       [](Hands& h, const Scene&, const Line& l) {
         return GoTo(h, l.arg(0) + u'1') +
                std::vector<Phase>{Press(h, u"ctrl+space"_s), Press(h, u"ctrl+minus"_s)};
       },
       [](const Scene& s, const Line& l, Memory& m, Deed&) {
         Changes(s, m);
         const int column = ColumnNumber(l.arg(0));
         m.kept.removeIf([&](const Memory::Entry& e) {
           return e.typed.sheetId == s.activeSheetId && e.column == column;
         });
         for (Memory::Entry& e : m.kept)
           if (e.typed.sheetId == s.activeSheetId && e.column > column) --e.column;
       }},
      {"field",
       "a field of the title-block window: a click into it, its text selected and the text typed in one run "
       "of keys",
       [](const Scene& s, const Line& l) { return TitleShown(s) && TitleControl(l.arg(0)); },
       [](Hands& h, const Scene&, const Line& l) {
         // The click, then the selection and the text in one go, as a user types.
         const std::vector<Phase> phases = SelectField(h, l.arg(0));
         return std::vector<Phase>{Then(phases[0], phases[1]),
                                   Then(Then(phases[2], phases[3]), Type(h, l.arg(1)))};
       },
       [](const Scene& s, const Line& l, Memory& m, Deed& d) {
         if (l.arg(0) == u"txtOboz") return TypesDesignation(s, m, d, l.arg(1));
         if (const QString field = HeadingOf(l.arg(0)); !field.isEmpty()) m.typedFields[field] = l.arg(1);
         m.lastField = l.arg(0);
       }},
      {"field-keys", "the same, each key taken by the program before the next is pressed", nullptr, nullptr,
       nullptr},
      {"type",
       "a text typed into the window where its focus is, no click before (a designation right after Ctrl+N, "
       "or into the designation field empty)",
       [](const Scene& s, const Line& l) { return TitleShown(s) && l.arg(0) == u"title"; },
       [](Hands& h, const Scene&, const Line& l) {
         return std::vector<Phase>{Then(Activate(h, l.arg(0)), Type(h, l.arg(1)))};
       },
       [](const Scene& s, const Line& l, Memory& m, Deed& d) {
         // Right after Ctrl+N the designation field has the focus, empty: the keys are the
         // designation, as they are whenever they go into that field empty. A new specification's
         // field holds the designation selected for it, and the keys go in where its cursor is. Else
         // they go where the focus is: either way into a text the walk does not know.
         const QString field = TitleFocusField();
         const bool intoEmptyDesignation =
             field == u"txtOboz" && s.picture && s.picture->title.fields.value(HeadingOf(field)).isEmpty();
         const bool blankJustAsked = m.lastNewDocumentStep == s.step - 1 && !m.lastNewDocumentStamped;
         if (!blankJustAsked && !intoEmptyDesignation) {
           if (!field.isEmpty()) m.typedFields[HeadingOf(field)] = kAnyText;
           return;
         }
         TypesDesignation(s, m, d, l.arg(1));
       }},
      {"tab-date", "a click into a signature's field, Tab to its date, the date typed",
       [](const Scene& s, const Line& l) { return TitleShown(s) && TitleControl(l.arg(0)); },
       [](Hands& h, const Scene&, const Line& l) {
         return std::vector<Phase>{Activate(h, u"title"_s),
                                   ClickWidget(h, [c = l.arg(0)] { return TitleControl(c); }),
                                   Press(h, u"Tab"_s), Type(h, l.arg(1))};
       },
       nullptr},
      {"pick-name",
       "a name's first letters typed into a signature's field, a row of its floating list clicked",
       [](const Scene& s, const Line& l) { return TitleShown(s) && TitleControl(l.arg(0)); },
       [](Hands& h, const Scene&, const Line& l) {
         return SelectField(h, l.arg(0)) +
                std::vector<Phase>{Type(h, l.arg(1)), [&h, row = l.arg(2).toInt()] {
                                     QComboBox* list = FloatList();
                                     if (!list || row >= list->count()) return false;
                                     QAbstractItemView* view = list->view();
                                     const QRect r = view->visualRect(list->model()->index(row, 0));
                                     if (r.isEmpty()) return false;
                                     return ClickAt(h, view->viewport(), r.center());
                                   }};
       },
       [](const Scene&, const Line& l, Memory& m, Deed&) {
         // The name chosen is the list's, whichever it is.
         if (const QString field = HeadingOf(l.arg(0)); !field.isEmpty()) m.typedFields[field] = kAnyText;
         m.lastField = l.arg(0);
       }},
      {"click", "a click on a button of the title-block window or of the picker, by its control's name",
       [](const Scene& s, const Line& l) {
         return NoInterruption(s) && (l.arg(0) == u"picker" ? s.pickerWindow : s.titleWindow) &&
                ControlOf(l.arg(0), l.arg(1)) && ControlOf(l.arg(0), l.arg(1))->isEnabled();
       },
       [](Hands& h, const Scene&, const Line& l) {
         return std::vector<Phase>{Activate(h, l.arg(0)),
                                   ClickWidget(h, [w = l.arg(0), c = l.arg(1)] { return ControlOf(w, c); })};
       },
       [](const Scene& s, const Line& l, Memory& m, Deed& d) {
         const QString c = l.arg(1);
         if (c == u"cmdInput" || c == u"cmdInputAndPDF") Input(s, m, d, c == u"cmdInputAndPDF");
         if (l.arg(0) == u"picker" && c == u"cmdClose") d.mayWriteDatabase = true;
       }},
      {"menu",
       "a menu of a window's bar opened by a click and its item clicked (a bar command: the click alone)",
       [](const Scene& s, const Line& l) {
         return NoInterruption(s) && BarAction(WindowNamed(l.arg(0)), l.arg(1));
       },
       [](Hands& h, const Scene&, const Line& l) {
         std::vector<Phase> phases{Activate(h, l.arg(0)), [&h, window = l.arg(0), bar = l.arg(1)] {
                                     QWidget* w = WindowNamed(window);
                                     QAction* a = BarAction(w, bar);
                                     if (!a) return false;
                                     QMenuBar* menuBar = w->findChild<QMenuBar*>();
                                     return ClickAt(h, menuBar, menuBar->actionGeometry(a).center());
                                   }};
         if (!l.arg(2).isEmpty())
           phases.push_back([&h, item = l.arg(2)] {
             auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
             if (!menu) return false;
             for (QAction* a : menu->actions())
               if (a->isVisible() && !a->isSeparator() && Plain(a->text()).section(u'\t', 0, 0) == item) {
                 return ClickAt(h, menu, menu->actionGeometry(a).center());
               }
             return false;
           });
         return phases;
       },
       TellMenu},
      {"box", "a button of the box or dialog that is open, by its text",
       [](const Scene& s, const Line& l) { return s.running && s.modal && BoxButton(l.arg(0)); },
       [](Hands& h, const Scene&, const Line& l) {
         return std::vector<Phase>{ClickWidget(h, [t = l.arg(0)] { return BoxButton(t); })};
       },
       TellBox},
      {"file-dialog", "a file's name typed into the file dialog that is open, with Enter",
       [](const Scene& s, const Line&) { return s.running && s.fileDialog; },
       [](Hands& h, const Scene&, const Line& l) {
         return std::vector<Phase>{Type(h, h.desk->PathFor(l.arg(0)) + u'\n')};
       },
       [](const Scene& s, const Line& l, Memory& m, Deed& d) {
         // A save dialog writes the file chosen.
         auto* dialog = qobject_cast<QFileDialog*>(s.modal.data());
         if (dialog && dialog->acceptMode() == QFileDialog::AcceptSave && s.pathFor)
           d.mayWriteBooks << s.pathFor(l.arg(0));
         // A workbook open already comes on screen on its active sheet, as through «Окно».
         if (dialog && dialog->acceptMode() == QFileDialog::AcceptOpen && s.picture)
           if (const BookPicture* b = s.picture->book(l.arg(0)); b && b->name != s.activeBook)
             ShowsSheet(s, m, d, b->name, b->active);
       }},
      {"picker-section", "a click on a section of the picker's tree",
       [](const Scene& s, const Line& l) {
         return NoInterruption(s) && s.pickerWindow && PickerNode(l.arg(0));
       },
       [](Hands& h, const Scene&, const Line& l) {
         return std::vector<Phase>{Activate(h, u"picker"_s), [&h, text = l.arg(0)] {
                                     QTreeWidgetItem* item = PickerNode(text);
                                     if (!item) return false;
                                     QTreeWidget& tree = PickerForm().form()->tree();
                                     return ClickAt(h, tree.viewport(), tree.visualItemRect(item).center());
                                   }};
       },
       nullptr},
      {"picker-tick", "a click on the check box of an entry of the picker's list",
       [](const Scene& s, const Line& l) {
         return NoInterruption(s) && s.pickerWindow && l.arg(0).toInt() < s.pickerEntries;
       },
       [](Hands& h, const Scene&, const Line& l) {
         return std::vector<Phase>{Activate(h, u"picker"_s), [&h, n = l.arg(0).toInt()] {
                                     if (!PickerWindow()) return false;
                                     QListView& list = PickerForm().form()->list();
                                     if (!list.model() || n >= list.model()->rowCount()) return false;
                                     const QRect r = list.visualRect(list.model()->index(n, 0));
                                     if (r.isEmpty()) return false;
                                     return ClickAt(h, list.viewport(),
                                                    QPoint(r.left() + r.height() / 2 + 2, r.center().y()));
                                   }};
       },
       [](const Scene& s, const Line&, Memory& m, Deed&) { TitleBookChanges(s, m); }},
      {"close-program", "the spreadsheet window closed through the window manager (Alt+F4)",
       [](const Scene& s, const Line&) { return SheetShown(s); },
       [](Hands& h, const Scene&, const Line&) {
         return std::vector<Phase>{Activate(h, u"sheet"_s), Press(h, u"alt+F4"_s)};
       },
       // The picker closed with the program enters its sheet's documents into the database, as
       // its «Закрыть» does.
       [](const Scene& s, const Line&, Memory&, Deed& d) {
         if (s.pickerWindow) d.mayWriteDatabase = true;
       }},
  };
  return table;
}

}  // namespace

const std::vector<StepKind>& StepKinds() {
  static const std::vector<StepKind> kinds = [] {
    std::vector<StepKind> all = Table();
    // Key by key: the field's phases with one phase a character.
    for (StepKind& k : all)
      if (QByteArrayView(k.name) == "field-keys") {
        const StepKind& field = *std::find_if(
            all.begin(), all.end(), [](const StepKind& f) { return QByteArrayView(f.name) == "field"; });
        k.can = field.can;
        k.tells = field.tells;
        k.act = [](Hands& h, const Scene&, const Line& l) {
          std::vector<Phase> phases = SelectField(h, l.arg(0));
          for (const QChar c : l.arg(1)) phases.push_back(Type(h, QString(c)));
          return phases;
        };
      }
    return all;
  }();
  return kinds;
}

const StepKind* FindStep(const QString& name) {
  for (const StepKind& k : StepKinds())
    if (name == QLatin1StringView(k.name)) return &k;
  return nullptr;
}

}  // namespace wander
