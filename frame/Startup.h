#pragma once
// Commun::PrimarySub: the start-up work that does not need the spreadsheet application. Main
// (frame/Main.h) calls it first with the batch flag; false means the program must end at once.
//
// In order: the computer name and the login; the run's objects cleared (from here the result is
// true); the database layer, the attribute record, the helper object and the change-notice
// record created (frame/RunAssembly.h); the marker files of the edition profiles tested;
// outside batch mode the single-instance test (one running instance per user and executable:
// a second one shows "Программа уже стартовала или не закончила работу" and gets false, as does
// a run whose lock cannot be made, which says why); the program's title, version, folder and
// executable name kept; the settings read; the program
// folder given to the database layer, which opens the database, fills its caches and closes it;
// the database opened again. When it opens: the administrators' list read (frame/Administrators.h),
// the connection closed, the database handed to the helper object, the catalogue of title-block
// attributes filled and "открыто" logged with the title and version. When it does not:
// "Не удалось поключиться к базе данных", and start-up goes on without them.
//
// A failing step shows "PrimarySub: " and the description and PrimarySub returns its result at
// that point; in developer mode the step is tried once more first.

#include <QString>

namespace Commun {

bool PrimarySub(bool bBatch);

// What a second instance is told.
inline const QString kAlreadyRunning = QStringLiteral("Программа уже стартовала или не закончила работу");

}  // namespace Commun

namespace frame {

// The single-instance lock of this run (per user and executable, platform/system/InstanceLock.h),
// taken outside batch mode before the run opens its workbooks (frame::RunArguments) and again, a
// no-op then, by PrimarySub; held until ReleaseInstanceLock (the end of the run). False when it is
// not taken; `refusal` is then what the user is told: Commun::kAlreadyRunning while another
// process holds it, else why the lock cannot be made, naming the runtime folder or the lock file.
bool AcquireInstanceLock(QString& refusal);
void ReleaseInstanceLock();

}  // namespace frame
