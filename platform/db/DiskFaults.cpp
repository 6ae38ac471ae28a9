/*
 * Sits between SQLite and the operating system's files so that writes can be made to fail on
 * purpose after a set number have gone through. setDiskFaults registers the layer as SQLite's
 * default VFS and sets the limit and the kind of failure; a database opened after that gets files
 * whose calls are handed on to the system's file, with writes and truncations counted first. The
 * settings and the count are atomics shared by every file of the process, not kept per connection.
 * A connection keeps the VFS it was opened with, so the first setDiskFaults has to come before the
 * opening it is meant to affect.
 */
#include "platform/db/DiskFaults.h"

#include <sqlite3.h>

#include <atomic>
#include <mutex>

namespace platform::db {

namespace {

// Negative lets every write through; 0 refuses from the very first.
std::atomic<qint64> g_writesBefore{-1};
std::atomic<int> g_kind{DiskFaults::Full};
std::atomic<qint64> g_writes{0};

sqlite3_vfs* g_system = nullptr;  // the system's VFS that the layer passes everything to

// A file of the layer: its methods, then the system's file, which follows it in the same block.
struct File {
  // Has to stay the first member: SQLite hands back a sqlite3_file*, and real() casts it to File*.
  sqlite3_file base;
  sqlite3_file* real;
};

sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

// One write more; false when it is to fail.
bool writeAllowed() {
  // The number of earlier attempts, counting from 0, so with a limit of 3 the attempts numbered 0,
  // 1 and 2 pass and number 3 fails. Refused attempts count too, so every later one fails as well
  // until setDiskFaults starts the count again.
  const qint64 n = g_writes.fetch_add(1);
  const qint64 before = g_writesBefore.load();
  return before < 0 || n < before;
}

int refusal() { return g_kind.load() == DiskFaults::Full ? SQLITE_FULL : SQLITE_IOERR_WRITE; }

int fileClose(sqlite3_file* f) {
  const int rc = real(f)->pMethods ? real(f)->pMethods->xClose(real(f)) : SQLITE_OK;
  f->pMethods = nullptr;
  return rc;
}
int fileRead(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
  return real(f)->pMethods->xRead(real(f), data, amount, offset);
}
int fileWrite(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
  if (!writeAllowed()) return refusal();
  return real(f)->pMethods->xWrite(real(f), data, amount, offset);
}
int fileTruncate(sqlite3_file* f, sqlite3_int64 size) {
  // A truncation uses up one write of the same count, but has its own I/O error code.
  if (!writeAllowed()) return g_kind.load() == DiskFaults::Full ? SQLITE_FULL : SQLITE_IOERR_TRUNCATE;
  return real(f)->pMethods->xTruncate(real(f), size);
}
int fileSync(sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); }
int fileSize(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
int fileLock(sqlite3_file* f, int lock) { return real(f)->pMethods->xLock(real(f), lock); }
int fileUnlock(sqlite3_file* f, int lock) { return real(f)->pMethods->xUnlock(real(f), lock); }
int fileCheckReserved(sqlite3_file* f, int* out) {
  return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int fileControl(sqlite3_file* f, int op, void* arg) {
  return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int fileSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int fileCharacteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
// The shared memory of WAL mode is handed out as a mapping, so what SQLite stores there is not
// counted as a write.
int fileShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
  return real(f)->pMethods->xShmMap(real(f), page, size, extend, out);
}
int fileShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void fileShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int fileShmUnmap(sqlite3_file* f, int remove) { return real(f)->pMethods->xShmUnmap(real(f), remove); }
// No memory-mapped reads: every page comes through xRead (and every write through xWrite).
int fileFetch(sqlite3_file*, sqlite3_int64, int, void** out) {
  *out = nullptr;
  // Success with a null page is no error to SQLite: it falls back to xRead.
  return SQLITE_OK;
}
int fileUnfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

const sqlite3_io_methods kMethods = {
    3,
    fileClose,
    fileRead,
    fileWrite,
    fileTruncate,
    fileSync,
    fileSize,
    fileLock,
    fileUnlock,
    fileCheckReserved,
    fileControl,
    fileSectorSize,
    fileCharacteristics,
    fileShmMap,
    fileShmLock,
    fileShmBarrier,
    fileShmUnmap,
    fileFetch,
    fileUnfetch,
};

int vfsOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  File* file = reinterpret_cast<File*>(f);
  // SQLite allocates szOsFile bytes for each file, and installLayer asks for enough to hold both
  // parts; the system's file begins right after File.
  file->real = reinterpret_cast<sqlite3_file*>(file + 1);
  file->real->pMethods = nullptr;
  const int rc = g_system->xOpen(g_system, name, file->real, flags, outFlags);
  // SQLite calls xClose exactly when pMethods is set, even after a failed open, so the layer's
  // file mirrors what the system's open left.
  file->base.pMethods = file->real->pMethods ? &kMethods : nullptr;
  return rc;
}
// Deletions are neither counted nor refused, so a journal can still be removed once writes fail.
int vfsDelete(sqlite3_vfs*, const char* name, int syncDir) {
  return g_system->xDelete(g_system, name, syncDir);
}
int vfsAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
  return g_system->xAccess(g_system, name, flags, out);
}
int vfsFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
  return g_system->xFullPathname(g_system, name, size, out);
}
void* vfsDlOpen(sqlite3_vfs*, const char* name) { return g_system->xDlOpen(g_system, name); }
void vfsDlError(sqlite3_vfs*, int size, char* out) { g_system->xDlError(g_system, size, out); }
void (*vfsDlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
  return g_system->xDlSym(g_system, handle, symbol);
}
void vfsDlClose(sqlite3_vfs*, void* handle) { g_system->xDlClose(g_system, handle); }
int vfsRandomness(sqlite3_vfs*, int size, char* out) { return g_system->xRandomness(g_system, size, out); }
int vfsSleep(sqlite3_vfs*, int micro) { return g_system->xSleep(g_system, micro); }
int vfsCurrentTime(sqlite3_vfs*, double* out) { return g_system->xCurrentTime(g_system, out); }
int vfsLastError(sqlite3_vfs*, int size, char* out) { return g_system->xGetLastError(g_system, size, out); }
int vfsCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
  return g_system->xCurrentTimeInt64(g_system, out);
}

sqlite3_vfs g_layer;

// Puts the layer in front of the system's VFS as the default, once.
void installLayer() {
  static std::once_flag once;
  std::call_once(once, [] {
    g_system = sqlite3_vfs_find(nullptr);
    g_layer = sqlite3_vfs{};
    g_layer.iVersion = 2;
    // For example, with a 16-byte File and a system file of 120 bytes, SQLite allocates 136.
    g_layer.szOsFile = static_cast<int>(sizeof(File)) + g_system->szOsFile;
    g_layer.mxPathname = g_system->mxPathname;
    g_layer.zName = "ostrim-disk-faults";
    g_layer.xOpen = vfsOpen;
    g_layer.xDelete = vfsDelete;
    g_layer.xAccess = vfsAccess;
    g_layer.xFullPathname = vfsFullPathname;
    g_layer.xDlOpen = vfsDlOpen;
    g_layer.xDlError = vfsDlError;
    g_layer.xDlSym = vfsDlSym;
    g_layer.xDlClose = vfsDlClose;
    g_layer.xRandomness = vfsRandomness;
    g_layer.xSleep = vfsSleep;
    g_layer.xCurrentTime = vfsCurrentTime;
    g_layer.xGetLastError = vfsLastError;
    g_layer.xCurrentTimeInt64 = vfsCurrentTimeInt64;
    // The 1 makes it the default. SQLite keeps the pointer, which is why g_layer is a static
    // object.
    sqlite3_vfs_register(&g_layer, 1);
  });
}

}  // namespace

// Returns the settings replaced, which can be passed back to restore them; the count restarts from
// 0 then too.
DiskFaults setDiskFaults(DiskFaults faults) {
  installLayer();
  const DiskFaults previous{g_writesBefore.load(), static_cast<DiskFaults::Kind>(g_kind.load())};
  g_kind = faults.kind;
  g_writesBefore = faults.writesBefore;
  g_writes = 0;
  return previous;
}

// Attempts since the last setDiskFaults, refused ones included.
qint64 diskWrites() { return g_writes.load(); }

}  // namespace platform::db
