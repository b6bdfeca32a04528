// Backup, restore and tidy of the database file as a whole.
//
// SQLite must never have its file copied over while a connection has it
// open, and a plain copy of a file that is being written can be torn. So
// copies are made by the engine (VACUUM INTO, which reads one consistent
// state, open connection or not), and a file takes the database's place only
// by a rename while our connection is closed, the old file kept aside until
// the new one has opened.
#include "data/cDatabase.h"

#include "common/BusyCursor.h"
#include "common/mCommon.h"
#include "data/LeftoverFiles.h"
#include "data/Schema.h"
#include "platform/AppError.h"
#include "platform/AppInfo.h"
#include "platform/Prompt.h"
#include "platform/UserSettings.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cmath>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace {

const QString Source = QStringLiteral("cDatabase");
const QString BackupFilter = QStringLiteral("Backup (*.bak)|*.bak|All Files (*.*)|*.*");

// The folder of a file, with a final "/".
QString folderOf(const QString &path)
{
    QString folder = QFileInfo(path).absolutePath();
    if (!folder.endsWith('/'))
        folder += '/';
    return folder;
}

[[noreturn]] void cantWrite(const QString &path, const QString &why, int number = ErrorNumber::PathNotFound)
{
    throw AppError(number, Source,
                   QStringLiteral("'%1' could not be written: %2").arg(QDir::toNativeSeparators(path), why));
}

// The copies made on the way to a backup, restore or tidy are each removed
// when the work is done; one still there is what was left of work cut short
// (LeftoverFiles names them).
using LeftoverFiles::Kind;
// A part written to within this time may be one a backup is filling.
constexpr qint64 PartInUseForMs = 10 * 60 * 1000;

// A new, empty copy of `kind` beside `file`. A failure is told as one to
// write `shownAs`, the file the user knows of.
QString freshFile(const QString &file, Kind kind, const QString &shownAs)
{
    QString why;
    const QString made = LeftoverFiles::Make(file, kind, &why);
    if (made.isEmpty())
        cantWrite(shownAs, why);
    return made;
}

// Removes each of `files`.
void removeAll(const QFileInfoList &files)
{
    for (const QFileInfo &file : files)
        QFile::remove(file.absoluteFilePath());
}

// Renames, replacing a file at `to` in one step: whoever looks finds the
// file that was there or the new one, never neither.
void moveReplacing(const QString &from, const QString &to)
{
    if (cDatabase::RenameStep)
        cDatabase::RenameStep(to, false);
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(), error);
    if (error)
        cantWrite(to, QString::fromLocal8Bit(error.message()));
    if (cDatabase::RenameStep)
        cDatabase::RenameStep(to, true);
}

// A copy is only a backup once it is on the disk.
void syncFile(const QString &path, const QString &shownAs)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || ::fsync(file.handle()) != 0)
        cantWrite(shownAs, file.errorString());
}

void copyFile(const QString &from, const QString &to, const QString &shownAs)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        throw AppError(ErrorNumber::FileNotFound, Source,
                       QStringLiteral("File not found: '%1' (%2).").arg(QDir::toNativeSeparators(from), in.errorString()));
    QFile out(to);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        cantWrite(shownAs, out.errorString());
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            throw AppError(ErrorNumber::FileNotFound, Source,
                           QStringLiteral("'%1' could not be read: %2.").arg(QDir::toNativeSeparators(from), in.errorString()));
        if (out.write(chunk) != chunk.size())
            cantWrite(shownAs, out.errorString());
    }
    out.close();
    syncFile(to, shownAs);
}

// A consistent, compacted copy of the database into `target`, which must
// not exist or be empty; through the open connection when there is one.
void vacuumInto(SqlConnection &open, const QString &database, const QString &target, const QString &shownAs)
{
    const QString sql = QStringLiteral("VACUUM INTO ?");
    try {
        if (open.isOpen()) {
            open.exec(sql, {target});
        } else {
            SqlConnection db;
            db.openExisting(database);
            db.exec(sql, {target});
        }
    } catch (const AppError &e) {
        cantWrite(shownAs, e.description(), e.number());
    }
    syncFile(target, shownAs);
}

// The database as it is, under a second name in `folder`, for as long as a
// replace may have to put it back: a second link to the same file where the
// file system has them (no time, no space), else a copy.
QString keepAside(const QString &database)
{
    const QString aside = freshFile(database, Kind::SetAside, database);
    if (QFile::remove(aside)
        && ::link(QFile::encodeName(database).constData(), QFile::encodeName(aside).constData()) == 0)
        return aside;
    try {
        copyFile(database, aside, database);
    } catch (...) {
        QFile::remove(aside);
        throw;
    }
    return aside;
}

// A writer killed in the middle of a change leaves part of it in the file
// and, beside it, the journal that undoes it; the first read of the file
// rolls it back, and a rollback that fails fails the read. A file renamed in
// beside a live journal would have the rollback written into it instead.
// So the database is read first; a journal still there after that is
// either another program's change under way or one that undoes nothing (a
// journal of zeros, or one the engine has marked done). With the file's
// exclusive lock held, no other program is changing it, and the journal
// goes. Otherwise nothing replaces the file.
void settleCutShortChange(const QString &database)
{
    const QString journal = database + QStringLiteral("-journal");
    try {
        SqlConnection db;
        db.openExisting(database);
        if (QFileInfo::exists(journal)) {
            db.exec(QStringLiteral("BEGIN EXCLUSIVE"));
            QFile::remove(journal);
            db.exec(QStringLiteral("COMMIT"));
        }
    } catch (const AppError &) {
        // A damaged database is what a restore mends; the journal decides.
    }
    for (const QString &left : {journal, database + QStringLiteral("-wal")})
        if (QFileInfo(left).size() > 0)   // an empty one undoes nothing
            throw AppError(ErrorNumber::PathFileAccess, Source,
                           QStringLiteral("'%1' is being changed, or a change to it that was cut short could not be "
                                          "undone ('%2' is still there). Nothing has been replaced.")
                               .arg(QDir::toNativeSeparators(database), QDir::toNativeSeparators(left)));
}

// The first thing in the file of one of `kinds` ("table", "index",
// "trigger", "view") that the program does not make, as `a trigger "Name"`;
// empty when there is none. The program makes its tables, each with its one
// index, and the speed indexes; the engine its own tables (sqlite_stat1,
// sqlite_sequence) and the indexes behind constraints. Neither makes a
// trigger or a view.
QString foreignObject(SqlConnection &db, const QStringList &kinds)
{
    auto same = [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
    auto ours = [&](const QString &kind, const QString &name, const QString &table) {
        if (kind != QLatin1String("table") && kind != QLatin1String("index"))
            return false;
        if (name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
            return true;
        const bool isTable = kind == QLatin1String("table");
        for (const Schema::Table &t : Schema::Tables())
            if (isTable ? same(name, t.name) : same(name, t.indexName) && same(table, t.name))
                return true;
        for (const Schema::SpeedIndex &index : Schema::SpeedIndexes())
            if (!isTable && same(name, index.name) && same(table, index.table))
                return true;
        return false;
    };
    const QVector<QVector<QString>> found =
        db.queryText(QStringLiteral("SELECT type, name, tbl_name FROM sqlite_master ORDER BY rowid"));
    for (qsizetype i = 0; i < found.value(0).size(); ++i) {
        const QString &kind = found[0][i];
        if (kinds.contains(kind) && !ours(kind, found[1][i], found[2][i]))
            return (kind == QLatin1String("index") ? QStringLiteral("an ") : QStringLiteral("a ")) + kind
                + QStringLiteral(" \"") + found[1][i] + '"';
    }
    return {};
}

// Bytes as whole kilobytes, rounded, with the locale's thousands separator:
// 1,048,576 bytes are "1,024KB".
QString kilobytes(qint64 bytes)
{
    QString digits = QString::number(std::llround(double(bytes) / 1024.0));
    const QString separator = QLocale().groupSeparator();
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, separator);
    return digits + QStringLiteral("KB");
}

}

void cDatabase::CopyDatabaseTo(const QString &target)
{
    // Filled beside the target and renamed over it, so a failed backup
    // never leaves a half-written file under the chosen name.
    const QString part = freshFile(target, Kind::BackupPart, target);
    try {
        vacuumInto(m_db, DataDb(), part, target);
        moveReplacing(part, target);
    } catch (...) {
        QFile::remove(part);
        throw;
    }
}

// A file that merely has a settings table would replace the database and
// then end every start in the fatal report. The staged copy is put through
// what every start does to a file, the upgrade included, and must then hold
// every table and column of this version; so a backup from before an
// upgrade is taken, and comes back already brought up to date. It may hold
// nothing the program does not make itself.
void cDatabase::CheckRestorable(const QString &staged, const QString &chosen)
{
    const QString name = QDir::toNativeSeparators(chosen);
    auto refuse = [&](const QString &why) {
        throw AppError(ErrorNumber::NotOurDatabase, Source,
                       QStringLiteral("'%1' is not a %2 database this version can open: %3.").arg(name, AppInfo::Title, why));
    };
    cDatabase candidate;
    auto refuseForeign = [&](const QStringList &kinds) {
        QString found;
        try {
            found = foreignObject(candidate.m_db, kinds);
        } catch (const AppError &e) {
            refuse(e.description());
        }
        if (!found.isEmpty())
            refuse(QStringLiteral("it contains %1").arg(found));
    };
    try {
        candidate.m_db.openExisting(staged);
        CheckOurs(candidate.m_db);
    } catch (const AppError &) {
        throw AppError(ErrorNumber::NotOurDatabase, Source,
                       QStringLiteral("'%1' is not a %2 database.").arg(name, AppInfo::Title));
    }
    // Code of a file from elsewhere would run whenever the program wrote to
    // it (a trigger emptying the register at the next save), or would read
    // as the program's own (a view): none runs here, in the upgrade either.
    refuseForeign({QStringLiteral("trigger"), QStringLiteral("view")});
    try {
        candidate.UpgradeFile(chosen);
    } catch (const AppError &e) {
        if (e.number() == ErrorNumber::NotOurDatabase)   // of a newer version: says so itself
            throw;
        refuse(e.description());
    }
    // Its tables and indexes are those of this version (a newer version's
    // file was refused for its version above).
    refuseForeign({QStringLiteral("table"), QStringLiteral("index")});
    const QStringList tables = candidate.m_db.tables();
    for (const Schema::Table &table : Schema::Tables()) {
        if (!tables.contains(table.name, Qt::CaseInsensitive))
            refuse(QStringLiteral("it has no table %1").arg(table.name));
        QList<Schema::Column> columns = table.columns;
        if (table.name == QLatin1String("Cntrl"))
            columns << Schema::SurnameCaseColumn();
        for (const Schema::Column &column : columns)
            if (!candidate.m_db.hasColumn(table.name, column.name))
                refuse(QStringLiteral("its table %1 has no column %2").arg(table.name, column.name));
    }
    // A damaged page shows only where it is read: taken in, it would end
    // every later start in the fatal report. The whole file is read here.
    QString damage;
    try {
        const QStringList found = candidate.m_db.queryText(QStringLiteral("PRAGMA integrity_check(1)")).value(0);
        damage = found.value(0) == QLatin1String("ok") ? QString() : found.value(0, QStringLiteral("unknown"));
    } catch (const AppError &e) {
        damage = e.description();
    }
    if (!damage.isEmpty())
        refuse(QStringLiteral("the file is damaged (%1)").arg(damage));
    candidate.m_db.close();
}

// The new file takes the database's name in one rename, so at every instant
// the name holds the old file or the new one, whole. The old file stays
// under a second name until the new one has opened, and goes back if it
// doesn't. A database reached through a symbolic link is replaced where the
// link leads (a shared or synced folder, say), and the link stays: `newFile`
// must be in that file's folder.
void cDatabase::ReplaceDatabaseFile(const QString &newFile)
{
    const bool wasOpen = m_db.isOpen();
    const QString database = RealDb();
    settleCutShortChange(database);
    // Whoever could read and write the database before still can.
    const QFile::Permissions permissions = QFile::permissions(database);
    if (permissions && !QFile::setPermissions(newFile, permissions))
        cantWrite(database, QStringLiteral("its permissions could not be kept"));
    auto reopen = [&] {
        if (wasOpen)
            OpenDb();
        else {
            SqlConnection db;
            db.openExisting(database);
            CheckOurs(db);
        }
    };
    m_db.close();

    QString aside;
    try {
        aside = keepAside(database);
        moveReplacing(newFile, database);
        reopen();
    } catch (...) {
        m_db.close();
        try {
            if (!aside.isEmpty() && !QFileInfo::exists(newFile))   // it took the database's place
                moveReplacing(aside, database);
            else if (!aside.isEmpty())
                QFile::remove(aside);
            if (wasOpen)
                OpenDb();
        } catch (...) {
            // The first error says more.
        }
        throw;
    }
    QFile::remove(aside);
}

void cDatabase::BackupDB()
{
    FileDialogRequest request;
    request.title = QStringLiteral("Backup Database");
    request.defaultExt = QStringLiteral("BAK");
    request.initialDir = m_backupDir;
    request.fileName = QStringLiteral("T") + QDate::currentDate().toString(QStringLiteral("yyMMdd")) + QStringLiteral(".bak");
    request.filterIndex = 1;
    request.filter = BackupFilter;
    const std::optional<QString> chosen = prompt().saveFile(request);
    if (!chosen)
        return;

    {
        BusyCursor busy;
        const QString folder = folderOf(*chosen);
        m_backupDir = folder;
        UserSettings::Save(UserSettings::Configuration, QStringLiteral("BackupDir"), folder);
        // Renaming a copy over the database would pull the file from under
        // the open connection.
        if (QFileInfo(*chosen).canonicalFilePath() == QFileInfo(DataDb()).canonicalFilePath())
            throw AppError(ErrorNumber::FileAlreadyExists, Source,
                           QStringLiteral("'%1' is the database itself; choose another file for the backup.")
                               .arg(QDir::toNativeSeparators(*chosen)));
        CopyDatabaseTo(*chosen);
        m_backupDir = folder;
        UserSettings::Save(UserSettings::Configuration, QStringLiteral("Backup"), folder);
    }
    MsgBox(QStringLiteral("The backup has successfully completed"));
}

void cDatabase::TidyDb()
{
    if (!AskYesNo(QStringLiteral("Do you want to tidy the ") + AppInfo::Title + QStringLiteral(" database?")))
        return;

    qint64 before = 0, after = 0;
    {
        BusyCursor busy;
        const QString database = RealDb();
        before = QFileInfo(database).size();
        CopyDatabaseTo(m_dataDir + QStringLiteral("Garvick.bak"));

        const QString compacted = freshFile(database, Kind::Compacted, database);
        try {
            vacuumInto(m_db, database, compacted, compacted);
            ReplaceDatabaseFile(compacted);
        } catch (...) {
            QFile::remove(compacted);
            throw;
        }
        after = QFileInfo(database).size();
    }
    MsgBox(QStringLiteral("Database Compact completed.\n\nSize before: ") + kilobytes(before) +
           QStringLiteral("\nSize after   : ") + kilobytes(after));
}

void cDatabase::RestoreDb()
{
    FileDialogRequest request;
    request.title = QStringLiteral("Restore Database");
    request.defaultExt = QStringLiteral("BAK");
    request.initialDir = m_backupDir;
    request.fileName = QStringLiteral("*.bak");
    request.filterIndex = 1;
    request.filter = BackupFilter;
    const std::optional<QString> chosen = prompt().openFile(request);
    if (!chosen)
        return;

    if (!AskYesNo(QStringLiteral("Restoring this database will overwrite the current details.\n"
                                 "All changes since this backup will be lost.\n\n"
                                 "Do you want to restore the database selected ?")))
        return;

    QString failure;
    {
        BusyCursor busy;
        QString staged;
        try {
            // The chosen file is copied beside the database and checked there,
            // so what was checked is what takes the database's place.
            staged = freshFile(RealDb(), Kind::Staged, DataDb());
            copyFile(*chosen, staged, DataDb());
            CheckRestorable(staged, *chosen);
            ReplaceDatabaseFile(staged);
            m_backupDir = folderOf(*chosen);
            UserSettings::Save(UserSettings::Configuration, QStringLiteral("Backup"), m_backupDir);
        } catch (const AppError &error) {
            if (!staged.isEmpty())
                QFile::remove(staged);
            failure = error.numberAndText();
        }
    }
    MsgBox(failure.isEmpty() ? QStringLiteral("The restore has successfully completed") : failure);
}

void cDatabase::RecoverInterruptedWork()
{
    // A replace works beside the file a link leads to, so its leftovers are
    // there and carry that file's name.
    const QString database = RealDb();
    const QFileInfoList aside = LeftoverFiles::Of(database, Kind::SetAside);
    // Only a replace that was cut short between its steps leaves the
    // database set aside and none in its place. The newest set aside is put
    // back. (A copy an earlier version of this program set aside has a name
    // a person might give a file, and is left as it is.)
    if (!QFileInfo::exists(database) && !aside.isEmpty()) {
        const QFileInfo *newest = &aside.first();
        for (const QFileInfo &file : aside)
            if (file.lastModified() > newest->lastModified())
                newest = &file;
        QFile::rename(newest->absoluteFilePath(), database);
    }
    // With the database in place each of these is a copy of some state of
    // it, as large as it, that nothing will use. Without it they are all
    // there is, and stay. A copy set aside stays until the database has
    // opened (RemoveSetAsideCopies).
    if (!QFileInfo::exists(database))
        return;
    for (const Kind kind : {Kind::Compacted, Kind::Staged})
        removeAll(LeftoverFiles::Of(database, kind, true));
    removeAll(LeftoverFiles::Of(DataDb(), Kind::Building, true));
    // A backup cut short left its part in the folder it was going to. The
    // administration program backs up without the lock, so a part written to
    // in the last minutes may be one it is filling now; if not, a later
    // start removes it.
    const QDateTime lastWrittenBefore = QDateTime::currentDateTime().addMSecs(-PartInUseForMs);
    for (const QString &folder : {m_dataDir, m_backupDir})
        for (const QFileInfo &file : LeftoverFiles::In(folder, Kind::BackupPart, true))
            if (file.lastModified() < lastWrittenBefore)
                QFile::remove(file.absoluteFilePath());
}

QStringList cDatabase::SetAsideCopies() const
{
    QStringList copies;
    for (const QFileInfo &file : LeftoverFiles::Of(RealDb(), Kind::SetAside))
        copies << file.absoluteFilePath();
    return copies;
}

void cDatabase::RemoveSetAsideCopies()
{
    if (!m_db.isOpen())
        return;
    removeAll(LeftoverFiles::Of(RealDb(), Kind::SetAside, true));
}
