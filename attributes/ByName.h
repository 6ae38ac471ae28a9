#pragma once
// Late binding for the records of this folder. Many callers reach a record's members by name at
// run time: the list-sheet transfer, the window transfer, the default texts and the page builders
// get and let "aOboz", "aObozFirst", "aObozRef", call "Clear" or "LiteLast", and the database layer
// calls "EcoByParts". A MemberTable maps each member name, exact and case-sensitive, to what that
// member supports: a property get, a property let, a method call with a fixed number of
// arguments.
//
// An unknown name, or a name used in a way its member does not support (a let of a read-only
// property, a call of a property), throws platform::Error; a by-name read never answers a silent
// empty text. The caller's error handler reports the failure as its own.
//
// Values travel as QVariant: texts as QString, changed flags as bool, the title-page arrays as
// QStringList. Arguments that a method takes by reference (clsAttDoc.OneSpace,
// clsAttrECO.EcoNumber) are written back into the argument list.
//
// Takes: registrations of plain functions (capture-free lambdas) at start. Owns: the name map.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <utility>

namespace attributes {

// Error numbers of the classic late-bound calls.
inline constexpr int kErrTypeMismatch = 13;
inline constexpr int kErrReadOnly = 383;
inline constexpr int kErrNoMember = 438;
inline constexpr int kErrArgCount = 450;

// The text that a let receives: a text as it is; an empty value as ""; a whole or decimal number
// in the runtime's text form (decimal comma). Anything else is a type mismatch.
QString ToText(const QVariant& value);
// An array of texts (a QStringList, or a list whose every element is a text); else a type mismatch.
QStringList ToTextArray(const QVariant& value);

namespace detail {
[[noreturn]] void ThrowNoMember(const QString& className, const QString& name);
[[noreturn]] void ThrowNotReadable(const QString& className, const QString& name);
[[noreturn]] void ThrowReadOnly(const QString& className, const QString& name);
[[noreturn]] void ThrowNotMethod(const QString& className, const QString& name);
[[noreturn]] void ThrowArgCount(const QString& className, const QString& name, int expected, qsizetype given);
}  // namespace detail

template <class T>
class MemberTable {
 public:
  using Getter = QVariant (*)(const T&);
  using Setter = void (*)(T&, const QVariant&);
  using Method = QVariant (*)(T&, QVariantList&);

  explicit MemberTable(QString className) : m_className(std::move(className)) {}

  void addGet(const QString& name, Getter get) { entry(name).get = get; }
  void addLet(const QString& name, Setter let) { entry(name).let = let; }
  void addMethod(const QString& name, int arity, Method call) {
    Entry& e = entry(name);
    e.call = call;
    e.arity = arity;
  }

  QVariant get(const T& object, const QString& name) const {
    const Entry& e = find(name);
    if (!e.get) detail::ThrowNotReadable(m_className, name);
    return e.get(object);
  }
  void let(T& object, const QString& name, const QVariant& value) const {
    const Entry& e = find(name);
    if (!e.let) detail::ThrowReadOnly(m_className, name);
    e.let(object, value);
  }
  QVariant call(T& object, const QString& name, QVariantList& args) const {
    const Entry& e = find(name);
    if (!e.call) detail::ThrowNotMethod(m_className, name);
    if (args.size() != e.arity) detail::ThrowArgCount(m_className, name, e.arity, args.size());
    return e.call(object, args);
  }

  bool canGet(const QString& name) const { return has(name, &Entry::get); }
  bool canLet(const QString& name) const { return has(name, &Entry::let); }
  bool canCall(const QString& name) const { return has(name, &Entry::call); }
  // Every registered name once, in the order of registration.
  const QStringList& names() const { return m_order; }

 private:
  struct Entry {
    Getter get = nullptr;
    Setter let = nullptr;
    Method call = nullptr;
    int arity = 0;
  };

  Entry& entry(const QString& name) {
    auto it = m_entries.find(name);
    if (it == m_entries.end()) {
      m_order.append(name);
      it = m_entries.insert(name, Entry{});
    }
    return it.value();
  }
  const Entry& find(const QString& name) const {
    const auto it = m_entries.constFind(name);
    if (it == m_entries.constEnd()) detail::ThrowNoMember(m_className, name);
    return it.value();
  }
  template <class P>
  bool has(const QString& name, P Entry::*slot) const {
    const auto it = m_entries.constFind(name);
    return it != m_entries.constEnd() && it.value().*slot != nullptr;
  }

  QString m_className;
  QHash<QString, Entry> m_entries;
  QStringList m_order;
};

}  // namespace attributes
