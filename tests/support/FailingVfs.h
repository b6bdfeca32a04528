#pragma once

// A file layer for the engine that fails a read or a write on purpose, as
// a pulled USB stick, a lost network folder or a bad sector would.
//
// While an object of this class lives, it is the engine's default file
// layer: every connection opened meanwhile (the program's, through Qt's
// driver, uses the same engine) goes through it to the engine's own layer.
// Make it before the connection opens (a fixture member is made before the
// fixture's SetUp); a connection opened earlier keeps the layer it had.
//
// Only the database files count, not journals: armed, the k-th read or
// write of a database file from then on fails (SQLITE_IOERR_READ,
// SQLITE_IOERR_WRITE), once; the calls after it go through again. The
// layer never maps a file into memory, so every read of a page the
// connection does not hold in its cache is a read here ("PRAGMA
// shrink_memory" empties that cache between statements).
class FailingVfs
{
public:
    FailingVfs();
    // Disarmed, and the engine's own layer the default again.
    ~FailingVfs();
    FailingVfs(const FailingVfs &) = delete;
    FailingVfs &operator=(const FailingVfs &) = delete;

    // The k-th read (from 1) of a database file from now on fails. The
    // counts start again from 0.
    void failRead(int k);
    // The k-th write of a database file from now on fails.
    void failWrite(int k);
    // Nothing fails; the counts go on.
    void disarm();

    // Reads and writes of database files since the layer was made or last
    // armed.
    int reads() const;
    int writes() const;
    // Whether the armed failure has happened.
    bool failed() const;
};
