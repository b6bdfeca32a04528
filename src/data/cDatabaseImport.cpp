// The one-time take-over of the earlier DOS product's dBase tables: master
// list, tournaments, entrants, pairing rows and club list.
#include "data/cDatabase.h"

#include "common/Progress.h"
#include "data/LeftoverFiles.h"
#include "data/Schema.h"
#include "platform/AppError.h"
#include "platform/Basic.h"
#include "platform/DbfTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString Source = QStringLiteral("cDatabase");

// A journal left beside a database's name after the database itself went
// (deleted, or moved elsewhere) belongs to no database, yet the engine takes
// it for the journal of whatever file next has that name and "rolls back"
// the old file's pages into it. Before a new file takes the name, each is
// moved out of the way under a name of the program's own and kept: it is
// not the program's to delete.
void moveStrayJournalsAside(const QString &database)
{
    for (const QString &ending : {QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        const QFileInfo journal(database + ending);
        if (!journal.exists())
            continue;
        QFile stray(journal.absoluteFilePath());
        if (!stray.rename(LeftoverFiles::FreeName(journal.absoluteFilePath(), LeftoverFiles::Kind::Stray)))
            throw AppError(ErrorNumber::PathFileAccess, Source,
                           QStringLiteral("'%1' belongs to no database and could not be moved out of the way: %2")
                               .arg(QDir::toNativeSeparators(journal.absoluteFilePath()), stray.errorString()));
    }
}

// How a source value reaches its column. Text columns take the value's text
// trimmed (Text) or as it stands (Value); other columns take what the value
// reads as, whichever of the two is named. TournamentDate is the rule for
// tournament dates written with two-digit years (see tournamentDate).
enum class Conversion { Text, Value, TournamentDate };

// When a mapped column is set; otherwise it keeps its start value (empty
// text for text columns, Null for the others).
enum class Condition {
    Present,        // the source holds a value
    NonZero,        // ... other than 0
    WithPrevious,   // ... and the mapping before this one was set
    Numeric,        // ... that is a number (an id that may be missing)
};

struct Mapping {
    const char *target;
    const char *source;
    Conversion conversion = Conversion::Text;
    Condition condition = Condition::Present;
};

struct TableCopy {
    const char *source;           // dBase table, found in any case
    const char *target;
    const char *message;          // for the progress window
    QList<const char *> ids;      // rows without a number in each are passed over
    QList<Mapping> mappings;
};

[[noreturn]] void typeMismatch(const QVariant &v)
{
    throw AppError(ErrorNumber::TypeMismatch, Source,
                   QStringLiteral("Type mismatch: '%1'").arg(v.toString()));
}

QString textOf(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::QDate:
        return Basic::DateText(v.toDate());
    case QMetaType::Bool:
        // The yes/no flags of the text columns are "Y" and "N".
        return v.toBool() ? QStringLiteral("Y") : QStringLiteral("N");
    default:
        return Basic::ValueText(v);
    }
}

double numberOf(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return v.toDouble();
    case QMetaType::Bool:
        return v.toBool() ? -1 : 0;
    case QMetaType::QString:
        return Basic::CDbl(v.toString());
    default:
        typeMismatch(v);
    }
}

QDate dateOf(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QString)
        return Basic::CDate(v.toString());
    typeMismatch(v);
}

bool yesNoOf(const QVariant &v)
{
    if (v.typeId() != QMetaType::QString)
        return numberOf(v) != 0;
    const QString t = v.toString().trimmed().toUpper();
    for (const char *yes : {"T", "TRUE", "Y", "YES", "ON"})
        if (t == QLatin1String(yes))
            return true;
    for (const char *no : {"F", "FALSE", "N", "NO", "OFF"})
        if (t == QLatin1String(no))
            return false;
    return numberOf(v) != 0;
}

// The earlier product wrote tournament dates with two-digit years, so a year
// before 1970 stands for one a hundred years later.
QDate tournamentDate(const QVariant &v)
{
    const QDate d = dateOf(v);
    if (d.year() >= 1970)
        return d;
    const QDate moved(d.year() + 100, d.month(), d.day());
    if (!moved.isValid())
        typeMismatch(v);
    return moved;
}

QVariant converted(const QVariant &v, const Schema::Column &column, Conversion conversion)
{
    if (conversion == Conversion::TournamentDate)
        return Basic::StoredDate(tournamentDate(v));
    switch (column.type) {
    case Schema::Type::Text:
        return conversion == Conversion::Text ? textOf(v).trimmed() : textOf(v);
    case Schema::Type::Integer:
        return Basic::CInt(numberOf(v));
    case Schema::Type::Long:
        return Basic::CLng(numberOf(v));
    case Schema::Type::Double:
        return numberOf(v);
    case Schema::Type::Date:
        return Basic::StoredDate(dateOf(v));
    case Schema::Type::Boolean:
        return yesNoOf(v) ? 1 : 0;
    }
    return {};
}

// Copies one table in one transaction: every row or none.
void copyTable(SqlConnection &db, const QString &folder, const TableCopy &copy)
{
    DbfTable source(folder, QString::fromLatin1(copy.source));
    const Schema::Table &target = Schema::TableNamed(QString::fromLatin1(copy.target));

    // Every field is looked up before anything is stored: a table without one
    // of them is not what the import expects.
    QList<int> ids;
    for (const char *id : copy.ids)
        ids << source.requireField(QString::fromLatin1(id));
    struct Step {
        const Mapping *mapping;
        int field;
        int column;
    };
    QList<Step> steps;
    for (const Mapping &m : copy.mappings) {
        int column = -1;
        for (int c = 0; c < target.columns.size() && column < 0; ++c)
            if (target.columns[c].name == QLatin1String(m.target))
                column = c;
        Q_ASSERT(column >= 0);
        steps.append({&m, source.requireField(QString::fromLatin1(m.source)), column});
    }

    QVariantList start;
    QStringList names, marks;
    for (const Schema::Column &c : target.columns) {
        start << (c.type == Schema::Type::Text ? QVariant(QStringLiteral("")) : QVariant());
        names << Schema::Quoted(c.name);
        marks << QStringLiteral("?");
    }
    Statement insert = db.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(Schema::Quoted(target.name), names.join(','), marks.join(',')));

    Transaction transaction(db);
    ProgressJob job(QString::fromLatin1(copy.message), source.recordCount());
    QVariantList row;
    long shown = 0;
    while (source.next()) {
        const Step *current = nullptr;
        try {
            bool usable = true;
            for (int id : ids)
                usable = usable && Basic::IsNumeric(source.value(id));
            if (usable) {
                row = start;
                bool previousSet = false;
                for (const Step &step : steps) {
                    current = &step;
                    const QVariant v = source.value(step.field);
                    const Condition when = step.mapping->condition;
                    bool set = !v.isNull() && (when != Condition::WithPrevious || previousSet)
                               && (when != Condition::Numeric || Basic::IsNumeric(v));
                    if (set) {
                        const QVariant value = converted(v, target.columns[step.column], step.mapping->conversion);
                        set = when != Condition::NonZero || value.toDouble() != 0;
                        if (set)
                            row[step.column] = value;
                    }
                    previousSet = set;
                }
                current = nullptr;
                insert.exec(row);
            }
        } catch (const AppError &e) {
            // The reader's own errors name the file and row already.
            if (e.number() == ErrorNumber::DbaseFile)
                throw;
            QString where = QStringLiteral("row %1 of '%2'")
                                .arg(source.rowNumber() + 1)
                                .arg(QDir::toNativeSeparators(source.path()));
            if (current)
                where = QStringLiteral("field ") + source.fieldName(current->field) + QStringLiteral(" of ") + where;
            throw AppError(e.number(), e.source(), e.description() + QStringLiteral(" (") + where + ')');
        }
        shown = source.rowNumber() + 1;
        job.Update(shown);
    }
    // Deleted rows at the end still count.
    if (shown < source.recordCount())
        job.Update(source.recordCount());
    transaction.commit();
}

const TableCopy MasterCopy = {
    "Master", "Master", "Copying the Master table from the Garvick DOS database", {"Master_Id"},
    {
        {"MasterId", "Master_Id"},
        {"MrTitle", "MrTitle"},
        {"Forename", "Forename"},
        {"Surname", "Surname"},
        {"Address1", "Address1"},
        {"Address2", "Address2"},
        {"Address3", "Address3"},
        {"Address4", "Address4"},
        {"Postcode", "Postcode"},
        {"Phone", "Phone"},
        {"Gender", "Gender", Conversion::Value},
        {"DOB", "DOB", Conversion::Value},
        {"Age", "Age", Conversion::Value},
        {"eMail", "eMail"},
        {"Club", "Club"},
        {"School", "School"},
        {"Union", "Union"},
        {"Nation", "Nation"},
        {"GMTitle", "GMTitle"},
        // A grade of 0 is no grade, and takes its letter with it.
        {"Grade", "Grade", Conversion::Text, Condition::NonZero},
        {"GLett", "GLett", Conversion::Text, Condition::WithPrevious},
        {"RGrade", "RGrade", Conversion::Text, Condition::NonZero},
        {"RLett", "RLett", Conversion::Text, Condition::WithPrevious},
        {"ELO", "ELO"},
        {"ECode", "ECode"},
        {"Code", "Code"},
        {"Special1", "Special1", Conversion::Value},
        {"Special2", "Special2", Conversion::Value},
        {"Special3", "Special3", Conversion::Value},
        {"Special4", "Special4", Conversion::Value},
        {"ClubCode", "ClubCode"},
        {"ClubName", "ClubName"},
    }};

const TableCopy GarvickCopy = {
    "Garvick", "Garvick", "Copying the Tournament table from the Garvick DOS database", {"T_Id"},
    {
        {"TId", "T_Id"},
        {"Title", "Title"},
        {"Tourn", "Tourn"},
        {"TDate", "T_Date", Conversion::TournamentDate},
        {"TEnd", "T_End", Conversion::TournamentDate},
        {"TType", "T_Type"},
        {"Rounds", "Rounds"},
        {"CurrRound", "Curr_Round", Conversion::Value},
        {"DefGrade", "Def_Grade"},
        {"TText1", "T_Text1"},
        {"TText2", "T_Text2"},
        {"TText3", "T_Text3"},
        {"TText4", "T_Text4"},
        {"TText5", "T_Text5"},
        {"TText6", "T_Text6"},
        {"Locked", "Locked", Conversion::Value},
        {"Code", "Code"},
        {"Type", "Type"},
        {"Desc", "Desc"},
        {"Union", "Union"},
    }};

// An entrant entered without a master-list player is kept, with no master
// id: the pairing rows of its tournament name it.
const TableCopy PlayerCopy = {
    "Players", "Player", "Copying the Player table from the Garvick DOS database", {"T_Id", "P_Id"},
    {
        {"MasterId", "Master_Id", Conversion::Text, Condition::Numeric},
        {"TId", "T_Id"},
        {"PId", "P_Id"},
        {"Pin", "Pin"},
        {"Forename", "Forename"},
        {"Surname", "Surname"},
        {"DOB", "DOB"},
        {"Age", "Age", Conversion::Value},
        {"Club", "Club"},
        {"School", "School"},
        {"GMTitle", "GMTitle"},
        {"Grade", "Grade"},
        {"GLett", "GLett"},
        {"RGrade", "RGrade"},
        {"RLett", "RLett"},
        {"ELO", "ELO"},
        {"ECode", "ECode"},
        {"Code", "Code"},
        {"Score", "Score"},
        {"GPoints", "G_Points"},
        {"NumGames", "Num_Games"},
        {"Place", "Place"},
        {"Withdrawn", "Withdrawn", Conversion::Value},
        {"ACount", "ACount"},
        {"EScore", "Escore"},
        {"EGames", "EGames"},
        {"EPoints", "EPoints"},
        {"EIndex", "EIndex"},
        {"BIndex", "BIndex"},
        {"RIndex", "RIndex"},
        {"BCFMod", "BCFMod"},
        {"Active", "Active"},
        {"ClubCode", "ClubCode"},
        {"ClubName", "ClubName"},
    }};

const TableCopy ResultCopy = {
    "Result", "Result", "Copying the Results table from the Garvick DOS database", {"T_Id", "Round", "Board"},
    {
        {"TId", "T_Id"},
        {"Round", "Round"},
        {"Board", "Board"},
        {"White", "White"},
        {"Black", "Black"},
        {"Result", "Result"},
    }};

}

void cDatabase::CreateAndCopy(const QString &sourceFolder)
{
    const QString target = DataDb();
    if (!NoDatabaseFile())
        throw AppError(ErrorNumber::Database + 204, QStringLiteral("Database"),
                       QStringLiteral("Database '%1' already exists.").arg(target));

    // Only a complete database may appear at DataDb: a later start takes any
    // file there for one. A build cut off (power lost, program killed) is
    // cleared by a later start.
    const QString building = LeftoverFiles::FreeName(DataDb(), LeftoverFiles::Kind::Building);
    try {
        CreateAt(building);
        Copy(sourceFolder);
        m_db.close();
        moveStrayJournalsAside(target);
        // Refuses when something has appeared at DataDb meanwhile.
        QFile file(building);
        if (!file.rename(target))
            throw AppError(ErrorNumber::Database + 204, QStringLiteral("Database"),
                           QStringLiteral("Database '%1' could not be put in place: %2").arg(target, file.errorString()));
    } catch (...) {
        m_db.close();
        QFile::remove(building);
        QFile::remove(building + QStringLiteral("-journal"));
        throw;
    }
}

void cDatabase::Copy(const QString &sourceFolder)
{
    Transaction transaction(m_db);
    if (!sourceFolder.isEmpty()) {
        CopyMasterTable(sourceFolder);
        CopyGarvickTable(sourceFolder);
        CopyPlayerTable(sourceFolder);
        CopyResultTable(sourceFolder);
    }
    CopyClubTable(sourceFolder, QStringLiteral("Club"));
    transaction.commit();
}

void cDatabase::CopyMasterTable(const QString &sourceFolder)
{
    copyTable(m_db, sourceFolder, MasterCopy);
}

void cDatabase::CopyGarvickTable(const QString &sourceFolder)
{
    copyTable(m_db, sourceFolder, GarvickCopy);
}

void cDatabase::CopyPlayerTable(const QString &sourceFolder)
{
    copyTable(m_db, sourceFolder, PlayerCopy);
}

void cDatabase::CopyResultTable(const QString &sourceFolder)
{
    copyTable(m_db, sourceFolder, ResultCopy);
}
