#include "frame/ErrorHandler.h"

#include <utility>

#include "platform/core/Error.h"

namespace Commun {

QString ErrorText(const QString& procedure, const QString& description, ErrSep sep) {
  QString between;
  switch (sep) {
    case ErrSep::CrLf:
      between = QStringLiteral("\r\n");
      break;
    case ErrSep::TwoCrLf:
      between = QStringLiteral("\r\n\r\n");
      break;
    case ErrSep::TwoCr:
      between = QStringLiteral("\r\r");
      break;
    case ErrSep::Blank:
      between = QStringLiteral(" ");
      break;
    case ErrSep::BlankTwoCr:
      between = QStringLiteral(" \r\r");
      break;
    case ErrSep::BlankTwoCrLf:
      between = QStringLiteral(" \r\n\r\n");
      break;
  }
  return procedure + u':' + between + description;
}

void ReportError(const QString& procedure, const std::exception& e, ErrSep sep) {
  ReportError(procedure, platform::describe(e), sep);
}

namespace {
quint64 g_reported = 0;  // the program's procedures run on the main thread
}

void ReportError(const QString& procedure, const QString& description, ErrSep sep) {
  ++g_reported;
  ShowMessage(ErrorText(procedure, description, sep), platform::ui::kOK);
}

quint64 ReportedFailures() { return g_reported; }

void NoteReportedFailure() { ++g_reported; }

namespace {
thread_local TakenFailures* tTaking = nullptr;
}

TakenFailures::TakenFailures(std::function<bool(const std::exception&)> takes)
    : m_takes(std::move(takes)), m_outer(std::exchange(tTaking, this)) {}

TakenFailures::~TakenFailures() { tTaking = m_outer; }

bool TakenFailures::Taken(const std::exception& e) { return tTaking && tTaking->m_takes(e); }

}  // namespace Commun
