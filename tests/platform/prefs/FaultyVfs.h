/*
 * Wraps SQLite's default file layer by copying its function table, replacing the open call and
 * registering the copy as the default. Open puts a small File in front of the real file's own
 * memory and hands SQLite kMethods, whose functions pass each call on or return the error that
 * belongs to the chosen fault. These are plain functions without an instance, so they find the
 * fault through one static pointer: only one FaultyVfs may live at a time, and it must outlive the
 * connections opened through it.
 */
#pragma once
// A SQLite file layer for tests that forwards to the system's own and fails the calls a
// full disk, a failing disk, a read-only file or an unwritable folder would fail. While an
// instance lives it is SQLite's default, so the preference store meets these failures
// exactly where SQLite meets them.
#include <sqlite3.h>

#include <cstring>

namespace prefs_test {

enum class Fault {
  DiskFull,         // no write, no new journal index page
  ReadError,        // every read of a file fails
  ReadOnlyFile,     // the database opens read-only
  UnwritableFolder  // the journal files cannot be made
};

class FaultyVfs {
 public:
  explicit FaultyVfs(Fault fault) {
    Active() = this;
    fault_ = fault;
    // Has to come before the registration below, or it would find this layer and forward to
    // itself.
    real_ = sqlite3_vfs_find(nullptr);
    // The calls not replaced here, such as deleting a file or checking that it exists, go straight
    // to the system's functions.
    vfs_ = *real_;
    vfs_.zName = "faulty";
    // SQLite allocates this many bytes for each open file, so the size must cover the wrapper and
    // the real file that follows it.
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.xOpen = &Open;
    vfs_.pNext = nullptr;
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~FaultyVfs() {
    sqlite3_vfs_unregister(&vfs_);
    Active() = nullptr;
  }
  // SQLite and Active both hold the address of this object, so it must not be copied.
  FaultyVfs(const FaultyVfs&) = delete;
  FaultyVfs& operator=(const FaultyVfs&) = delete;

 private:
  struct File {
    // Must stay the first member: SQLite only knows a sqlite3_file pointer, which is cast to File
    // and back.
    sqlite3_file base;
    sqlite3_file* real;
  };

  static FaultyVfs*& Active() {
    static FaultyVfs* active = nullptr;
    return active;
  }
  static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
  static Fault Now() { return Active()->fault_; }

  static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    FaultyVfs& self = *Active();
    File* wrapper = reinterpret_cast<File*>(file);
    // Clears pMethods, which tells SQLite that there is nothing to close if this returns early
    // with an error.
    std::memset(wrapper, 0, sizeof(File));
    wrapper->real = reinterpret_cast<sqlite3_file*>(wrapper + 1);
    if (self.fault_ == Fault::UnwritableFolder && (flags & SQLITE_OPEN_WAL)) return SQLITE_CANTOPEN;
    if (self.fault_ == Fault::ReadOnlyFile && (flags & SQLITE_OPEN_MAIN_DB)) {
      // Creating makes no sense for a read-only file, so that flag goes too; the database must
      // therefore exist already.
      flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    const int rc = self.real_->xOpen(self.real_, name, wrapper->real, flags, outFlags);
    // SQLite calls close whenever pMethods is set, even after a failed open, so it is set just
    // when the real file needs closing.
    if (wrapper->real->pMethods) wrapper->base.pMethods = &kMethods;
    return rc;
  }

  static int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
  static int Read(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
    if (Now() == Fault::ReadError) return SQLITE_IOERR_READ;
    return Real(f)->pMethods->xRead(Real(f), out, amount, offset);
  }
  static int Write(sqlite3_file* f, const void* in, int amount, sqlite3_int64 offset) {
    // Only writes fail here; truncating and syncing still go through.
    if (Now() == Fault::DiskFull) return SQLITE_FULL;
    return Real(f)->pMethods->xWrite(Real(f), in, amount, offset);
  }
  static int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); }
  static int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
  static int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
  static int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
  static int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
  static int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
  static int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
  static int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
  static int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
  static int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    // This maps the shared index that goes with a write-ahead log, so the log cannot be used under
    // either fault.
    if (Now() == Fault::DiskFull || Now() == Fault::UnwritableFolder) return SQLITE_IOERR_SHMSIZE;
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
  }
  static int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
  }
  static void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
  static int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }
  // No memory-mapped reads: every read goes through Read, where the faults are.
  static int Fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
    *out = nullptr;
    // Success with a null pointer tells SQLite that no mapping is available, and it falls back to
    // an ordinary read.
    return SQLITE_OK;
  }
  static int Unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

  // The 3 is the version of the table and promises entries up to Fetch and Unfetch. The order must
  // match SQLite's struct, as the entries are filled by position.
  static constexpr sqlite3_io_methods kMethods = {
      3,         &Close,   &Read,   &Write,   &Truncate,   &Sync,      &FileSize,   &Lock,
      &Unlock,   &CheckReservedLock, &FileControl, &SectorSize, &DeviceCharacteristics,
      &ShmMap,   &ShmLock, &ShmBarrier, &ShmUnmap, &Fetch, &Unfetch};

  Fault fault_ = Fault::DiskFull;
  sqlite3_vfs* real_ = nullptr;
  // SQLite keeps a pointer to this struct while it is registered, not a copy.
  sqlite3_vfs vfs_{};
};

}  // namespace prefs_test
