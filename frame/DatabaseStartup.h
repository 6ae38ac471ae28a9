#pragma once
// What start-up needs of the database layer (clsDesiDocDB, the object frame::gDesiDocDB): the
// frame declares it, the run's assembly answers it over the real object.

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

#include "frame/CatalogueServices.h"

namespace frame {

class DatabaseStartup {
 public:
  virtual ~DatabaseStartup() = default;

  // Stores the program folder, finds and opens the shared database, fills the catalogue caches
  // and closes it again; reports its own failures.
  virtual void ThisAppPath(const QString& folder) = 0;
  // The connection bracket: true when a connection is open. bConn becomes true when this call
  // opened it (the caller must close it); fnMDB and ffnMDB then get the file's name and path.
  virtual bool ConnIsExist(bool& bConn, QString& fnMDB, QString& ffnMDB) = 0;
  // Closes the connection when bConn is true; bConn becomes false.
  virtual void ConnEnd(bool& bConn) = 0;
  // The logins flagged in the column sAdminField of the users table, in login order; one empty
  // element when the list was read and flags nobody; nothing when it could not be read.
  virtual std::optional<QStringList> AdminsFromDB(const QString& sAdminField) = 0;
  // The database object as the catalogue services of the helper object (clsFunc::DesiDocDB);
  // null while the database layer does not offer them.
  virtual std::shared_ptr<Commun::CatalogueServices> CatalogueServices() = 0;
};

}  // namespace frame
