// Bringing an opened database to the current schema version, "1.03".
#include "data/cDatabase.h"

#include "common/mCommon.h"
#include "data/Schema.h"
#include "platform/AppError.h"
#include "platform/AppInfo.h"
#include "platform/Basic.h"

#include <QDir>

namespace {

const QString Source = QStringLiteral("cDatabase");
// The newest version this program knows; a file above it is refused.
const QString CurrentVersion = QStringLiteral("1.03");

// Re-cases text columns in every row of a table. Only rows whose text
// changes are written: the result is the same as rewriting all of them.
void recase(SqlConnection &db, const QString &table, const QStringList &columns)
{
    struct Row {
        QVariant key;
        QVariantList values;
    };
    QList<Row> changed;
    {
        QStringList names;
        for (const QString &c : columns)
            names << Schema::Quoted(c);
        RecordSet rs = db.query(QStringLiteral("SELECT rowid AS RowKey, %1 FROM %2 ORDER BY rowid")
                                    .arg(names.join(','), Schema::Quoted(table)));
        for (; !rs.eof(); rs.moveNext()) {
            Row row{rs.value(QStringLiteral("RowKey")), {}};
            bool differs = false;
            for (const QString &c : columns) {
                const QVariant v = rs.value(c);
                // A Null (a file from elsewhere can hold one) is empty text,
                // which re-casing leaves as it is; it is written back as an
                // empty QVariant, since a null text would be bound as ''.
                if (v.isNull()) {
                    row.values << QVariant();
                    continue;
                }
                const QString text = v.toString();
                const QString recased = mCommon::ProperCase(text);
                differs = differs || recased != text;
                row.values << recased;
            }
            if (differs)
                changed << row;
        }
    }
    if (changed.isEmpty())
        return;
    QStringList sets;
    for (const QString &c : columns)
        sets << Schema::Quoted(c) + QStringLiteral("=?");
    Statement update = db.prepare(
        QStringLiteral("UPDATE %1 SET %2 WHERE rowid=?").arg(Schema::Quoted(table), sets.join(',')));
    for (const Row &row : changed)
        update.exec(row.values + QVariantList{row.key});
}

}

// The whole upgrade is one transaction: either the file reaches "1.03"
// with every step, or it stays as it was and the next start tries again.
// (Saving the version before adding the column, as the upgrade once did,
// could leave "1.02" without the column, and every later start failed.)
void cDatabase::CheckVersion()
{
    UpgradeFile(m_db.path());
}

void cDatabase::UpgradeFile(const QString &shownAs)
{
    Transaction transaction(m_db);
    QVariant key;
    QString version;
    {
        RecordSet rs = m_db.query(QStringLiteral("SELECT rowid AS RowKey, Vrsn FROM Cntrl ORDER BY rowid LIMIT 1"));
        if (rs.eof())
            throw AppError(ErrorNumber::Database + 21, Source, QStringLiteral("No current record."));
        if (rs.isNull(QStringLiteral("Vrsn")))
            throw AppError(ErrorNumber::InvalidUseOfNull, Source, QStringLiteral("Invalid use of Null (Cntrl.Vrsn)"));
        key = rs.value(QStringLiteral("RowKey"));
        version = rs.text(QStringLiteral("Vrsn"));
    }

    // A newer program may have changed what this one would read and write
    // the old way: the file is left exactly as it is.
    if (Basic::Val(version) > Basic::Val(CurrentVersion))
        throw AppError(ErrorNumber::NotOurDatabase, Source,
                       QStringLiteral("'%1' is a database of version %2; %3 %4 knows database versions up to %5"
                                      " and can't use it.")
                           .arg(QDir::toNativeSeparators(shownAs), version, AppInfo::Title, AppInfo::versionText(),
                                CurrentVersion));

    if (Basic::Val(version) < 1.01) {
        recase(m_db, QStringLiteral("Master"), {QStringLiteral("Surname"), QStringLiteral("Address4")});
        recase(m_db, QStringLiteral("Player"), {QStringLiteral("Surname")});
        version = QStringLiteral("1.01");
    }

    if (Basic::Val(version) < 1.02) {
        const Schema::Column &column = Schema::SurnameCaseColumn();
        // A column already there is taken as it stands: refusing would end
        // every later start, since the version would never move.
        if (!m_db.hasColumn(QStringLiteral("Cntrl"), column.name))
            m_db.exec(QStringLiteral("ALTER TABLE Cntrl ADD COLUMN ") + Schema::ColumnDefinition(column));
        m_db.update(QStringLiteral("Cntrl"),
                    {{QStringLiteral("Vrsn"), QStringLiteral("1.02")}, {column.name, 0}},
                    QStringLiteral("rowid = ?"), {key});
    }

    if (Basic::Val(version) < 1.03) {
        // Additive: the new tables, empty; nothing else changes. A table
        // already there (every new file has it) is kept as it stands.
        const QStringList existing = m_db.tables();
        for (const Schema::Table &table : Schema::Tables())
            if (table.addedIn == QLatin1String("1.03") && !existing.contains(table.name))
                CreateTable(table.name);
        m_db.update(QStringLiteral("Cntrl"), {{QStringLiteral("Vrsn"), QStringLiteral("1.03")}},
                    QStringLiteral("rowid = ?"), {key});
    }

    transaction.commit();

    // At any version: a file from before the speed indexes, or one an older
    // program made, gains them once. They hold no data, so a file that can't
    // take them now (a full disk) opens without them, only slower to read.
    try {
        CreateSpeedIndexes();
    } catch (const AppError &) {
    }
}
