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
#include "data/Schema.h"
#include "platform/AppError.h"
#include "platform/AppInfo.h"
#include "platform/Prompt.h"
#include "platform/UserSettings.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryFile>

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

[[noreturn]] void cantWrite(const QString &path, const QString &why)
{
    throw AppError(ErrorNumber::PathNotFound, Source,
                   QStringLiteral("'%1' could not be written: %2").arg(QDir::toNativeSeparators(path), why));
}

// A new, empty file in `folder` with a name no other file has; `pattern`
// holds "XXXXXX" where the name varies.
QString freshFile(const QString &folder, const QString &pattern)
{
    QTemporaryFile file(folder + pattern);
    file.setAutoRemove(false);
    if (!file.open())
        cantWrite(folder + pattern, file.errorString());
    return file.fileName();
}

// Renames, replacing a file at `to` in one step.
void moveReplacing(const QString &from, const QString &to)
{
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(), error);
    if (error)
        cantWrite(to, QString::fromLocal8Bit(error.message()));
}

// A copy is only a backup once it is on the disk.
void syncFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || ::fsync(file.handle()) != 0)
        cantWrite(path, file.errorString());
}

void copyFile(const QString &from, const QString &to)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        throw AppError(ErrorNumber::FileNotFound, Source,
                       QStringLiteral("File not found: '%1' (%2).").arg(QDir::toNativeSeparators(from), in.errorString()));
    QFile out(to);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        cantWrite(to, out.errorString());
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            throw AppError(ErrorNumber::FileNotFound, Source,
                           QStringLiteral("'%1' could not be read: %2.").arg(QDir::toNativeSeparators(from), in.errorString()));
        if (out.write(chunk) != chunk.size())
            cantWrite(to, out.errorString());
    }
    out.close();
    syncFile(to);
}

// A consistent, compacted copy of the database into `target`, which must
// not exist or be empty; through the open connection when there is one.
void vacuumInto(SqlConnection &open, const QString &database, const QString &target)
{
    const QString sql = QStringLiteral("VACUUM INTO ?");
    if (open.isOpen()) {
        open.exec(sql, {target});
    } else {
        SqlConnection db;
        db.openExisting(database);
        db.exec(sql, {target});
    }
    syncFile(target);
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
    const QString part = freshFile(folderOf(target), QFileInfo(target).fileName() + QStringLiteral(".XXXXXX"));
    try {
        vacuumInto(m_db, DataDb(), part);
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
// upgrade is taken, and comes back already brought up to date.
void cDatabase::CheckRestorable(const QString &staged, const QString &chosen)
{
    const QString name = QDir::toNativeSeparators(chosen);
    auto refuse = [&](const QString &why) {
        throw AppError(ErrorNumber::NotOurDatabase, Source,
                       QStringLiteral("'%1' is not a %2 database this version can open: %3.").arg(name, AppInfo::Title, why));
    };
    cDatabase candidate;
    try {
        candidate.m_db.openExisting(staged);
        CheckOurs(candidate.m_db);
    } catch (const AppError &) {
        throw AppError(ErrorNumber::NotOurDatabase, Source,
                       QStringLiteral("'%1' is not a %2 database.").arg(name, AppInfo::Title));
    }
    try {
        candidate.CheckVersion();
    } catch (const AppError &e) {
        refuse(e.description());
    }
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
    candidate.m_db.close();
}

void cDatabase::ReplaceDatabaseFile(const QString &newFile)
{
    const bool wasOpen = m_db.isOpen();
    const QString database = DataDb();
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

    const QString aside = freshFile(m_dataDir, QStringLiteral("Garvick.XXXXXX.old"));
    try {
        moveReplacing(database, aside);
    } catch (...) {
        QFile::remove(aside);
        if (wasOpen)
            OpenDb();
        throw;
    }
    try {
        moveReplacing(newFile, database);
        reopen();
    } catch (...) {
        m_db.close();
        try {
            moveReplacing(aside, database);
            if (wasOpen)
                OpenDb();
        } catch (...) {
            // The previous file stays as `aside`; the first error says more.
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
        const QString database = DataDb();
        before = QFileInfo(database).size();
        CopyDatabaseTo(m_dataDir + QStringLiteral("Garvick.bak"));

        // A "Garvick.tmp" still here was left by a tidy that was cut short;
        // the database and "Garvick.bak" are whole, so it can go.
        const QString compacted = m_dataDir + QStringLiteral("Garvick.tmp");
        if (QFileInfo::exists(compacted) && !QFile::remove(compacted))
            cantWrite(compacted, QStringLiteral("a file of that name is in the way"));
        try {
            vacuumInto(m_db, database, compacted);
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
            // The chosen file is copied into the data folder and checked there,
            // so what was checked is what takes the database's place.
            staged = freshFile(m_dataDir, QStringLiteral("Garvick.XXXXXX.restore"));
            copyFile(*chosen, staged);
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
