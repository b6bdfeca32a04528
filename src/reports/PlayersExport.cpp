/*
 * Writes either the register or the open tournament's entrants to a comma-separated text file. The
 * register export builds a column list from the chosen groups, turns it into one SQL query and
 * writes every value quoted. The tournament export builds its header directly and, for each
 * entrant, combines the entry's fields with those of its master-list record, quoting a field only
 * when it needs it. Both exports write through ExportFile, commit at the end and then report
 * completion.
 */
#include "reports/PlayersExport.h"

#include "data/Globals.h"
#include "data/cControl.h"
#include "data/cDatabase.h"
#include "platform/AppError.h"
#include "platform/Basic.h"
#include "platform/CheckedSaveFile.h"
#include "platform/Prompt.h"
#include "records/cMaster.h"
#include "records/cPlayer.h"
#include "records/cPlayers.h"
#include "reports/ExportOptions.h"

#include <QRegularExpression>

namespace {

const QString Source = QStringLiteral("Export");

// An export that fails part-way never leaves the old file emptied.
class ExportFile
{
public:
    explicit ExportFile(const QString &path)
        : m_file(path, Source)
    {
    }

    void WriteLine(const QString &line)
    {
        // Each line is written as UTF-8 and ended with CR LF.
        m_file.Write(line.toUtf8());
        m_file.Write("\r\n");
    }

    void Commit() { m_file.Commit(); }

private:
    CheckedSaveFile m_file;
};

// A column of the register export: what the query reads, the name the
// header gives it, and whether its value is a stored date.
struct Column {
    QString expression;
    QString header;
    bool date = false;
};

QList<Column> RegisterColumns(const cControl &control, const ExportOptions &options)
{
    // Surname and forename always lead, and each chosen option appends its group in a fixed order.
    // Both the query and the header are built from this list.
    QList<Column> columns{{"Surname", "Surname"}, {"Forename", "Forename"}};
    if (options.personal)
        columns += {{"DOB", "DOB", true}, {"Age", "Age"}, {"Gender", "Gender"}};
    if (options.contact)
        columns += {{"Address1", "Address1"}, {"Address2", "Address2"}, {"Address3", "Address3"},
                    {"Address4", "County"},   {"Postcode", "Postcode"}, {"Phone", "Phone"},
                    {"eMail", "email"}};
    if (options.club)
        columns += {{"Club", "Club"},         {"School", "School"}, {"ClubCode", "ClubCode"},
                    {"ClubName", "ClubName"}, {"\"Union\"", "Union"}, {"Nation", "Nation"}};
    if (options.grade)
        columns += {{"COALESCE(Grade, '') || COALESCE(GLett, '')", "LongPlayGrade"},
                    {"COALESCE(RGrade, '') || COALESCE(RLett, '')", "RapidPlayGrade"},
                    // The player's own federation code; the code the earlier
                    // product's import brought where there is none.
                    {"COALESCE(NULLIF(Code, ''), ECode)", "BCFCode"},
                    {"ELO", "Fide"},
                    {"GMTitle", "GMTitle"}};
    if (options.user)
        for (int flag = 1; flag <= 4; ++flag)
            columns += Column{QStringLiteral("Special%1").arg(flag), control.UserDefined(flag)};
    return columns;
}

// A field in double quotes, its own quotes doubled so a reader keeps them
// inside the field.
QString Quoted(QString text)
{
    // For example, the text a "b" becomes "a ""b""" with its surrounding quotes.
    text.replace('"', QStringLiteral("\"\""));
    return '"' + text + '"';
}

// A field as it is, quoted only where a comma, quote or line break would
// otherwise end it early or split the row.
QString CsvField(const QString &text)
{
    static const QRegularExpression needsQuotes(QStringLiteral("[,\"\r\n]"));
    // For example, Smith stays as it is, while Smith, J becomes "Smith, J".
    return text.contains(needsQuotes) ? Quoted(text) : text;
}

QString CsvLine(const QStringList &fields, const QString &separator = QStringLiteral(","))
{
    QStringList line;
    line.reserve(fields.size());
    for (const QString &field : fields)
        line += CsvField(field);
    return line.join(separator);
}

void Completed()
{
    MsgBox(QStringLiteral("Export Completed."));
}

}

void ListPlayersExport(cControl &control, const ExportOptions &options)
{
    const QList<Column> columns = RegisterColumns(control, options);
    QStringList expressions;
    QStringList header;
    for (const Column &column : columns) {
        expressions += column.expression;
        header += Quoted(column.header);
    }
    // Only fixed column texts reach the query.
    QString sql = QStringLiteral("SELECT ") + expressions.join(QStringLiteral(", ")) + QStringLiteral(" FROM Master");
    // A nonzero flag keeps only rows whose matching Special column is "Y"; only the integer flag
    // reaches the query text.
    if (const int flag = UserFlagOf(options.selection))
        sql += QStringLiteral(" WHERE Special%1 = 'Y'").arg(flag);
    sql += QStringLiteral(" ORDER BY Surname COLLATE CASEFOLD, Forename COLLATE CASEFOLD");
    RecordSet rows = gDatabase->Db().query(sql);

    ExportFile file(options.destination);
    file.WriteLine(header.join(','));
    for (; !rows.eof(); rows.moveNext()) {
        QStringList line;
        for (int i = 0; i < columns.size(); ++i) {
            // Values are read by position, which matches the column list because the SELECT was
            // built from that list in the same order.
            const QVariant value = rows.value(i);
            // Every value is quoted; date columns go through DateTextOf instead of plain value
            // text.
            line += Quoted(columns[i].date ? Basic::DateTextOf(value) : Basic::ValueText(value));
        }
        file.WriteLine(line.join(','));
    }
    file.Commit();
    // The message comes after Commit returns.
    Completed();
}

void ListPlayersExport(cPlayers &players, const ExportOptions &options)
{
    QStringList header{QStringLiteral("Surname"), QStringLiteral("Forename")};
    if (options.personal)
        header += {QStringLiteral("DOB"), QStringLiteral("Age")};
    if (options.contact)
        header += {QStringLiteral("Address1"), QStringLiteral("Address2"), QStringLiteral("Address3"),
                   QStringLiteral("Address4"), QStringLiteral("Postcode"), QStringLiteral("Phone"),
                   QStringLiteral("email")};
    if (options.club)
        header += {QStringLiteral("Club"), QStringLiteral("School"), QStringLiteral("ClubCode"),
                   QStringLiteral("ClubName")};
    if (options.grade)
        header += {QStringLiteral("Grade"), QStringLiteral(" BCF Code"), QStringLiteral("GM Title")};
    if (options.user)
        for (int flag = 1; flag <= 4; ++flag)
            header += gControl->UserDefined(flag);
    if (options.results)
        header += {QStringLiteral("Score"), QStringLiteral("Performance Grade")};

    ExportFile file(options.destination);
    // The header's fields are joined with a comma and a space, while data lines use a bare comma.
    file.WriteLine(CsvLine(header, QStringLiteral(", ")));
    for (const auto &player : players) {
        cMaster contact;
        // Each entrant's register record supplies the contact details and user flags; the entry
        // supplies everything else.
        contact.Load(player->MasterId());
        QStringList line{player->Surname(), player->Forename()};
        if (options.personal)
            line += {player->DOB(), player->Age()};
        if (options.contact)
            line += {contact.Address1(), contact.Address2(), contact.Address3(), contact.Address4(),
                     contact.Postcode(), contact.Phone(), contact.eMail()};
        if (options.club)
            line += {player->Club(), player->School(), player->ClubCode(), player->ClubName()};
        if (options.grade)
            line += {player->DisplayGrade(), player->BCFCode(), player->GMTitle()};
        if (options.user)
            line += {contact.Special1(), contact.Special2(), contact.Special3(), contact.Special4()};
        // Score and performance are written as the entry holds them; nothing is recalculated here.
        if (options.results)
            line += {player->Score(), player->PerformanceGrade()};
        file.WriteLine(CsvLine(line));
    }
    // The file is committed only after every entrant has been written.
    file.Commit();
    Completed();
}
