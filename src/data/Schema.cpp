/*
 * Defines the database format in code: a list of tables built once from short column helpers,
 * lookup by name, one speed index and the column added by an upgrade. The remaining functions turn
 * a Column into the SQL text that creates or alters a table, and read a declared type back. Each
 * definition carries a CHECK that holds values to the column's type, size and empty-text rule.
 * Column names are quoted in the definitions because several are SQL words.
 */
#include "data/Schema.h"

#include <QRegularExpression>

namespace Schema {

namespace {

// Text defaults to allowing the empty text; the other kinds carry no size.
Column T(const char *name, int size, bool zeroLength = true) { return {name, Type::Text, size, zeroLength}; }
Column I(const char *name) { return {name, Type::Integer}; }
Column L(const char *name) { return {name, Type::Long}; }
Column F(const char *name) { return {name, Type::Double}; }
Column D(const char *name) { return {name, Type::Date}; }
Column B(const char *name) { return {name, Type::Boolean}; }

QList<Table> makeTables()
{
    // Each entry gives the name, the columns in file order, the index name and fields, and, for
    // Contact, the version that adds it. Cntrl has no index.
    return {
        {"Cntrl",
         {T("Vrsn", 10, false), D("AgeDate"), I("MaxDisplayAge"), I("MaxJuniorAge"), T("BCFGradeChars", 20),
          T("UserDefined1", 20), T("UserDefined2", 20), T("UserDefined3", 20), T("UserDefined4", 20)},
         {}, {}},
        {"Master",
         {L("MasterId"), T("Surname", 20), T("Forename", 15), T("MrTitle", 4), T("Address1", 30),
          T("Address2", 30), T("Address3", 30), T("Address4", 30), T("Postcode", 8), T("Phone", 18),
          T("eMail", 40), D("DOB"), I("Age"), T("Gender", 1), T("Special1", 1), T("Special2", 1),
          T("Special3", 1), T("Special4", 1), T("Club", 25), T("ClubCode", 4), T("ClubName", 30),
          T("School", 25), T("Union", 1), T("Nation", 3), T("Code", 7), I("Grade"), T("GLett", 1),
          I("RGrade"), T("RLett", 1), I("ELO"), T("GMTitle", 2), T("ECode", 8)},
         "MasterIndex", {"MasterId"}},
        {"Garvick",
         {L("TId"), T("Title", 40), T("Tourn", 40), D("TDate"), D("TEnd"), T("TType", 1), I("Rounds"),
          I("CurrRound"), I("DefGrade"), T("TText1", 60), T("TText2", 60), T("TText3", 60),
          T("TText4", 60), T("TText5", 60), T("TText6", 60), B("Locked"), T("Code", 4), T("Type", 1),
          T("Desc", 30), T("Union", 1)},
         "GarvickIndex", {"TId"}},
        {"Player",
         {L("MasterId"), L("TId"), L("PId"), T("Surname", 20), T("Forename", 15), D("DOB"), I("Age"),
          T("Club", 25), T("ClubCode", 4), T("ClubName", 30), T("School", 25), T("Code", 7), I("Grade"),
          T("GLett", 1), I("RGrade"), T("RLett", 1), I("ELO"), T("GMTitle", 2), T("ECode", 8), I("Pin"),
          F("Score"), L("GPoints"), I("NumGames"), I("Place"), B("Withdrawn"), L("ACount"), L("EScore"),
          L("EGames"), L("EPoints"), T("EIndex", 5), T("BIndex", 3), T("RIndex", 3), T("BCFMod", 1),
          B("Active")},
         "PlayerIndex", {"TId", "PId"}},
        {"Result",
         {L("TId"), I("Round"), I("Board"), L("White"), L("Black"), T("Result", 1)},
         "ResultIndex", {"TId", "Round", "Board"}},
        {"Club",
         {T("Code", 4, false), T("Club", 30), T("County", 4), T("Union", 6)},
         "ClubIndex", {"Club"}},
        {"BCFMast",
         {T("Ref", 8, false), T("Name", 26), T("Sex", 4), T("Age", 5, false), T("Cat", 1), F("Grade"),
          T("Cat1", 1), F("Grade1"), T("RCat", 1), F("RGrade"), T("RCat1", 1), F("RGrade1"), D("DOB"),
          T("Club1", 4), T("Club2", 4), T("Club3", 4), T("Club4", 4), T("Club5", 4), T("Club6", 4),
          F("FIDECode")},
         "BCFMastIndex", {"Ref"}},
        // People kept apart from the register: the register's person fields
        // under their own key.
        {"Contact",
         {L("ContactId"), T("Surname", 20), T("Forename", 15), T("Address1", 30), T("Address2", 30),
          T("Address3", 30), T("Address4", 30), T("Postcode", 8), T("Phone", 18), T("eMail", 40), D("DOB"),
          I("Age"), T("Gender", 1), T("Special1", 1), T("Special2", 1), T("Special3", 1), T("Special4", 1),
          T("Club", 25), T("ClubCode", 4), T("ClubName", 30), T("School", 25), T("Union", 1), T("Nation", 3),
          T("Code", 7), I("Grade"), T("GLett", 1), I("RGrade"), T("RLett", 1), I("ELO"), T("GMTitle", 2)},
         "ContactIndex", {"ContactId"}, "1.03"},
    };
}

}

const QList<Table> &Tables()
{
    // Built once on first use; later calls return the same list.
    static const QList<Table> tables = makeTables();
    return tables;
}

const Table &TableNamed(const QString &name)
{
    // The match is exact and case-sensitive. A name not in the list is outside the function's
    // contract, as Q_UNREACHABLE marks.
    for (const Table &t : Tables())
        if (t.name == name)
            return t;
    Q_UNREACHABLE();
}

const QList<SpeedIndex> &SpeedIndexes()
{
    // A letter of the grading list reads its names in character-code order,
    // with the key beside them, from this index alone.
    static const QList<SpeedIndex> indexes = {
        {"BCFMastName", "BCFMast", "\"Name\" COLLATE BINARY, \"Ref\""},
    };
    return indexes;
}

const Column &SurnameCaseColumn()
{
    // An Integer column, so its CHECK keeps it within the 16-bit range cControl holds it in.
    static const Column column = I("SurnameCase");
    return column;
}

QString Quoted(const QString &identifier)
{
    // Inner quotes are doubled: a"b becomes "a""b".
    QString s = identifier;
    s.replace('"', QStringLiteral("\"\""));
    return '"' + s + '"';
}

QString DeclaredType(const Column &column)
{
    switch (column.type) {
    // Integer is written as SMALLINT and Long as INTEGER; a text column's size goes in brackets,
    // as TEXT(20).
    case Type::Text: return QStringLiteral("TEXT(%1)").arg(column.size);
    case Type::Integer: return QStringLiteral("SMALLINT");
    case Type::Long: return QStringLiteral("INTEGER");
    case Type::Double: return QStringLiteral("DOUBLE");
    case Type::Date: return QStringLiteral("DATE");
    case Type::Boolean: return QStringLiteral("BOOLEAN");
    }
    return {};
}

Type TypeOfDeclared(const QString &declared, int *size)
{
    static const QRegularExpression text(QStringLiteral("^TEXT\\((\\d+)\\)$"));
    // Case and surrounding spaces are ignored: " text(20) " gives Text with size 20.
    const auto m = text.match(declared.trimmed().toUpper());
    if (m.hasMatch()) {
        if (size)
            *size = m.captured(1).toInt();
        return Type::Text;
    }
    if (size)
        *size = 0;
    const QString d = declared.trimmed().toUpper();
    if (d == QLatin1String("SMALLINT")) return Type::Integer;
    if (d == QLatin1String("INTEGER")) return Type::Long;
    if (d == QLatin1String("DOUBLE")) return Type::Double;
    if (d == QLatin1String("DATE")) return Type::Date;
    // Any declared type not matched above, BOOLEAN or otherwise, reads as Boolean with size 0.
    return Type::Boolean;
}

QString ColumnDefinition(const Column &c)
{
    const QString n = Quoted(c.name);
    QString check;
    switch (c.type) {
    case Type::Text:
        // Text must be stored as text no longer than its size; a column without zero length also
        // refuses ''.
        check = QStringLiteral("typeof(%1)='text' AND length(%1)<=%2").arg(n).arg(c.size);
        if (!c.zeroLength)
            check += QStringLiteral(" AND %1<>''").arg(n);
        break;
    case Type::Integer:
        // Integer and Long accept only integers, in the 16- and 32-bit signed ranges.
        check = QStringLiteral("typeof(%1)='integer' AND %1 BETWEEN -32768 AND 32767").arg(n);
        break;
    case Type::Long:
        check = QStringLiteral("typeof(%1)='integer' AND %1 BETWEEN -2147483648 AND 2147483647").arg(n);
        break;
    case Type::Double:
        // Double accepts integers as well as reals.
        check = QStringLiteral("typeof(%1) IN ('real','integer')").arg(n);
        break;
    case Type::Date:
        // A date must be text that SQLite's date() can read, such as 2024-06-10.
        check = QStringLiteral("typeof(%1)='text' AND date(%1) IS NOT NULL").arg(n);
        break;
    case Type::Boolean:
        // Boolean takes only 0 or 1.
        check = QStringLiteral("%1 IN (0,1)").arg(n);
        break;
    }
    QString def = n + ' ' + DeclaredType(c);
    if (c.type == Type::Text)
        def += QStringLiteral(" COLLATE NOCASE");
    // NULL passes every column's check. The two-argument arg fills %1 and %2 in one pass, so the
    // text already put in is not scanned again. For T("Vrsn", 10, false) the result is "Vrsn"
    // TEXT(10) COLLATE NOCASE CHECK ("Vrsn" IS NULL OR (typeof("Vrsn")='text' AND
    // length("Vrsn")<=10 AND "Vrsn"<>'')).
    def += QStringLiteral(" CHECK (%1 IS NULL OR (%2))").arg(n, check);
    return def;
}

}
