#include "data/cDatabase.h"

#include "platform/AppError.h"
#include "platform/AppInfo.h"
#include "platform/UserSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <sqlite3.h>

namespace {

QString withSeparator(QString folder)
{
    if (!folder.endsWith('/'))
        folder += '/';
    return folder;
}

}

QString cDatabase::DefaultDataDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + '/' + AppInfo::Title + '/';
}

cDatabase::cDatabase()
{
    m_systemDir = AppInfo::programDir();
    m_dataDir = DefaultDataDir();
    m_backupDir = withSeparator(QDir::homePath());

    using UserSettings::Configuration;
    m_systemDir = withSeparator(UserSettings::Get(Configuration, QStringLiteral("SystemDir"), m_systemDir));
    m_dataDir = withSeparator(UserSettings::Get(Configuration, QStringLiteral("DataDir"), m_dataDir));
    m_backupDir = withSeparator(UserSettings::Get(Configuration, QStringLiteral("BackupDir"), m_backupDir));
}

QString cDatabase::DataDb() const
{
    return m_dataDir + DatabaseFileName();
}

QString cDatabase::RealDb() const
{
    // Followed a link at a time, so that a link to a file not there (yet)
    // still gives the place it names; a loop of links gives up at the
    // system's own limit.
    constexpr int MostLinks = 40;
    QString path = DataDb();
    for (int followed = 0; followed < MostLinks; ++followed) {
        const QFileInfo file(path);
        if (!file.isSymLink())
            return path;
        path = file.symLinkTarget();
    }
    return DataDb();
}

// A file that opens but has no settings table is somebody else's database.
void cDatabase::CheckOurs(SqlConnection &db)
{
    if (!db.tables().contains(QStringLiteral("Cntrl"))) {
        const QString path = db.path();
        db.close();
        throw AppError(ErrorNumber::NotOurDatabase, QStringLiteral("cDatabase"),
                       QStringLiteral("'%1' is not a %2 database.").arg(path, AppInfo::Title));
    }
}

void cDatabase::OpenDb()
{
    m_db.openExisting(DataDb());
    CheckOurs(m_db);
}

bool cDatabase::NoDatabaseFile() const
{
    const QFileInfo file(DataDb());
    return !file.exists() && !file.isSymLink();
}

bool cDatabase::Exists()
{
    try {
        OpenDb();
        m_db.close();
        return true;
    } catch (const AppError &e) {
        m_db.close();
        if (NoDatabaseFile() || e.number() == ErrorNumber::NotOurDatabase || e.number() == ErrorNumber::Database + SQLITE_NOTADB)
            return false;
        throw;
    }
}

bool cDatabase::OpenIfExists()
{
    try {
        OpenDb();
        return true;
    } catch (...) {
        m_db.close();
        return false;
    }
}

static QString nextId(SqlConnection &db, const QString &sql)
{
    const QVariant max = db.scalar(sql);
    if (max.isNull())
        return QStringLiteral("1");
    return QString::number(max.toLongLong() + 1);
}

// Ids are the highest plus one, so a freed top id comes round again. Rows
// that still name an id whose own row is gone (entries and pairing rows taken
// over from the earlier product) would pass to whoever got it next: the new
// id is also above every id they name.
QString cDatabase::NextMasterId()
{
    return nextId(m_db, QStringLiteral("Select Max(Id) From (Select Max(MasterId) As Id From Master"
                                       " Union All Select Max(MasterId) From Player)"));
}

QString cDatabase::NextTournamentId()
{
    return nextId(m_db, QStringLiteral("Select Max(Id) From (Select Max(TId) As Id From Garvick"
                                       " Union All Select Max(TId) From Player"
                                       " Union All Select Max(TId) From Result)"));
}

QString cDatabase::NextContactId()
{
    return nextId(m_db, QStringLiteral("Select Max(ContactId) From Contact"));
}

// One row answers the question; counting a grading list of half a million
// rows costs more the longer it grows.
bool cDatabase::BCFMasterIsEmpty()
{
    return !m_db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM BCFMast)")).toBool();
}

bool cDatabase::BCFClubIsEmpty()
{
    return !m_db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM Club)")).toBool();
}
