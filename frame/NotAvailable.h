#pragma once
// A part of the program that this build does not have yet. The services the frame calls on
// other subsystems (frame/RunAssembly.h) answer every call with this failure until their
// subsystem provides them; start-up shows its text, writes nothing false to the log and ends
// with a failure exit code.

#include <QString>

#include "platform/core/Error.h"

namespace frame {

class NotAvailable : public platform::Error {
 public:
  // `what`: the command or window, as the user knows it ("команда -pdf",
  // "окно «Основная надпись»").
  explicit NotAvailable(const QString& what);
  const QString& subject() const { return m_what; }

 private:
  QString m_what;
};

// "Недоступно в этой сборке программы: <what>."
QString NotAvailableText(const QString& what);

}  // namespace frame
