#pragma once
// Faults of the disk under the database files, put in the way of the database's writes by tests,
// which can neither fill a disk nor break one (and may run as root, who writes read-only files).
//
// Once installed, the connections opened from then on reach their files through a layer of
// SQLite's file system interface (a VFS) that passes everything to the system's own and counts
// the writes to a database file and its journal; from the chosen write on, every write fails as
// a full disk or a failing disk does. Connections opened before keep their way to the files.

#include <QtGlobal>

namespace platform::db {

struct DiskFaults {
  // The writes that go through before the fault; -1: no fault, the writes are only counted.
  qint64 writesBefore = -1;
  // How the failing writes fail: the disk is full, or it cannot write (an I/O error).
  enum Kind { Full, IoError } kind = Full;
};

// Installs the faults (and the layer, the first time) and starts the count of writes again;
// returns the faults there were.
DiskFaults setDiskFaults(DiskFaults faults);
// The writes the database files took, or were refused, since setDiskFaults.
qint64 diskWrites();

}  // namespace platform::db
