#include "frame/NotAvailable.h"

namespace frame {

NotAvailable::NotAvailable(const QString& what) : platform::Error(NotAvailableText(what)), m_what(what) {}

QString NotAvailableText(const QString& what) {
  return QStringLiteral("Недоступно в этой сборке программы: ") + what + u'.';
}

}  // namespace frame
