/*
 * Builds one control per catalogue row and answers lookups by name, index, group and parent. The
 * relations between controls are not stored: each query scans the list and compares the rows'
 * names, so its cost grows with the size of the window. The set also works out a control's tag
 * from its row, which each control asks for while it is being constructed.
 */
#include "windows/controls/ControlSet.h"

#include <algorithm>

#include "frame/attribs/AttributeRows.h"
#include "platform/core/Error.h"

namespace windows {

namespace {

// Two null names count as equal, so option buttons lying directly on the window form a group too.
bool SameName(const char16_t* a, const char16_t* b) {
  if (!a || !b) return a == b;
  return QStringView(a) == QStringView(b);
}

}  // namespace

ControlSet::ControlSet(QString windowName, std::span<const ControlDef> catalogue)
    : m_windowName(std::move(windowName)) {
  m_controls.reserve(catalogue.size());
  for (const ControlDef& def : catalogue) m_controls.push_back(std::make_unique<Control>(*this, def));
}

// Compares case-sensitively and returns the first match in table order. With the default index -1
// it finds only a control outside an array; a member needs its own index.
Control* ControlSet::find(QStringView name, int index) const {
  for (const auto& c : m_controls)
    if (c->index() == index && QStringView(c->def().name) == name) return c.get();
  return nullptr;
}

Control& ControlSet::operator()(QStringView name, int index) const {
  if (Control* c = find(name, index)) return *c;
  const QString shown = index < 0 ? name.toString() : name.toString() + u'(' + QString::number(index) + u')';
  throw platform::Error(QStringLiteral("Элемент управления не найден: ") + m_windowName + u'.' + shown,
                        kErrNoControl);
}

QList<Control*> ControlSet::array(QStringView name) const {
  QList<Control*> out;
  for (const auto& c : m_controls)
    if (QStringView(c->def().name) == name) out << c.get();
  // Sorts by index, not by place in the table; rows with equal indexes keep their table order.
  std::stable_sort(out.begin(), out.end(),
                   [](const Control* a, const Control* b) { return a->index() < b->index(); });
  return out;
}

QList<Control*> ControlSet::group(const Control& option) const {
  QList<Control*> out;
  for (const auto& c : m_controls)
    if (c->kind() == Kind::OptionButton && SameName(c->def().name, option.def().name) &&
        SameName(c->def().parent, option.def().parent))
      out << c.get();
  return out;
}

QList<Control*> ControlSet::children(const Control& parent) const {
  QList<Control*> out;
  // The catalogue's parent name and index first: looking the parent up for every control of a
  // window made building its menus take a noticeable while.
  for (const auto& c : m_controls)
    if (c->def().parent && c->def().parentIndex == parent.index() &&
        QStringView(c->def().parent) == QStringView(parent.def().name) && parentOf(*c) == &parent)
      out << c.get();
  return out;
}

// Null means either that the row names no parent or that the set has no control of that name and
// index.
Control* ControlSet::parentOf(const Control& control) const {
  if (!control.def().parent) return nullptr;
  return find(QStringView(control.def().parent), control.def().parentIndex);
}

QString ControlSet::TagOf(const ControlDef& def) const {
  switch (def.tag) {
    case TagRule::None:
      return QString();
    case TagRule::Nodef:
      return QStringLiteral("NODEF");
    case TagRule::Lbl:
      return QStringLiteral("LBL");
    case TagRule::Text:
      return QString::fromUtf16(def.tagText);
    case TagRule::FromAttribute:
      break;
  }
  if (!def.attribute) return QStringLiteral("NODEF");
  const attribs::AttributeRow& row = attribs::Row(*def.attribute);
  // The default texts of a computer are kept under the field's tag: the code, or for the rows
  // without a code (the signatures outside the title block) the database column.
  if (row.tagged && row.code) return QString::fromUtf16(row.code);
  // Reached also by a tagged row without a code. The column serves as the tag only when the row
  // has a kind of default; otherwise the field ends up as NODEF.
  if (row.setts != attribs::Default::None && row.docus.column) return QString::fromUtf16(row.docus.column);
  return QStringLiteral("NODEF");
}

}  // namespace windows
