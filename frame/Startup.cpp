#include "frame/Startup.h"

#include <cerrno>
#include <memory>

#include "frame/ActivityLog.h"
#include "frame/Administrators.h"
#include "frame/AppInfo.h"
#include "frame/AttribCatalog.h"
#include "frame/DatabaseStartup.h"
#include "frame/EditionProfiles.h"
#include "frame/ErrorHandler.h"
#include "frame/Func.h"
#include "frame/Messages.h"
#include "frame/RunAssembly.h"
#include "frame/RunObjects.h"
#include "frame/Settings.h"
#include "frame/WinAPI.h"
#include "frame/vb/Text.h"
#include "platform/spreadsheet/xlsx/WriteErrors.h"
#include "platform/system/InstanceLock.h"

namespace frame {

namespace {
std::unique_ptr<platform::system::SingleInstanceLock>& Lock() {
  static std::unique_ptr<platform::system::SingleInstanceLock> lock;
  return lock;
}

using LockProblem = platform::system::SingleInstanceLock::Problem;

// Why the lock cannot be made: the runtime folder or the lock file, and the cause.
QString LockProblemText(const LockProblem& problem) {
  using Kind = LockProblem::Kind;
  QString cause;
  switch (problem.kind) {
    case Kind::NoRuntimeFolder:
      cause = problem.error == ENOTDIR  ? QStringLiteral("Это не папка")
              : problem.error == ENOENT ? QStringLiteral("Папка не найдена")
                                        : xl::xlsx::writeErrorText(problem.error);
      break;
    case Kind::FolderIsLink:
      cause = QStringLiteral("На месте папки ссылка");
      break;
    case Kind::FolderOfAnotherUser:
      cause = QStringLiteral("Папка принадлежит другому пользователю");
      break;
    case Kind::FolderOpenToOthers:
      cause = QStringLiteral("В папку могут записывать другие пользователи");
      break;
    case Kind::FolderNotPrivate:
      cause = QStringLiteral("Папка открыта другим пользователям: нужны права 0700");
      break;
    case Kind::FolderAboveOpen:
      cause = QStringLiteral(
          "Это папка над папкой блокировки; она принадлежит другому пользователю или в неё могут "
          "записывать другие пользователи, и они могут переместить папку блокировки");
      break;
    case Kind::FolderRefused:
    case Kind::FileNotMade:
      cause = xl::xlsx::writeErrorText(problem.error);
      break;
    case Kind::PlaceTaken:
      cause = xl::xlsx::placeTakenText(problem.path);
      break;
  }
  const bool file = problem.kind == Kind::PlaceTaken || problem.kind == Kind::FileNotMade;
  return (file ? QStringLiteral("Не могу создать файл блокировки программы:")
               : QStringLiteral("Папка сеанса пользователя не годится для файла блокировки программы:")) +
         vb::kCrLf + problem.path + vb::kCrLf + vb::kCrLf + cause;
}

}  // namespace

bool AcquireInstanceLock(QString& refusal) {
  if (!Lock()) Lock() = std::make_unique<platform::system::SingleInstanceLock>(appInfo().exeName);
  if (Lock()->tryAcquire()) return true;
  const auto& problem = Lock()->problem();
  refusal = problem ? LockProblemText(*problem) : Commun::kAlreadyRunning;
  return false;
}

void ReleaseInstanceLock() { Lock().reset(); }

}  // namespace frame

namespace Commun {

namespace {

const QString kProcedure = QStringLiteral("PrimarySub");

bool Step(const std::function<void()>& body) { return GuardVoid(kProcedure, body, ErrSep::Blank); }

// Step 10: the database opened again after the program folder was given to it.
void OpenDatabase() {
  using namespace frame;
  DatabaseStartup* db = Database();
  bool bConn = false;
  if (!db || !db->ConnIsExist(bConn, gDbFileName, gDbFullName)) {
    ShowMessage(QStringLiteral("Не удалось поключиться к базе данных"));
    return;
  }
  // A program with no column of its own reads no list, so nobody administers it.
  const QString field = AdminFieldName();
  try {
    gAdmins = field.isEmpty() ? QStringList() : db->AdminsFromDB(field).value_or(QStringList());
  } catch (...) {
    db->ConnEnd(bConn);
    throw;
  }
  db->ConnEnd(bConn);
  gFunc->DesiDocDB(db->CatalogueServices());
  gIsAdmin = UserIsAdmin();
  FillAttribCatalog();
  WriteLog(QStringLiteral("открыто ") + TitleVersion());
}

}  // namespace

bool PrimarySub(bool bBatch) {
  using namespace frame;
  bool result = false;

  if (!Step([] { gComputerName = WinAPI::ComputerAndUserName(gUserName); })) return result;
  if (!Step([] { ClearRunObjects(); })) return result;
  result = true;

  if (!Step([] {
        RunAssembly& assembly = Assembly();
        gDesiDocDB = assembly.NewDesiDocDB();
        gAttDoc = assembly.NewAttDoc();
        gFunc = std::make_shared<clsFunc>();
        gAttrECO = assembly.NewAttrECO();
      }))
    return result;
  if (!Step([] { TestEditionMarkers(); })) return result;

  if (!bBatch) {
    QString refusal;
    if (!Step([&] { AcquireInstanceLock(refusal); })) return result;
    if (!refusal.isEmpty()) {
      ShowMessage(refusal);
      return false;
    }
  }

  if (!Step([] {
        const AppInfo& info = appInfo();
        gAppVersion = QString::number(info.major) + u'.' + QString::number(info.minor);
        gAppTitle = info.title;
        gAppPath = info.folder;
        gExeName = info.exeName;
      }))
    return result;
  if (!Step([] { GetSettingReg(); })) return result;
  if (!Step([] {
        if (DatabaseStartup* db = Database()) db->ThisAppPath(gAppPath);
      }))
    return result;
  if (!Step([] { OpenDatabase(); })) return result;
  return result;
}

}  // namespace Commun
