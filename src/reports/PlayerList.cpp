/*
 * Prints name-and-address lists, either of the whole register or of the open tournament's
 * entrants. Both entry points open a landscape document through BeginList and feed rows in group
 * order. Before printing each row they pass its grouping fields to a Grouping object, which emits
 * blank lines and swaps page headers as keys change; EndList closes the document and numbers the
 * pages. The register version orders its SQL query by the group column so that equal keys arrive
 * together. The tournament version instead sorts a copy of the entrants with the sort mode
 * matching the sequence.
 */
#include "reports/PlayerList.h"

#include "common/mCommon.h"
#include "data/Globals.h"
#include "data/cControl.h"
#include "data/cDatabase.h"
#include "platform/Basic.h"
#include "platform/TextCut.h"
#include "platform/print/PrintControl.h"
#include "records/cMaster.h"
#include "records/cPlayer.h"
#include "records/cPlayers.h"
#include "records/cTournament.h"
#include "records/mPlayerArray.h"
#include "reports/PrintOptions.h"
#include "reports/mPrintCntrl.h"

#include <optional>

using namespace mPrintCntrl;

namespace {

using Selection = PrintOptions::Selection;
using Sequence = PrintOptions::Sequence;

const QString Unknown = QStringLiteral("Unknown");

// User flags 1 to 4 map to the record's four Special fields; any other number gives an empty text.
QString SpecialOf(const cMaster &master, int flag)
{
    switch (flag) {
    case 1: return master.Special1();
    case 2: return master.Special2();
    case 3: return master.Special3();
    case 4: return master.Special4();
    default: return {};
    }
}

// The fields a row is grouped by; the register list takes them from the
// master-list record, the tournament list from the entry.
struct GroupFields {
    QString surname;
    QString age;
    QString county;
    QString clubCode;
    QString clubName;
    QString club;
    QString school;
};

// Breaks the rows into groups as they arrive: an empty line between name
// initials, a pair of page headers naming each other group, and an empty
// line after every ten rows of a group.
class Grouping
{
public:
    // firstKey is compared with the first row's key. A differing first key opens a group at once,
    // which is how the first group's page headers get set.
    Grouping(std::optional<Sequence> sequence, QString firstKey)
        : m_sequence(sequence), m_previous(std::move(firstKey))
    {
    }

    void BeforeRow(const GroupFields &row)
    {
        // With no sequence, no breaks are made.
        if (!m_sequence)
            return;
        ++m_count;
        const QString key = KeyOf(*m_sequence, row);
        if (key == m_previous) {
            // m_count is reset to 0 on a group's first row, so it reaches 10 on the group's
            // eleventh row and a blank line comes before that row.
            if (m_count == 10) {
                PrintLine(QString());
                m_count = 0;
            }
            return;
        }
        m_previous = key;
        if (*m_sequence == Sequence::Name) {
            PrintLine(QString());
        } else {
            // Other sequences replace the page headers with a blank line and the group title, so
            // the title repeats at the top of each page the group fills.
            ClearPageHeaders();
            AddPageHeader(QString());
            AddPageHeader(TitleOf(row, key));
        }
        m_count = 0;
    }

    static QString KeyOf(Sequence sequence, const GroupFields &row)
    {
        switch (sequence) {
        case Sequence::Name: return TextCut::Left(row.surname, 1);
        case Sequence::Age: return row.age;
        case Sequence::County: return row.county;
        case Sequence::GradeClub: return row.clubCode;
        case Sequence::Club: return row.club;
        case Sequence::School: return row.school;
        }
        // Reached only for a value outside the enumeration, which gives an empty key.
        return {};
    }

private:
    QString TitleOf(const GroupFields &row, const QString &key) const
    {
        switch (*m_sequence) {
        case Sequence::Age:
            // Age groups read as "Age: 12"; an empty age reads as Unknown.
            return key.isEmpty() ? Unknown : QStringLiteral("Age: ") + key;
        case Sequence::GradeClub:
            // A grading-club title adds the club name after its code; a blank or all-space code
            // reads as Unknown.
            return key.trimmed().isEmpty() ? Unknown : key + ' ' + row.clubName;
        default:
            return key.trimmed().isEmpty() ? Unknown : key;
        }
    }

    std::optional<Sequence> m_sequence;
    QString m_previous;
    qint16 m_count = 0;
};

QString RowText(const QString &name, const cMaster &contact)
{
    const QString blank = QStringLiteral(" ");
    // The name is padded to 30 characters, the address to 80 and the telephone to 18, with the
    // e-mail left unpadded, so the columns line up from row to row.
    return mCommon::PadTo(name, 30, blank) + ' ' + mCommon::PadTo(contact.DisplayAddress(), 80, blank)
           + mCommon::PadTo(contact.Phone(), 18, blank) + contact.eMail();
}

void BeginList(int mode, const QStringList &headings, const QString &separator)
{
    SetPrintMargin(100);
    BeginPrintDoc(mode, PrintControl::Landscape);
    PrintLine(QStringLiteral(" "));
    for (const QString &heading : headings)
        PrintHeading(heading);
    // The register passes a single space and the tournament passes an empty text as this separator
    // line.
    PrintLine(separator);
}

void EndList()
{
    PrintLine(QString());
    AddCreditFooter();
    EndPrintDoc();
    NumberPrintPages();
}

// The register list's order by group key; name order otherwise.
QString OrderOf(Sequence sequence)
{
    switch (sequence) {
    case Sequence::Age: return QStringLiteral("Age, ");
    case Sequence::County: return QStringLiteral("Address4, ");
    case Sequence::GradeClub: return QStringLiteral("ClubName, ");
    case Sequence::Club: return QStringLiteral("Club, ");
    case Sequence::School: return QStringLiteral("School, ");
    case Sequence::Name: break;
    }
    return {};
}

// The entrants' sort mode for a sequence; the county is no entry field,
// so that list runs in name order without breaks.
int SortModeOf(Sequence sequence)
{
    switch (sequence) {
    case Sequence::Age: return 7;
    case Sequence::GradeClub: return 8;
    case Sequence::Club: return 9;
    case Sequence::School: return 10;
    default: return 2;
    }
}

}

void ListPlayers(cControl &control, int mode, const PrintOptions &options)
{
    const int flag = UserFlagOf(options.selection);
    const QString title = QStringLiteral("Name and Address List");
    QStringList headings;
    // A chosen flag adds a blank line and that flag's label under the title. All shows the title
    // alone, and any other selection prints no headings.
    if (flag != 0)
        headings = {title, QString(), control.UserDefined(flag)};
    else if (options.selection == Selection::All)
        headings = {title};

    // Only fixed column names reach the text of the query.
    QString sql = QStringLiteral("SELECT MasterId, Surname FROM Master");
    if (flag != 0)
        sql += QStringLiteral(" WHERE Special%1 = 'Y'").arg(flag);
    // The group column comes first, then surname and forename, so rows with equal group keys
    // arrive together; Grouping relies on this.
    sql += QStringLiteral(" ORDER BY ") + OrderOf(options.sequence)
        + QStringLiteral("Surname COLLATE CASEFOLD, Forename COLLATE CASEFOLD");
    RecordSet rows = gDatabase->Db().query(sql);

    BeginList(mode, headings, QStringLiteral(" "));
    if (!rows.eof()) {
        // The seed is the first row's surname initial, so under the name sequence the first row
        // opens no break.
        Grouping grouping(options.sequence, TextCut::Left(Basic::ValueText(rows.value(QStringLiteral("Surname"))), 1));
        for (; !rows.eof(); rows.moveNext()) {
            cMaster master;
            // The full record is loaded by id for every row; the query itself supplies only the
            // ids and their order.
            master.Load(Basic::ValueText(rows.value(QStringLiteral("MasterId"))));
            grouping.BeforeRow({master.Surname(), master.Age(), master.Address4(), master.ClubCode(),
                                master.ClubName(), master.Club(), master.School()});
            PrintLine(RowText(master.DisplayName(false), master));
        }
    }
    EndList();
}

void ListPlayers(cPlayers &players, int mode, const PrintOptions &options)
{
    const cTournament &tournament = OpenTournament();
    const int flag = UserFlagOf(options.selection);
    std::optional<Sequence> sequence;
    // County stays unset here, so Grouping makes no breaks for that list.
    if (options.sequence != Sequence::County)
        sequence = options.sequence;

    mPlayerArray::PlayerArray array;
    mPlayerArray::LoadPlayerArray(players, array);
    mPlayerArray::SortPlayers(SortModeOf(options.sequence), array);

    BeginList(mode, {tournament.Title(), tournament.Tourn()}, QString());
    if (!array.empty()) {
        const bool upperSurname = gControl->SurnameCase() != 0;
        // The seed is the first entrant's whole surname in upper case.
        Grouping grouping(sequence, array.front()->Surname().toUpper());
        for (const auto &player : array) {
            cMaster contact;
            contact.Load(player->MasterId());
            // Entrants whose record lacks the flag are skipped before Grouping sees them, so they
            // neither open groups nor count toward ten.
            if (flag != 0 && SpecialOf(contact, flag) != QStringLiteral("Y"))
                continue;
            grouping.BeforeRow({player->Surname(), player->Age(), QString(), player->ClubCode(),
                                player->ClubName(), player->Club(), player->School()});
            PrintLine(RowText(player->DisplayName(upperSurname), contact));
        }
    }
    EndList();
}
