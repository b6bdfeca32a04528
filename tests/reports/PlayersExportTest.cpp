/*
 * Checks the comma-separated export of players from the register and from a tournament by reading
 * back the written file. The fixture puts two people in the register and names out.csv as the
 * destination. Tests choose column groups and a selection flag on options, run registerExport or
 * tournamentExport, and compare the bytes or the rows parsed by ReadCsv. The register output
 * quotes every field, while the tournament output quotes fields holding commas and leaves plain
 * ones bare. A failed write must throw without the completion message and leave an earlier file
 * intact.
 */
#include "ListFixture.h"

#include "FailingDisk.h"

#include "reports/ExportOptions.h"
#include "reports/PlayersExport.h"

#include <QFile>

#include <functional>

namespace {

// A plain reader of comma-separated text as spreadsheets read it: a field in
// double quotes may hold commas, doubled quotes and line breaks; rows end in
// CR LF.
QList<QStringList> ReadCsv(const QString &text)
{
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Inside quotes, a doubled quote adds one quote character and a single quote ends the
        // quoting; commas and line breaks are kept in the field.
        if (quoted) {
            if (c != '"')
                field += c;
            else if (i + 1 < text.size() && text[i + 1] == '"')
                field += text[++i];
            else
                quoted = false;
        } else if (c == '"') {
            // A quote outside quoting reopens it at any point, so quoted and plain stretches may
            // alternate within one field.
            quoted = true;
        } else if (c == ',') {
            row += std::exchange(field, {});
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            // Skips the LF of the CR LF pair. Only this pair ends a row; a lone CR or LF outside
            // quotes stays in the field.
            ++i;
            row += std::exchange(field, {});
            rows += std::exchange(row, {});
        } else {
            field += c;
        }
    }
    // Text after the last CR LF is not returned, so each exported row must end in CR LF to be
    // counted.
    return rows;
}

using Selection = ExportOptions::Selection;

class PlayersExportTest : public ListTest
{
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        // A quote in a name, a comma in an address, ages under and above
        // the display limit, grades with and without a letter.
        person(1, {{"Surname", "O\"Hara"}, {"Forename", "Ann"}, {"DOB", "2012-04-03"}, {"Age", 12},
                   {"Gender", "F"}, {"Address1", "1 High St, Flat 2"}, {"Address4", "Kent"}, {"Postcode", "CT1 1AA"},
                   {"Phone", "555"}, {"eMail", "ann@example.org"}, {"Club", "Hythe"}, {"School", "King's"},
                   {"ClubCode", "HYTH"}, {"ClubName", "Hythe CC"}, {"Union", "S"}, {"Nation", "ENG"},
                   {"Grade", 150}, {"GLett", "A"}, {"RLett", "B"}, {"ECode", "123456A"}, {"ELO", 2101},
                   {"GMTitle", "FM"}, {"Special1", "Y"}, {"Special3", "Y"}, {"Special4", "N"}});
        person(2, {{"Surname", "Baker"}, {"Forename", "Bob"}, {"Age", 45}, {"Grade", 99}, {"Special3", "N"}});
        options.destination = path("out.csv");
    }

    QByteArray exported() { return readFile(options.destination); }

    void registerExport() { ListPlayersExport(m_control, options); }

    void tournamentExport()
    {
        openTournament();
        // The entrant's own details, linked to register person 1. Its club holds a comma, and its
        // results feed the Score and performance columns.
        linkedEntrant("O'Hara", "Ann", 1, [](cPlayer &p) {
            p.SetDOB("03/04/2012");
            p.SetAge("12");
            p.SetClub("Hythe, Kent");
            p.SetClubCode("HYTH");
            p.SetLongPlay("150");
            p.SetLongPlayLett("A");
            p.SetBCFCode("123456A");
            p.SetGMTitle("FM");
            p.SetScore("2.5");
            p.SetGames("2");
            p.SetGPoints("301");
        });
        // Unlinked, so only tournament details can be exported for this entrant.
        linkedEntrant("Zed", "Zoe", 0, [](cPlayer &p) {
            p.SetDOB("01/01/1979");
            p.SetAge("45");
        });
        loadTournament();
        ListPlayersExport(*tournament().Players(), options);
    }

    ExportOptions options;
};

TEST_F(PlayersExportTest, RegisterWithoutDetailsQuotesTwoColumns)
{
    registerExport();
    // The header and both columns are quoted, a quote inside a name is doubled, every row ends in
    // CR LF, and Baker comes before O"Hara although it was added second.
    EXPECT_EQ(exported(), "\"Surname\",\"Forename\"\r\n"
                          "\"Baker\",\"Bob\"\r\n"
                          "\"O\"\"Hara\",\"Ann\"\r\n");
    EXPECT_EQ(m_prompt->messages(), QStringList{"Export Completed."});
}

TEST_F(PlayersExportTest, RegisterWithEveryGroupAndAFlag)
{
    options.personal = options.contact = options.club = options.grade = options.user = true;
    // User3 keeps only Special3 = Y, so Baker's N drops him. County holds Address4, the date of
    // birth is written day/month/year, the long-play grade carries its letter (150A), and the
    // rapid column holds only its letter (B).
    options.selection = Selection::User3;
    registerExport();
    EXPECT_EQ(exported(),
              "\"Surname\",\"Forename\",\"DOB\",\"Age\",\"Gender\",\"Address1\",\"Address2\",\"Address3\",\"County\","
              "\"Postcode\",\"Phone\",\"email\",\"Club\",\"School\",\"ClubCode\",\"ClubName\",\"Union\",\"Nation\","
              "\"LongPlayGrade\",\"RapidPlayGrade\",\"BCFCode\",\"Fide\",\"GMTitle\","
              "\"Junior\",\"Committee\",\"Paid\",\"Helper\"\r\n"
              "\"O\"\"Hara\",\"Ann\",\"03/04/2012\",\"12\",\"F\",\"1 High St, Flat 2\",\"\",\"\",\"Kent\","
              "\"CT1 1AA\",\"555\",\"ann@example.org\",\"Hythe\",\"King's\",\"HYTH\",\"Hythe CC\",\"S\",\"ENG\","
              "\"150A\",\"B\",\"123456A\",\"2101\",\"FM\",\"Y\",\"\",\"Y\",\"N\"\r\n");
}

TEST_F(PlayersExportTest, RegisterWritesTheStoredAgeAndGradeDigitsAlone)
{
    options.personal = options.grade = true;
    options.selection = Selection::All;
    registerExport();
    // All keeps Baker. His stored age 45 is written as it is, not grouped, and grade 99 has no
    // letter; the row's ten fields are the names, the personal group, then the grade group.
    EXPECT_TRUE(exported().contains("\"Baker\",\"Bob\",\"\",\"45\",\"\",\"99\",\"\",\"\",\"\",\"\"\r\n"));
}

// The federation code is the one the register keeps; the earlier
// product's imported code only where the register has none (O"Hara).
TEST_F(PlayersExportTest, RegisterBCFCodeIsThePlayersOwnCodeElseTheImportedOne)
{
    person(3, {{"Surname", "Coded"}, {"Forename", "Cy"}, {"Code", "654321C"}});
    person(4, {{"Surname", "Both"}, {"Forename", "Di"}, {"Code", "777777D"}, {"ECode", "999999Z"}});
    options.grade = true;
    registerExport();
    // With only the grade group, field 4 is BCFCode, after the two names and the two grade
    // columns.
    const QList<QStringList> rows = ReadCsv(QString::fromUtf8(exported()));
    QStringList codes;
    for (const QStringList &row : rows)
        codes << row[0] + '=' + row[4];
    EXPECT_EQ(codes, (QStringList{"Surname=BCFCode", "Baker=", "Both=777777D", "Coded=654321C", "O\"Hara=123456A"}));
}

TEST_F(PlayersExportTest, NoMatchingRowWritesTheHeaderAlone)
{
    options.selection = Selection::User2;
    registerExport();
    // No one has Special2, so only the header is written.
    EXPECT_EQ(exported(), "\"Surname\",\"Forename\"\r\n");
}

TEST_F(PlayersExportTest, TournamentWithoutDetailsJoinsTwoColumns)
{
    tournamentExport();
    // The tournament header is one plain string with spaces after the commas, and plain fields are
    // not quoted.
    EXPECT_EQ(exported(), "Surname, Forename\r\nO'Hara,Ann\r\nZed,Zoe\r\n");
    EXPECT_EQ(m_prompt->messages(), QStringList{"Export Completed."});
}

TEST_F(PlayersExportTest, TournamentWithEveryGroup)
{
    options.personal = options.contact = options.club = options.grade = options.user = options.results = true;
    tournamentExport();
    // Contact details and the Junior to Helper flags come from the linked register row, and
    // ClubName and School stay empty because the entrant lacks them. The unlinked 45-year-old
    // shows 20+ and a padded zero grade, unlike the register export.
    EXPECT_EQ(exported(),
              "Surname, Forename, DOB, Age, Address1, Address2, Address3, Address4, Postcode, Phone, email, "
              "Club, School, ClubCode, ClubName, Grade,  BCF Code, GM Title, Junior, Committee, Paid, Helper, "
              "Score, Performance Grade\r\n"
              "O'Hara,Ann,03/04/2012,12,\"1 High St, Flat 2\",,,Kent,CT1 1AA,555,ann@example.org,"
              "\"Hythe, Kent\",,HYTH,,150A,123456A,FM,Y,,Y,N,2.5,151\r\n"
              "Zed,Zoe,01/01/1979,20+,,,,,,,,,,,,  0 ,,,,,,,,\r\n");
}

TEST_F(PlayersExportTest, FieldsWithCommasQuotesAndLineBreaksReadBackWhole)
{
    const QStringList awkward{"Smith, Jr", "O\"Hara", "\"", "Flat 2\r\n1 High St", "Line\nfeed", "Carriage\rreturn"};
    for (const QString &surname : awkward) {
        SCOPED_TRACE(surname.toStdString());
        // Clearing the register each round leaves person 7 as the only row.
        database().Db().exec(QStringLiteral("DELETE FROM Master"));
        person(7, {{"Surname", surname}, {"Forename", "Kim"}, {"Address1", "1 High St, Flat 2"}});
        options.contact = true;
        registerExport();
        const QList<QStringList> registerRows = ReadCsv(QString::fromUtf8(exported()));
        // Exactly two rows show that the commas, quotes and line breaks stayed inside one quoted
        // field.
        ASSERT_EQ(registerRows.size(), 2);
        EXPECT_EQ(registerRows[1].mid(0, 3), (QStringList{surname, "Kim", "1 High St, Flat 2"}));
        EXPECT_EQ(registerRows[1].size(), registerRows[0].size());

        openTournament();
        linkedEntrant(surname, "Kim", 7, [](cPlayer &p) { p.SetClub("Hythe, Kent"); });
        loadTournament();
        options.club = true;
        ListPlayersExport(*tournament().Players(), options);
        const QList<QStringList> entrantRows = ReadCsv(QString::fromUtf8(exported()));
        ASSERT_EQ(entrantRows.size(), 2);
        EXPECT_EQ(entrantRows[1].size(), entrantRows[0].size());
        EXPECT_EQ(entrantRows[1].mid(0, 3), (QStringList{surname, "Kim", "1 High St, Flat 2"}));
        // With contact and club chosen, field 9 is Club: the two names, four address lines,
        // postcode, phone and email come first.
        EXPECT_EQ(entrantRows[1][9], "Hythe, Kent");
        // Reset so that the next round starts with names only.
        options.contact = options.club = false;
    }
}

TEST_F(PlayersExportTest, UnwritableDestinationIsReportedNotCompleted)
{
    // Two destinations that cannot be written as files.
    for (const QString &destination : {path("no such folder/out.csv"), home()}) {
        options.destination = destination;
        EXPECT_THROW(registerExport(), AppError) << destination.toStdString();
        EXPECT_THROW(tournamentExport(), AppError) << destination.toStdString();
    }
    // No run reported completion.
    EXPECT_TRUE(m_prompt->messages().isEmpty());
}

// On a full disk the earlier export stays whole, and the error says why.
TEST_F(PlayersExportTest, AFullDiskKeepsTheEarlierExport)
{
    FullDisk disk(path("full"), 64);
    if (!disk.available())
        GTEST_SKIP() << "a small file system of its own needs root; CheckedSaveFileTest covers the rest";
    options.destination = path("full/out.csv");
    writeFile(options.destination, "the earlier export\r\n");
    disk.fill();
    // Each export must throw rather than report success, give the full disk as the reason, and
    // leave the earlier contents untouched.
    for (const auto &run : {std::function<void()>([this] { registerExport(); }), std::function<void()>([this] { tournamentExport(); })}) {
        try {
            run();
            ADD_FAILURE() << "reported as exported";
        } catch (const AppError &e) {
            EXPECT_TRUE(e.description().contains("disk full")) << e.description().toStdString();
        }
        EXPECT_EQ(exported(), "the earlier export\r\n");
    }
}

}
