// The floating drop-down list of the title-block window: one editable combo box (cboFloat) that
// opens over the field being edited, filled with that field's choices, and writes its text back
// into the field by the field's rule when it closes. One table says, per field, where its entries
// come from and how the chosen text is written.
//
// The list's events on the toolkit's combo box: an item chosen (activated) is its Click, Enter
// its KeyPress 13, Escape its KeyUp 27 (the window's own Escape never sees it), the focus moving
// elsewhere its LostFocus (the popup taking the focus is not a leaving), the popup opening its
// DropDown. Typed text is never added as an item.
//
// Choosing an item, Enter and Escape close the list with the focus on the input button. A click
// into another field closes it too (its text written) and leaves the focus in the field clicked,
// so what is typed next lands there; Tab and Shift+Tab close it and move on from the field under
// the list in the window's order of keys.
//
// Closed, the list is parked: hidden, locked, empty, at the caption of the project field, where no
// field lies, so a second close (the focus moving to the input button) finds no field.

#include <QComboBox>
#include <QTimer>
#include <QWidget>

#include "attributes/clsAttDoc.h"
#include "database/CacheTable.h"
#include "database/CatalogueColumns.h"
#include "database/DesiDocDB.h"
#include "documents/Ostrim.h"
#include "frame/EditionProfiles.h"
#include "frame/RunObjects.h"
#include "frame/Settings.h"
#include "frame/WinAPI.h"
#include "frame/vb/Color.h"
#include "frame/vb/Like.h"
#include "frame/vb/Text.h"
#include "specification/Duplicates.h"
#include "windows/binding/Binder.h"
#include "windows/controls/KeyCodes.h"
#include "windows/title/TitleForm.h"
#include "windows/title/TitleShared.h"
#include "windows/title/frmTitle1.h"

using windows::Control;
using windows::Event;
using windows::EventArgs;

namespace {

const QString kCancel = QStringLiteral("Отмена");
constexpr int kNoEmptyItemFrom = 20;  // a list of this many entries gets no empty item first

// Where a field's entries come from.
enum class Source : quint8 {
  None,        // no entries: the list is an inline editor
  Column,      // the distinct values of a column of the database
  FirstUse,    // the first-use candidates
  Notice,      // the designation's last change notice still to be issued
  Registry,    // the assembly units of the registry, designation, three blanks and name
  Names,       // the names (the registry's under two edition profiles)
  Duplicates,  // the designation's inventory-book entry and its earlier PDF duplicates
};

// How the list's text is written into its field.
enum class Rule : quint8 {
  Plain,
  FirstUse,
  Inventory,
  Notice,
  Designation,
  Name,
  Organisation,
  Letters,
};

struct FloatRow {
  const char16_t* field;
  Source source;
  Rule rule = Rule::Plain;
  const char16_t* table = nullptr;
  const char16_t* column = nullptr;
  bool employees = false;  // a signature name: the employees' surnames come with it
};

// clang-format off
constexpr FloatRow kFloatRows[] = {
    {u"txtProj", Source::Column, Rule::Plain, u"PROJS", u"PROJ"},
    {u"txtPerv", Source::FirstUse, Rule::FirstUse},
    {u"txtSpra", Source::None},
    {u"txtNdoc", Source::Notice, Rule::Notice},
    {u"txtAddb", Source::Column, Rule::Plain, u"JOBS", u"JOB4"},
    {u"txtDesi", Source::Column, Rule::Plain, u"FAMIS", u"FAM1", true},
    {u"txtChec", Source::Column, Rule::Plain, u"FAMIS", u"FAM2", true},
    {u"txtTcon", Source::Column, Rule::Plain, u"FAMIS", u"FAM3", true},
    {u"txtAddf", Source::Column, Rule::Plain, u"FAMIS", u"FAM4", true},
    {u"txtNcon", Source::Column, Rule::Plain, u"FAMIS", u"FAM5", true},
    {u"txtAppr", Source::Column, Rule::Plain, u"FAMIS", u"FAM6", true},
    {u"txtOboz", Source::Registry, Rule::Designation},
    {u"txtNaim", Source::Names, Rule::Name},
    {u"txtLite", Source::Column, Rule::Letters, u"LITS", u"LIT"},
    {u"txtFirm", Source::Column, Rule::Organisation, u"FIRMS", u"FIRM"},
    {u"txtInpo", Source::Duplicates, Rule::Inventory},
    {u"txtInvz", Source::None},
    {u"txtIndu", Source::None},
    {u"txtAdoc", Source::None},
    {u"txtIcus", Source::None},
    {u"txtAtop", Source::None},
    {u"txtAlit", Source::Column, Rule::Plain, u"PROJS", u"ALIT"},
};
// clang-format on

const FloatRow* FloatRowOf(const Control& field) {
  for (const FloatRow& row : kFloatRows)
    if (field.is(row.field)) return &row;
  return nullptr;
}

QString Str(const char16_t* text) { return QString::fromUtf16(text); }

// The column's distinct values; one empty entry without a database.
QStringList ColumnValues(const QString& table, const QString& column) {
  if (!frame::gDesiDocDB) return {QString()};
  QStringList values = frame::gDesiDocDB->ExtractFromField(table, column);
  return values.isEmpty() ? QStringList{QString()} : values;
}

// The stored text with its line breaks; the text itself when it is not stored.
QString WithBreaks(const QString& table, const QString& text) {
  if (!frame::gDesiDocDB) return text;
  qint64 id = 0;
  return frame::gDesiDocDB->TextFromDBWidthCrLf(
      table, table == u"FIRMS" ? QStringLiteral("FIRM") : QStringLiteral("NAIM"), QStringLiteral("CAD"), text,
      id);
}

QStringList SplitAtThreeBlanks(const QString& text) { return text.split(QStringLiteral("   ")); }

}  // namespace

QStringList frmTitle1::FloatEmployeeFilter(const QStringList& entries, const QStringList& employees,
                                           bool only) {
  if (!only || entries.isEmpty() || entries.first().isEmpty() || employees.isEmpty() ||
      employees.first().isEmpty())
    return entries;
  QStringList kept;
  for (const QString& entry : entries) {
    bool employee = entry.isEmpty();
    for (const QString& surname : employees)
      employee = employee || QString::compare(entry, surname, Qt::CaseInsensitive) == 0;
    kept << (employee ? entry : QString());
  }
  return kept;
}

QStringList frmTitle1::FloatItems(const QStringList& entries) {
  QStringList items;
  if (entries.size() < kNoEmptyItemFrom) items << QString();
  for (const QString& entry : entries)
    if (!entry.isEmpty()) items << entry;
  return items;
}

QStringList frmTitle1::FloatFirstUse(const QString& oboz, const clsAttDoc* record) {
  QStringList list{QString()};
  if (oboz.isEmpty()) return list;
  if (record && !record->WhereUsed.isEmpty()) list.first() = record->WhereUsed;
  QString product, code;
  if (frame::gDesiDocDB) {
    QString one, multi, name, withSpace, izme, izmRnd, types;
    frame::gDesiDocDB->ObozFromString(oboz, product, code, one, multi, name, withSpace, izme, izmRnd, types,
                                      false);
  }
  if (!code.isEmpty() && !vb::Like(product, QStringLiteral("[А-Я][А-Я][А-Я][А-Я].7[1-6]####.###*"))) {
    if (list.first().isEmpty())
      list.first() = product;
    else if (product != list.first())
      list << product;
  } else if (list.first().isEmpty() && frame::gOstrim && frame::gExcel) {
    if (const std::optional<xl::Workbook> book = frame::gExcel->activeWorkbook()) {
      const QStringList documents = frame::gOstrim->ListObozNaimFromSpis(*book);
      if (!documents.isEmpty()) list = documents;
    }
  }
  return list;
}

QStringList frmTitle1::FloatEntries(const Control& field, QStringList& employees) {
  employees = {QString()};
  const FloatRow* row = FloatRowOf(field);
  if (!row) return {QString()};
  switch (row->source) {
    case Source::None:
      return {QString()};
    case Source::Column:
      if (row->employees && frame::gDesiDocDB) employees = frame::gDesiDocDB->ExtractWorkers();
      return ColumnValues(Str(row->table), Str(row->column));
    case Source::FirstUse:
      return FloatFirstUse(C(u"txtOboz").text(), frame::gAttDoc.get());
    case Source::Notice:
      return {frame::gDesiDocDB ? frame::gDesiDocDB->LastIzmEcoPgs(C(u"txtOboz").text()) : QString()};
    case Source::Registry: {
      QStringList list;
      if (frame::gDesiDocDB) {
        CacheTable table;
        QString project;
        frame::gDesiDocDB->ExtractObozNaim(table, QStringLiteral("Сборочные единицы"), project, false);
        for (int r = 0; r < table.rows(); ++r) {
          const QString oboz = table(database::sectionlist::kDesignation, r);
          if (!oboz.isEmpty()) list << oboz + QStringLiteral("   ") + table(database::sectionlist::kName, r);
        }
      }
      return list.isEmpty() ? QStringList{QString()} : list;
    }
    case Source::Names:
      return ColumnValues(frame::gEditionQuend015 || frame::gEditionQuend045 ? QStringLiteral("REGISTRY")
                                                                             : QStringLiteral("NAIMS"),
                          QStringLiteral("NAIM"));
    case Source::Duplicates: {
      // Without a designation there is nothing to look for (every duplicate would match).
      const QString oboz = vb::Trim(C(u"txtOboz").text());
      if (oboz.isEmpty()) return {QString()};
      return CommunOstrimAndMcad::DuplicatesInfo(oboz).split(u'•');
    }
  }
  return {QString()};
}

void frmTitle1::FloatListShow(Control& field) {
  Control& list = C(u"cboFloat");
  list.setForeColor(vb::kBlack);
  list.move(field.left(), field.top(), field.width() - 10, list.height());
  QStringList employees;
  QStringList entries = FloatEntries(field, employees);
  entries = FloatEmployeeFilter(entries, employees, frame::settings.OnlyEmloyees);
  list.setItems(FloatItems(entries));
  list.setToolTip(field.toolTip());
  list.setVisible(true);
  QComboBox* combo = m_form ? qobject_cast<QComboBox*>(m_form->binder().widget(list)) : nullptr;
  if (combo) combo->raise();
  list.setLocked(false);
  list.setText(vb::Trim(QString(field.text()).replace(QStringLiteral("\r\n"), QStringLiteral(" "))));
  if (combo && combo->isVisible()) combo->showPopup();
  windows::title::IgnoreFailure([&] { list.setFocus(); });
}

windows::Control* frmTitle1::FloatListField() const {
  const Control& list = C(u"cboFloat");
  for (const auto& c : m_controls->all())
    if (c->kind() == windows::Kind::TextBox && c->left() == list.left() && c->top() == list.top())
      return c.get();
  return nullptr;
}

void frmTitle1::FloatListToField() { FloatListClose(FocusAfterList::ToInput); }

void frmTitle1::FloatListClose(FocusAfterList focus) {
  for (const auto& c : m_controls->all())
    if (vb::Like(c->name(), QStringLiteral("lbl*"))) c->setForeColor(vb::kGrayText);
  Control& list = C(u"cboFloat");
  QComboBox* combo = m_form ? qobject_cast<QComboBox*>(m_form->binder().widget(list)) : nullptr;
  const auto hide = [&] {
    if (combo) combo->lower();
    list.setVisible(false);
  };
  Control* field = FloatListField();
  if (!field) {
    hide();
    return;
  }
  const QString text = list.text();
  if (text != kCancel) FloatWrite(*field, text);
  // Parked first: the focus leaving the list closes it once more, and then finds no field. The
  // focus leaves before the list hides, or the toolkit would hand it on to a control of its own.
  const Control& parking = C(u"lblProj");
  list.move(parking.left(), parking.top(), parking.width(), list.height());
  if (focus == FocusAfterList::ToInput) windows::title::IgnoreFailure([&] { C(u"cmdInput").setFocus(); });
  hide();
  list.clear();
  list.setLocked(true);
}

void frmTitle1::FloatWrite(Control& field, const QString& text) {
  const FloatRow* row = FloatRowOf(field);
  switch (row ? row->rule : Rule::Plain) {
    case Rule::Plain:
      field.setText(text);
      break;
    case Rule::FirstUse:
      if (text.contains(u' ')) {
        field.setToolTip(text);
        const bool program = vb::Like(text, QStringLiteral("* ПО")) ||
                             vb::Like(text, QStringLiteral("* СПО")) ||
                             vb::Like(text, QStringLiteral("* ВПО"));
        field.setText(program ? text : vb::Trim(text.left(text.indexOf(u' '))));
      } else {
        field.setText(text);
      }
      break;
    case Rule::Inventory:
      if (text.isEmpty()) {
        field.setText(QString());
      } else {
        field.setToolTip(text);
        qsizetype digits = 0;
        while (digits < text.size() && text.at(digits).isDigit() && text.at(digits).unicode() < 128) ++digits;
        field.setText(QString::number(digits ? text.left(digits).toLongLong() : 0));
      }
      break;
    case Rule::Notice: {
      if (text.isEmpty()) break;
      const QStringList parts = SplitAtThreeBlanks(text);
      if (parts.size() == 3) {
        C(u"txtIzml").setToolTip(parts.at(2));
        field.setText(parts.at(1));
        C(u"txtIzme").setText(parts.at(0));
      } else {
        field.setText(text);
      }
      break;
    }
    case Rule::Designation:
      FloatDesignation(field, text);
      break;
    case Rule::Name:
      field.setText(WithBreaks(QStringLiteral("NAIMS"), text));
      break;
    case Rule::Organisation:
      field.setText(WithBreaks(QStringLiteral("FIRMS"), text));
      break;
    case Rule::Letters:
      if (vb::Like(text, QStringLiteral("*[CcСс][МмMm].*")))
        field.setText(QStringLiteral("См.\r\n") + vb::Trim(text.mid(3)));
      else
        field.setText(text);
      break;
  }
}

void frmTitle1::FloatDesignation(Control& field, const QString& text) {
  if (vb::Like(text, QStringLiteral("*?* ВН")) || vb::Like(text, QStringLiteral("*?*-УД"))) {
    field.setText(text);
    return;
  }
  const qsizetype p = text.indexOf(u' ');  // 0-based: the blank's position less one
  if (p <= 0) {
    field.setText(text);
    return;
  }
  QString name = vb::Trim(text.mid(p));
  QString oboz = vb::Trim(text.left(p));
  const qsizetype q = name.indexOf(u' ');
  if (q >= 1 && vb::Like(name.left(q + 1), QStringLiteral("[А-ЯЁ][А-ЯЁ]*"))) {
    oboz += u' ' + name.left(q + 1);
    name = vb::Trim(name.mid(q + 1));
  }
  C(u"txtNaim").setText(WithBreaks(QStringLiteral("NAIMS"), name));
  field.setText(oboz);
}

void frmTitle1::WireFloatList(windows::ControlSet& controls) {
  Control& list = controls(u"cboFloat");
  list.on(Event::Click, [this] { FloatListToField(); });
  list.on(Event::KeyPress, [this](EventArgs& args) {
    if (args.key != windows::keys::kEnter) return;
    args.key = 0;
    FloatListToField();
  });
  list.on(Event::KeyUp, [this](EventArgs& args) {
    if (args.key != windows::keys::kEscape) return;
    args.key = 0;
    C(u"cboFloat").setText(kCancel);
    FloatListToField();
  });
  // The focus gone elsewhere (a click into another field): the list closes, the focus stays there.
  list.on(Event::LostFocus, [this] { FloatListClose(FocusAfterList::WhereItWent); });
  // Tab and Shift+Tab go on from the field under the list, as from the field itself.
  list.on(Event::KeyDown, [this](EventArgs& args) {
    if (args.key != windows::keys::kTab || !m_form) return;
    args.key = 0;
    if (const Control* field = FloatListField())
      m_form->binder().focusNext(*field, !(args.shift & windows::keys::kShiftBit));
  });
  list.on(Event::DropDown, [this] {
    if (!m_form) return;
    windows::Binder& binder = m_form->binder();
    auto* combo = qobject_cast<QComboBox*>(binder.widget(C(u"cboFloat")));
    QTimer* timer = binder.timer(C(u"Timer2"));
    if (!combo || !timer) return;
    C(u"Timer2").setEnabled(true);
    const double room = C(u"frmTitle1").width() - C(u"fraTitle1").left() - C(u"cboFloat").left();
    WinAPI::FitComboDrop(*m_form, *combo, *timer, room);
  });
  controls(u"Timer2").on(Event::Timer, [this] {
    if (!m_form) return;
    windows::Binder& binder = m_form->binder();
    if (auto* combo = qobject_cast<QComboBox*>(binder.widget(C(u"cboFloat"))))
      WinAPI::FitComboHeight(*m_form, *combo, binder.widget(C(u"fraTitle1")));
    if (QTimer* timer = binder.timer(C(u"Timer2"))) timer->stop();
    C(u"Timer2").setEnabled(false);
  });
}
