/*
 * Keeps procedures in a hash for lookup and their names in a list for order. A call checks the
 * name first and the argument count second, so a procedure starts only with the number of
 * arguments it was registered for.
 */
#include "windows/controls/NameTable.h"

#include "platform/core/Error.h"

namespace windows {

void NameTable::add(const QString& name, int arity, Procedure procedure) {
  // A name added again replaces its procedure and arity but keeps its first place, so names()
  // holds no duplicates.
  if (!m_procedures.contains(name)) m_order << name;
  m_procedures.insert(name, Entry{arity, std::move(procedure)});
}

void NameTable::add(const QString& name, std::function<void()> procedure) {
  add(name, 0, [p = std::move(procedure)](const QVariantList&) {
    p();
    return QVariant();
  });
}

QVariant NameTable::call(const QString& name, const QVariantList& args) const {
  const auto it = m_procedures.constFind(name);
  if (it == m_procedures.constEnd())
    throw platform::Error(
        QStringLiteral("Объект не поддерживает это свойство или метод: ") + m_windowName + u'.' + name,
        kErrNoProcedure);
  if (args.size() != it->arity)
    throw platform::Error(QStringLiteral("Неверное число аргументов: ") + m_windowName + u'.' + name,
                          kErrArgumentCount);
  return it->procedure(args);
}

Control& NameTable::control(const QString& name, int index) const {
  if (!m_controls) {
    // A negative index means no index: the failure shows "txtDesi" for -1 and "imgLogo(9)" for 9.
    const QString shown = index < 0 ? name : name + u'(' + QString::number(index) + u')';
    throw platform::Error(QStringLiteral("Элемент управления не найден: ") + m_windowName + u'.' + shown,
                          kErrNoControl);
  }
  return (*m_controls)(name, index);
}

}  // namespace windows
