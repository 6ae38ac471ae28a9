#include "specification/RowCommands.h"

#include "documents/Ostrim.h"
#include "frame/ErrorHandler.h"
#include "frame/RunObjects.h"
#include "platform/core/Error.h"
#include "specification/Specification.h"

using namespace Qt::StringLiterals;

namespace {

// The shared objects the commands need; a run without them cannot do the work.
void RequireRunObjects() {
  if (!frame::gSpecification || !frame::gOstrim)
    throw platform::Error(u"Объекты документа и спецификации не созданы"_s, 91);
}

bool RowsAddOrDel(const QString& procedure, std::optional<xl::Worksheet>& worksheet, bool bDelete) {
  return Commun::Guard(procedure, false, [&] {
    RequireRunObjects();
    return frame::gSpecification->RowsAddOrDel(worksheet, *frame::gOstrim, bDelete);
  });
}

}  // namespace

namespace CommunOstrimAndMcad {

bool RenumberItems() {
  const quint64 failures = Commun::ReportedFailures();
  const bool done = Commun::Guard(u"RenumberItems"_s, false, [] {
    RequireRunObjects();
    return frame::gSpecification->RenumberItems(frame::gActiveSheet, *frame::gOstrim, 1);
  });
  // A step that said it failed left the numbering unfinished.
  return done && Commun::ReportedFailures() == failures;
}

bool RowsAdd() { return RowsAddOrDel(u"RowsAdd"_s, frame::gActiveSheet, false); }
bool RowsAdd(const xl::Worksheet& worksheet) {
  std::optional<xl::Worksheet> given = worksheet;
  return RowsAddOrDel(u"RowsAdd"_s, given, false);
}

bool RowsDelete() { return RowsAddOrDel(u"RowsDelete"_s, frame::gActiveSheet, true); }
bool RowsDelete(const xl::Worksheet& worksheet) {
  std::optional<xl::Worksheet> given = worksheet;
  return RowsAddOrDel(u"RowsDelete"_s, given, true);
}

}  // namespace CommunOstrimAndMcad
