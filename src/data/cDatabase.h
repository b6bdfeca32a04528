#pragma once

#include "platform/SqlConnection.h"

#include <QString>
#include <QStringList>

#include <functional>

// The database object: where the database file and the data and backup
// folders are, the one open connection every record and list runs on, the
// schema and its upgrade, the imports, id allocation, and backup, restore
// and tidy. One per program (gDatabase).
class cDatabase
{
public:
    cDatabase();   // reads the folder settings

    // The connection. Unusable until Exists, Create or OpenDb set it.
    SqlConnection &Db() { return m_db; }

    QString SourceDb() const { return m_sourceDb; }
    void SetSourceDb(const QString &folder) { m_sourceDb = folder.trimmed(); }
    QString BackupDir() const { return m_backupDir; }
    void SetBackupDir(const QString &folder) { m_backupDir = folder.trimmed(); }
    QString DataDir() const { return m_dataDir; }
    void SetDataDir(const QString &folder) { m_dataDir = folder.trimmed(); }
    QString SystemDir() const { return m_systemDir; }
    void SetSystemDir(const QString &folder) { m_systemDir = folder.trimmed(); }
    // The data folder followed by "Garvick.mdb".
    QString DataDb() const;
    // The file DataDb names, its symbolic links followed to the end (DataDb
    // itself when it is no link). A replace renames the new file over this
    // one, so the link stays, and keeps its copies and temporary files in
    // this file's folder: a rename can't leave its file system.
    QString RealDb() const;

    void OpenDb();
    // Whether nothing stands at DataDb: no file, and no link either (one
    // that leads nowhere is still the user's, never a place to make a file).
    bool NoDatabaseFile() const;
    // True when DataDb opens and is ours; false when there is no file there
    // or it is none of our databases. The connection is left closed. A file
    // that is there but can't be read is the error that says why.
    bool Exists();
    // The same, leaving the connection open on a database that is there and
    // ours (closed otherwise), so that the start opens it once.
    bool OpenIfExists();
    // Makes a new database file at DataDb with every table, the settings row
    // at version "1.00" (the start-up's upgrade brings it to the current one).
    void Create();
    // The same at another path (the first-run import builds the file under a
    // temporary name and renames it when complete).
    void CreateAt(const QString &path);
    void CreateBCFMastList();

    // The first run: makes the database at DataDb and fills it with the
    // earlier product's tables from `sourceFolder`, or with the base club
    // list when the folder is empty. The file is built under a temporary
    // name and appears at DataDb only when complete; on any failure nothing
    // is left behind. Refused when a file stands at DataDb. Leaves the
    // connection closed: OpenDb follows.
    void CreateAndCopy(const QString &sourceFolder);
    // Import of the earlier product's dBase tables from a folder (or only the
    // base club list for an empty folder) into the open database, as one
    // unit: a failure leaves the database as it was.
    void Copy(const QString &sourceFolder);
    void CopyMasterTable(const QString &sourceFolder);
    void CopyGarvickTable(const QString &sourceFolder);
    void CopyPlayerTable(const QString &sourceFolder);
    void CopyResultTable(const QString &sourceFolder);

    // Federation lists. Each Copy appends a whole file or nothing: a file
    // that can't be read to its end leaves the table as it was. `file` is
    // the dBase file's name in `folder`, with or without ".dbf", in any case.
    void ClearClubTable();
    void ClearBCFMastList();
    // An empty folder reads the base copy "club.txt" of the program folder.
    void CopyClubTable(const QString &folder, const QString &file);
    void CopyBCFMastList(const QString &folder, const QString &file);
    // What the commands that load a new list run: the clear and the copy as
    // one unit, so a failed load leaves the stored list exactly as it was.
    void ReplaceClubTable(const QString &folder, const QString &file);
    void ReplaceBCFMastList(const QString &folder, const QString &file);
    // Writes the program folder's "club.txt" from the table Club in `folder`;
    // an empty folder does nothing.
    void OutputClubTable(const QString &folder);

    // Refuses, changing nothing, a file of a version newer than this
    // program knows.
    void CheckVersion();

    bool BCFMasterIsEmpty();
    bool BCFClubIsEmpty();
    QString NextMasterId();
    QString NextTournamentId();
    QString NextContactId();

    // Maintenance; dialogs go through the prompt. They work with the
    // connection open (the main program) or closed (the administration
    // program) and leave it as they found it.
    void BackupDB();
    void TidyDb();
    void RestoreDb();

    // At start, once this run holds the database's lock and before the file
    // is looked for: puts back a database that a replace cut short left only
    // set aside, and removes the copies that an interrupted backup, restore,
    // tidy or first-run import left in the data and backup folders, with
    // their journals (a backup's part only once it has not been written to
    // for some minutes: the administration program may be filling it).
    // Only the program's own files go (LeftoverFiles), and copies set aside
    // stay for RemoveSetAsideCopies.
    void RecoverInterruptedWork();
    // The copies of the database a replace set aside and did not remove;
    // they may be all that is left of it while the file in its place won't
    // open.
    QStringList SetAsideCopies() const;
    // Removes them, once the database in place has opened as ours (does
    // nothing while the connection is closed).
    void RemoveSetAsideCopies();

    // For tests: called just before (renamed false) and just after (true)
    // each rename by which backup, restore and tidy put a file in place.
    // Throwing from it makes that step fail.
    static inline std::function<void(const QString &target, bool renamed)> RenameStep;

    // The per-user data folder used when no "DataDir" is set.
    static QString DefaultDataDir();
    static QString DatabaseFileName() { return QStringLiteral("Garvick.mdb"); }

private:
    void CreateTable(const QString &name);
    // The speed indexes of the table (of every table present, when empty)
    // that the file lacks.
    void CreateSpeedIndexes(const QString &table = {});
    void CreateCntrlTable();
    void CreateMasterTable();
    void CreateGarvickTable();
    void CreatePlayerTable();
    void CreateResultTable();
    void CreateClubTable();
    // Refuses (and closes) a connection whose file is not one of our databases.
    static void CheckOurs(SqlConnection &db);
    void CopyDatabaseTo(const QString &target);
    // Refuses a file the restore was given unless this version can open it.
    void CheckRestorable(const QString &staged, const QString &chosen);
    void ReplaceDatabaseFile(const QString &newFile);
    // CheckVersion, naming the file as `shownAs` when it is refused.
    void UpgradeFile(const QString &shownAs);

    SqlConnection m_db;
    QString m_systemDir;
    QString m_dataDir;
    QString m_backupDir;
    QString m_sourceDb;
};
