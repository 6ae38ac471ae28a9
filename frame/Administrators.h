#pragma once
// Who administers the program. The shared database is used by several programs of the same
// maker; each has its own column of administrator flags in the users table, named after the
// executable ("ostrim" -> "OSTRIM_ADMIN"). Start-up reads the logins flagged in this program's
// column into frame::gAdmins and decides frame::gIsAdmin; the settings dialog asks again after
// the list was edited.
//
// Safe form: an executable with no column of its own (a renamed program) and a list that could
// not be read both make nobody an administrator; only a list read successfully that names
// nobody (a first use) makes every user one.

#include <QString>
#include <QStringList>

namespace Commun {

// The administrators' column of this program: the executable's name (frame::gExeName) in lower
// case looked up among the maker's programs; empty for any other name.
QString AdminFieldName();
QString AdminFieldName(const QString& exeName);

// Whether frame::gUserName administers the program by frame::gAdmins.
bool UserIsAdmin();
// A list of one empty element (read, nobody named): everybody. No element (not read): nobody.
// Otherwise a non-empty element equal to the login, ignoring letter case.
bool UserIsAdmin(const QStringList& admins, const QString& login);

}  // namespace Commun
