/*
 * Wraps the engine's default file layer in a pass-through layer that counts reads and writes of
 * main database files and can fail one chosen call. The constructor builds the layer from the real
 * one, forwarding every layer-level call to it, and registers it as the default. xOpen places the
 * real layer's file just after a small header in the space the engine allocates, and each io
 * method forwards to that file. failRead and failWrite reset the counts and arm one target, and
 * failsNow disarms it when that call comes. All state is in namespace-level globals, so only one
 * object may exist at a time.
 */
#include "FailingVfs.h"

#include <sqlite3.h>

#include <atomic>
#include <stdexcept>

namespace {

// The layer the engine had before, which does the work.
sqlite3_vfs *g_real = nullptr;
// Ours: registered while a FailingVfs lives, kept for the files still open
// through it afterwards.
sqlite3_vfs g_vfs;
// Set by the constructor and cleared by the destructor; a second constructor throws while it is
// set.
bool g_registered = false;

// Raised on every database read or write, armed or not, so reads() and writes() keep counting
// after disarm().
std::atomic<int> g_reads{0}, g_writes{0};
std::atomic<int> g_failReadAt{0}, g_failWriteAt{0};   // 0: nothing armed
// Cleared only by arm(), so it stays true after the failure until the next arming.
std::atomic<bool> g_failed{false};

// The engine hands xOpen szOsFile bytes; base comes first so the engine's sqlite3_file pointer can
// be cast to File.
struct File {
    sqlite3_file base;
    sqlite3_file *real;   // the real layer's file, just after this one
    // True only for files opened with SQLITE_OPEN_MAIN_DB, so journal and other files are neither
    // counted nor failed.
    bool database;
};

sqlite3_file *real(sqlite3_file *f)
{
    return reinterpret_cast<File *>(f)->real;
}

// Counts the call; true when it is the armed one, which then disarms.
bool failsNow(std::atomic<int> &count, std::atomic<int> &failAt)
{
    // The count rises before the armed check: with failAt at 3, calls 1 and 2 pass, and call 3
    // matches. The exchange clears the target only if it still holds the value just loaded, so a
    // re-arm made in between is kept.
    const int n = ++count;
    int armed = failAt.load();
    if (armed == 0 || n != armed || !failAt.compare_exchange_strong(armed, 0))
        return false;
    g_failed = true;
    return true;
}

int xClose(sqlite3_file *f)
{
    return real(f)->pMethods->xClose(real(f));
}

int xRead(sqlite3_file *f, void *buffer, int amount, sqlite3_int64 offset)
{
    // Files that are not the database skip failsNow and so leave g_reads unchanged.
    if (reinterpret_cast<File *>(f)->database && failsNow(g_reads, g_failReadAt))
        return SQLITE_IOERR_READ;
    return real(f)->pMethods->xRead(real(f), buffer, amount, offset);
}

int xWrite(sqlite3_file *f, const void *buffer, int amount, sqlite3_int64 offset)
{
    if (reinterpret_cast<File *>(f)->database && failsNow(g_writes, g_failWriteAt))
        return SQLITE_IOERR_WRITE;
    return real(f)->pMethods->xWrite(real(f), buffer, amount, offset);
}

int xTruncate(sqlite3_file *f, sqlite3_int64 size)
{
    return real(f)->pMethods->xTruncate(real(f), size);
}

int xSync(sqlite3_file *f, int flags)
{
    return real(f)->pMethods->xSync(real(f), flags);
}

int xFileSize(sqlite3_file *f, sqlite3_int64 *size)
{
    return real(f)->pMethods->xFileSize(real(f), size);
}

int xLock(sqlite3_file *f, int level)
{
    return real(f)->pMethods->xLock(real(f), level);
}

int xUnlock(sqlite3_file *f, int level)
{
    return real(f)->pMethods->xUnlock(real(f), level);
}

int xCheckReservedLock(sqlite3_file *f, int *out)
{
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}

int xFileControl(sqlite3_file *f, int op, void *arg)
{
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}

int xSectorSize(sqlite3_file *f)
{
    return real(f)->pMethods->xSectorSize(real(f));
}

int xDeviceCharacteristics(sqlite3_file *f)
{
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}

int xShmMap(sqlite3_file *f, int region, int size, int extend, void volatile **out)
{
    return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
}

int xShmLock(sqlite3_file *f, int offset, int n, int flags)
{
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}

void xShmBarrier(sqlite3_file *f)
{
    real(f)->pMethods->xShmBarrier(real(f));
}

int xShmUnmap(sqlite3_file *f, int deleteFlag)
{
    return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
}

// Version 2: no memory-mapped pages (xFetch), so every page the engine
// reads comes through xRead.
const sqlite3_io_methods g_io = {
    2, xClose, xRead, xWrite, xTruncate, xSync, xFileSize, xLock, xUnlock, xCheckReservedLock, xFileControl,
    xSectorSize, xDeviceCharacteristics, xShmMap, xShmLock, xShmBarrier, xShmUnmap, nullptr, nullptr,
};

int xOpen(sqlite3_vfs *, const char *name, sqlite3_file *f, int flags, int *outFlags)
{
    auto *file = reinterpret_cast<File *>(f);
    // file + 1 is the first byte past the header, the room that szOsFile reserves for the real
    // layer's file.
    file->real = reinterpret_cast<sqlite3_file *>(file + 1);
    file->database = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    const int rc = g_real->xOpen(g_real, name, file->real, flags, outFlags);
    // The engine closes what has methods, even after a failed open.
    file->base.pMethods = file->real->pMethods ? &g_io : nullptr;
    return rc;
}

}

FailingVfs::FailingVfs()
{
    if (g_registered)
        throw std::logic_error("one FailingVfs at a time");
    // A null name gives the engine's current default layer, which is the one to wrap.
    g_real = sqlite3_vfs_find(nullptr);
    // Zeroed first, so fields beyond version 2 and any not set below stay null.
    g_vfs = sqlite3_vfs{};
    g_vfs.iVersion = 2;
    // Room for our header plus the real file that xOpen puts right after it.
    g_vfs.szOsFile = int(sizeof(File)) + g_real->szOsFile;
    g_vfs.mxPathname = g_real->mxPathname;
    g_vfs.zName = "lorvath-failing";
    g_vfs.xOpen = xOpen;
    // Capture-free lambdas convert to the plain function pointers the struct needs; each one
    // forwards to g_real.
    g_vfs.xDelete = [](sqlite3_vfs *, const char *name, int syncDir) { return g_real->xDelete(g_real, name, syncDir); };
    g_vfs.xAccess = [](sqlite3_vfs *, const char *name, int flags, int *out) {
        return g_real->xAccess(g_real, name, flags, out);
    };
    g_vfs.xFullPathname = [](sqlite3_vfs *, const char *name, int size, char *out) {
        return g_real->xFullPathname(g_real, name, size, out);
    };
    g_vfs.xDlOpen = [](sqlite3_vfs *, const char *name) { return g_real->xDlOpen(g_real, name); };
    g_vfs.xDlError = [](sqlite3_vfs *, int size, char *out) { g_real->xDlError(g_real, size, out); };
    g_vfs.xDlSym = [](sqlite3_vfs *, void *handle, const char *symbol) {
        return g_real->xDlSym(g_real, handle, symbol);
    };
    g_vfs.xDlClose = [](sqlite3_vfs *, void *handle) { g_real->xDlClose(g_real, handle); };
    g_vfs.xRandomness = [](sqlite3_vfs *, int size, char *out) { return g_real->xRandomness(g_real, size, out); };
    g_vfs.xSleep = [](sqlite3_vfs *, int micro) { return g_real->xSleep(g_real, micro); };
    g_vfs.xCurrentTime = [](sqlite3_vfs *, double *out) { return g_real->xCurrentTime(g_real, out); };
    g_vfs.xGetLastError = [](sqlite3_vfs *, int size, char *out) { return g_real->xGetLastError(g_real, size, out); };
    g_vfs.xCurrentTimeInt64 = [](sqlite3_vfs *, sqlite3_int64 *out) {
        return g_real->xCurrentTimeInt64(g_real, out);
    };
    disarm();
    g_reads = 0;
    g_writes = 0;
    // The 1 makes this layer the default for connections opened from now on.
    if (sqlite3_vfs_register(&g_vfs, 1) != SQLITE_OK)
        throw std::runtime_error("the engine refused the failing file layer");
    g_registered = true;
}

FailingVfs::~FailingVfs()
{
    disarm();
    // g_real and g_vfs stay as they are, so files still open through this layer go on forwarding.
    sqlite3_vfs_unregister(&g_vfs);
    g_registered = false;
}

namespace {

// Counts afresh, with only this one failure armed.
void arm(std::atomic<int> &failAt, int k)
{
    // Clearing both targets means a new failRead drops an earlier failWrite, and the reverse.
    g_failReadAt = 0;
    g_failWriteAt = 0;
    g_reads = 0;
    g_writes = 0;
    g_failed = false;
    failAt = k;
}

}

void FailingVfs::failRead(int k)
{
    arm(g_failReadAt, k);
}

void FailingVfs::failWrite(int k)
{
    arm(g_failWriteAt, k);
}

// Leaves the counts and g_failed as they are.
void FailingVfs::disarm()
{
    g_failReadAt = 0;
    g_failWriteAt = 0;
}

int FailingVfs::reads() const
{
    return g_reads;
}

int FailingVfs::writes() const
{
    return g_writes;
}

bool FailingVfs::failed() const
{
    return g_failed;
}
