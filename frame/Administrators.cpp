#include "frame/Administrators.h"

#include "frame/RunObjects.h"

namespace Commun {

namespace {

struct ProgramColumn {
  const char16_t* exe;
  const char16_t* column;
};

const ProgramColumn kColumns[] = {
    {u"ostrim", u"OSTRIM_ADMIN"}, {u"pelna", u"PELNA_ADMIN"},   {u"murok", u"MUROK_ADMIN"},
    {u"lisk", u"LISK_ADMIN"},     {u"vemb", u"VEMB_ADMIN"},     {u"sodal", u"SODAL_ADMIN"},
    {u"kintor", u"KINTOR_ADMIN"}, {u"farvel", u"FARVEL_ADMIN"},
};

}  // namespace

QString AdminFieldName(const QString& exeName) {
  const QString lower = exeName.toLower();
  for (const ProgramColumn& c : kColumns)
    if (lower == QStringView(c.exe)) return QString::fromUtf16(c.column);
  return QString();
}

QString AdminFieldName() { return AdminFieldName(frame::gExeName); }

bool UserIsAdmin(const QStringList& admins, const QString& login) {
  if (admins.size() == 1 && admins.first().isEmpty()) return true;
  for (const QString& admin : admins)
    if (!admin.isEmpty() && admin.compare(login, Qt::CaseInsensitive) == 0) return true;
  return false;
}

bool UserIsAdmin() { return UserIsAdmin(frame::gAdmins, frame::gUserName); }

}  // namespace Commun
