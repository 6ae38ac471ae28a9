#include "app/run/OstrimAssembly.h"

#include "attributes/clsAttDoc.h"
#include "attributes/clsAttrECO.h"
#include "database/DesiDocDB.h"
#include "frame/DatabaseStartup.h"
#include "frame/EditionProfiles.h"
#include "frame/RunObjects.h"

namespace app {

namespace {

// The database layer at start-up, over the run's object frame::gDesiDocDB.
class DesiDocDBStartup : public frame::DatabaseStartup {
 public:
  void ThisAppPath(const QString& folder) override {
    // The edition flags are known only now (the marker files are tested after the object was
    // made); the database layer needs them to find the edition's own database file.
    DesiDocDBSettings settings = Db().Settings();
    settings.editionTelbisd = frame::gEditionTelbisd;
    settings.editionMorvad = frame::gEditionMorvad;
    settings.editionQuend015 = frame::gEditionQuend015;
    settings.editionQuend045 = frame::gEditionQuend045;
    settings.editionSulma = frame::gEditionSulma;
    settings.computerName = frame::gComputerName;
    settings.userName = frame::gUserName;
    Db().SetSettings(settings);
    Db().ThisAppPath(folder);
  }
  bool ConnIsExist(bool& bConn, QString& fnMDB, QString& ffnMDB) override {
    return Db().ConnIsExist(bConn, fnMDB, ffnMDB);
  }
  void ConnEnd(bool& bConn) override { Db().ConnEnd(bConn); }
  std::optional<QStringList> AdminsFromDB(const QString& sAdminField) override {
    bool bRead = false;
    QStringList admins = Db().AdminsFromDB(sAdminField, bRead);
    if (!bRead) return std::nullopt;
    return admins;
  }
  // The reference catalogues of the database layer are not in the build yet.
  std::shared_ptr<Commun::CatalogueServices> CatalogueServices() override { return nullptr; }

 private:
  static clsDesiDocDB& Db() {
    if (!frame::gDesiDocDB) throw platform::Error(QStringLiteral("Объект базы данных не создан"));
    return *frame::gDesiDocDB;
  }
};

}  // namespace

OstrimAssembly::OstrimAssembly() : m_database(std::make_unique<DesiDocDBStartup>()) {}
OstrimAssembly::~OstrimAssembly() = default;

std::shared_ptr<clsDesiDocDB> OstrimAssembly::NewDesiDocDB() { return std::make_shared<clsDesiDocDB>(); }
std::shared_ptr<clsAttDoc> OstrimAssembly::NewAttDoc() { return std::make_shared<clsAttDoc>(); }
std::shared_ptr<clsAttrECO> OstrimAssembly::NewAttrECO() { return std::make_shared<clsAttrECO>(); }

frame::DatabaseStartup* OstrimAssembly::Database() { return m_database.get(); }

}  // namespace app
