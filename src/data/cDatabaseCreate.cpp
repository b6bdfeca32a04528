// Making a new database file: the first version's tables with the settings
// row at "1.00", and the tables later versions added, so that a new file
// has every table from the start. The upgrade that follows at start-up
// finds those tables there and keeps them.
#include "data/cDatabase.h"

#include "data/Schema.h"

#include <QDir>
#include <QFile>

void cDatabase::Create()
{
    CreateAt(DataDb());
}

void cDatabase::CreateAt(const QString &path)
{
    try {
        m_db.close();
        // The default per-user data folder is made with its parents; a folder
        // the user set is made one level deep only.
        if (m_dataDir == DefaultDataDir())
            QDir().mkpath(m_dataDir);
        else
            QDir().mkdir(m_dataDir);
    } catch (...) {
    }

    // Refused, with the file untouched, when anything stands at the path.
    m_db.createNew(path);
    try {
        Transaction transaction(m_db);
        CreateCntrlTable();
        CreateMasterTable();
        CreateGarvickTable();
        CreatePlayerTable();
        CreateResultTable();
        CreateClubTable();
        CreateBCFMastList();
        for (const Schema::Table &table : Schema::Tables())
            if (!table.addedIn.isEmpty())
                CreateTable(table.name);
        transaction.commit();
    } catch (...) {
        // Never leave a half-made file that a later start would take for a
        // complete database; only the file made here is removed.
        m_db.close();
        QFile::remove(path);
        throw;
    }
}

void cDatabase::CreateTable(const QString &name)
{
    const Schema::Table &table = Schema::TableNamed(name);
    QStringList columns;
    for (const Schema::Column &c : table.columns)
        columns << Schema::ColumnDefinition(c);
    m_db.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(Schema::Quoted(table.name), columns.join(QStringLiteral(", "))));
    if (!table.indexName.isEmpty()) {
        QStringList fields;
        for (const QString &f : table.indexFields)
            fields << Schema::Quoted(f);
        m_db.exec(QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                      .arg(Schema::Quoted(table.indexName), Schema::Quoted(table.name), fields.join(',')));
    }
    CreateSpeedIndexes(table.name);
}

void cDatabase::CreateSpeedIndexes(const QString &table)
{
    const QStringList present = table.isEmpty() ? m_db.tables() : QStringList{table};
    for (const Schema::SpeedIndex &index : Schema::SpeedIndexes())
        if (present.contains(index.table, Qt::CaseInsensitive))
            m_db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                          .arg(Schema::Quoted(index.name), Schema::Quoted(index.table), index.columns));
}

void cDatabase::CreateCntrlTable()
{
    CreateTable(QStringLiteral("Cntrl"));
    m_db.insert(QStringLiteral("Cntrl"), {
        {QStringLiteral("Vrsn"), QStringLiteral("1.00")},
        {QStringLiteral("AgeDate"), QVariant()},
        {QStringLiteral("MaxDisplayAge"), 20},
        {QStringLiteral("MaxJuniorAge"), 17},
        {QStringLiteral("BCFGradeChars"), QStringLiteral("ABCDEFR*")},
        {QStringLiteral("UserDefined1"), QStringLiteral("User Defined 1")},
        {QStringLiteral("UserDefined2"), QStringLiteral("User Defined 2")},
        {QStringLiteral("UserDefined3"), QStringLiteral("User Defined 3")},
        {QStringLiteral("UserDefined4"), QStringLiteral("User Defined 4")},
    });
}

void cDatabase::CreateMasterTable() { CreateTable(QStringLiteral("Master")); }
void cDatabase::CreateGarvickTable() { CreateTable(QStringLiteral("Garvick")); }
void cDatabase::CreatePlayerTable() { CreateTable(QStringLiteral("Player")); }
void cDatabase::CreateResultTable() { CreateTable(QStringLiteral("Result")); }
void cDatabase::CreateClubTable() { CreateTable(QStringLiteral("Club")); }
void cDatabase::CreateBCFMastList() { CreateTable(QStringLiteral("BCFMast")); }
