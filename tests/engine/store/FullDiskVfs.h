#pragma once
// A SQLite file system over the real one whose disk can be declared full: while it is, every
// write that would grow a file fails with SQLITE_FULL, as on a real full disk (writes into
// space a file already has still succeed). For machines where a small file system cannot be
// mounted. Its syncs can be watched (and held, as by a stalled disk) through OnSync.
#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <functional>

namespace testvfs {

inline std::atomic<bool>& DiskFull() {
    static std::atomic<bool> full{false};
    return full;
}

struct File {
    sqlite3_file base;
    sqlite3_file* real;
};

// Called before each sync, on the syncing thread; empty for none.
inline std::function<void()>& OnSync() {
    static std::function<void()> hook;
    return hook;
}

inline sqlite3_vfs* RealVfs() { return sqlite3_vfs_find(nullptr); }
inline sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

inline int Close(sqlite3_file* f) {
    sqlite3_file* r = Real(f);
    int rc = r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
    sqlite3_free(r);
    return rc;
}
inline int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 off) { return Real(f)->pMethods->xRead(Real(f), p, n, off); }
inline int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 off) {
    sqlite3_file* r = Real(f);
    if (DiskFull()) {
        sqlite3_int64 size = 0;
        if (r->pMethods->xFileSize(r, &size) != SQLITE_OK || off + n > size) return SQLITE_FULL;
    }
    return r->pMethods->xWrite(r, p, n, off);
}
inline int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); }
inline int Sync(sqlite3_file* f, int flags) {
    if (OnSync()) OnSync()();
    return Real(f)->pMethods->xSync(Real(f), flags);
}
inline int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
inline int Lock(sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); }
inline int Unlock(sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); }
inline int CheckLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
inline int FileControl(sqlite3_file* f, int op, void* arg) {
    // Growing a file ahead of need is a write too.
    if (op == SQLITE_FCNTL_SIZE_HINT && DiskFull()) return SQLITE_FULL;
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
inline int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
inline int Device(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
inline int ShmMap(sqlite3_file* f, int i, int sz, int extend, void volatile** pp) {
    return Real(f)->pMethods->xShmMap(Real(f), i, sz, extend, pp);
}
inline int ShmLock(sqlite3_file* f, int off, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), off, n, flags); }
inline void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
inline int ShmUnmap(sqlite3_file* f, int del) { return Real(f)->pMethods->xShmUnmap(Real(f), del); }
// No memory-mapped pages: every write goes through Write.
inline int Fetch(sqlite3_file*, sqlite3_int64, int, void** pp) {
    *pp = nullptr;
    return SQLITE_OK;
}
inline int Unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

inline const sqlite3_io_methods kMethods = {3,        Close,    Read,       Write,       Truncate,   Sync,
                                            FileSize, Lock,     Unlock,     CheckLock,   FileControl, SectorSize,
                                            Device,   ShmMap,   ShmLock,    ShmBarrier,  ShmUnmap,   Fetch,
                                            Unfetch};

inline int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<File*>(f);
    file->base.pMethods = nullptr;
    file->real = static_cast<sqlite3_file*>(sqlite3_malloc(RealVfs()->szOsFile));
    if (!file->real) return SQLITE_NOMEM;
    std::memset(file->real, 0, static_cast<size_t>(RealVfs()->szOsFile));
    int rc = RealVfs()->xOpen(RealVfs(), name, file->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        sqlite3_free(file->real);
        file->real = nullptr;
        return rc;
    }
    file->base.pMethods = &kMethods;
    return SQLITE_OK;
}

constexpr const char* kName = "brim-full-disk";

// Registers the file system once (not as the default) and answers its name.
inline const char* Register() {
    static sqlite3_vfs vfs = [] {
        sqlite3_vfs v = *RealVfs();
        v.szOsFile = static_cast<int>(sizeof(File));
        v.zName = kName;
        v.pNext = nullptr;
        v.xOpen = Open;
        return v;
    }();
    static bool registered = sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
    (void)registered;
    return kName;
}

}  // namespace testvfs
