#include "ListFixture.h"

#include "platform/print/PrintControl.h"
#include "reports/CrossTable.h"
#include "reports/PairingList.h"
#include "reports/PlayerList.h"
#include "reports/PrintOptions.h"
#include "reports/ResultsList.h"
#include "reports/WallChart.h"

#include <QTextBoundaryFinder>

#include <algorithm>

using namespace mPrintCntrl;

namespace {

// U+20BB7 (as in the surname "𠮷田") and U+20B9F: characters outside the
// basic plane, two UTF-16 units each, with the same first unit.
const QString Yoshi = QString::fromUtf8("\xF0\xA0\xAE\xB7");
const QString Shitsu = QString::fromUtf8("\xF0\xA0\xAE\x9F");

// A name as the reports show it: in 25 characters (results list, pairing
// list, cross table) and in 30 (player list), each the shown text and the
// number of fill characters after it, counted by hand.
struct Name {
    QString surname;
    QString forename;
    QString in25;
    int fill25;
    QString in30;
    int fill30;
};

const Name Names[] = {
    // a character outside the basic plane where each cut falls
    {"Nakamura-Takahashi", "Taro" + Yoshi, "Nakamura-Takahashi, Taro" + Yoshi, 0,
     "Nakamura-Takahashi, Taro" + Yoshi, 5},
    {"Nakamura-Takahashi", "Kenichiro" + Yoshi, "Nakamura-Takahashi, Kenic", 0,
     "Nakamura-Takahashi, Kenichiro" + Yoshi, 0},
    // a combining mark right after the letter where each cut falls
    {"Nakamura-Takahashi", "Andre\u0301", "Nakamura-Takahashi, Andre\u0301", 0, "Nakamura-Takahashi, Andre\u0301", 5},
    {"Nakamura-Takahashi", "Ken'ichiro\u0304", "Nakamura-Takahashi, Ken'i", 0,
     "Nakamura-Takahashi, Ken'ichiro\u0304", 0},
    // a first letter outside the basic plane, and plain letters
    {Yoshi + "田", "Taro", Yoshi + "田, Taro", 17, Yoshi + "田, Taro", 22},
    {"Adams", "Ann", "Adams, Ann", 15, "Adams, Ann", 20},
};

QString cell(const QString &shown, int fill, QChar with) { return shown + QString(fill, with); }

// Cuts by UTF-16 units show as "?" (a lone half written out) or the
// replacement character on the page.
void expectWholeCharacters(const QString &page)
{
    EXPECT_FALSE(page.contains('?')) << page.toStdString();
    EXPECT_FALSE(page.contains(QChar::ReplacementCharacter)) << page.toStdString();
}

class WholeCharactersTest : public ListTest
{
protected:
    // The names as entrants of the open tournament, paired in turn in
    // round 1; their player ids.
    QList<int> entrants()
    {
        Transaction stored(database().Db());
        openTournament(QStringLiteral("1"));
        QList<int> ids;
        for (const Name &n : Names)
            ids << entrant(n.surname, n.forename);
        for (int i = 0; i + 1 < ids.size(); i += 2)
            row(1, i / 2 + 1, ids[i], ids[i + 1], QStringLiteral("D"));
        stored.commit();
        loadTournament();
        return ids;
    }

    QString page() { return QString::fromUtf8(readFile(WebPagePath())); }

    // The report line that holds the text; empty when none does.
    QString lineWith(const QString &text)
    {
        const QStringList lines = webLines();
        const auto found = std::find_if(lines.begin(), lines.end(), [&](const QString &l) { return l.contains(text); });
        return found == lines.end() ? QString() : *found;
    }
};

// Every name is whole or cut on a whole character and fills its column to
// the same count of characters, so the columns after it line up.
TEST_F(WholeCharactersTest, ResultsListPairingListAndCrossTableCutNamesByWholeCharacters)
{
    entrants();
    PrintOptions options;
    options.tieBreak = TieBreakMethod::None;
    options.round = QStringLiteral("1");
    const struct Report {
        const char *name;
        std::function<void()> list;
        QChar fill;
        QString after;   // what follows the name's column
    } reports[] = {
        {"results list", [&] { ListResults(*tournament().Players(), ToHtml, options); }, '.', "  "},
        {"cross table", [&] { ListCrossTable(*tournament().Players(), ToHtml, options); }, '.', "  "},
        {"pairing list", [&] { ListPairings(*tournament().Results(), ToHtml, options); }, ' ', " "},
    };
    for (const Report &r : reports) {
        r.list();
        expectWholeCharacters(page());
        for (const Name &n : Names) {
            const QString column = cell(n.in25, n.fill25, r.fill) + r.after;
            const QString line = lineWith(column);
            // White's name and the entrant's name open the line after a
            // number in 3 and a blank; Black's follows White's column.
            EXPECT_TRUE(line.mid(4).startsWith(column) || line.contains("   " + column))
                << r.name << ": " << column.toStdString() << "\n" << page().toStdString();
        }
    }
}

// The register's list: names in 30 characters, addresses cut at 70 and then
// given their postcode, in 80; a name group breaks at every whole initial.
TEST_F(WholeCharactersTest, PlayerListCutsNamesAndAddressesByWholeCharactersAndGroupsByWholeInitials)
{
    // A character outside the basic plane, and a letter before its mark,
    // as the address's 70th character.
    const QString a1 = "Apartment 1203, Sakura Heights", a2 = "Kitashirakawa-Oiwakecho 12-345";
    const struct Address {
        QString address3;
        QString postcode;
        QString shown;
        int fill;
    } addresses[] = {
        {"Nishi" + Yoshi + "田", "606-8501", a1 + ", " + a2 + ", Nishi" + Yoshi + ", 606-8501", 0},
        {"Norrko\u0308ping", "602 23", a1 + ", " + a2 + ", Norrko\u0308, 602 23", 2},
    };
    QStringList expected{" ", "Name and Address List", " "};
    QString initial;
    int id = 0;
    const auto add = [&](const QString &surname, const QString &forename, const QString &nameShown, int nameFill,
                         const Address *address) {
        FieldValues row{{"Surname", surname}, {"Forename", forename}};
        if (address)
            row += {{"Address1", a1}, {"Address2", a2}, {"Address3", address->address3}, {"Postcode", address->postcode}};
        person(++id, row);
        return cell(nameShown, nameFill, ' ') + ' '
               + (address ? cell(address->shown, address->fill, ' ') : QString(80, ' ')) + QString(18, ' ');
    };
    // In the list's order, a blank line before each new initial.
    expected << add("Adams", "Ann", "Adams, Ann", 20, nullptr) << "";
    expected << add(Names[2].surname, Names[2].forename, Names[2].in30, Names[2].fill30, &addresses[0]);
    expected << add(Names[3].surname, Names[3].forename, Names[3].in30, Names[3].fill30, &addresses[1]);
    expected << add(Names[1].surname, Names[1].forename, Names[1].in30, Names[1].fill30, nullptr);
    expected << add(Names[0].surname, Names[0].forename, Names[0].in30, Names[0].fill30, nullptr) << "";
    expected << add(Shitsu + "山", "Jiro", Shitsu + "山, Jiro", 22, nullptr) << "";
    expected << add(Names[4].surname, Names[4].forename, Names[4].in30, Names[4].fill30, nullptr);
    expected << "" << "" << "Produced by Lorvath!";

    PrintOptions options;
    options.selection = PrintOptions::Selection::All;
    options.sequence = PrintOptions::Sequence::Name;
    ListPlayers(m_control, ToHtml, options);
    expectWholeCharacters(page());
    EXPECT_EQ(webLines(), expected);
}

// The wall chart cuts a name to its column by measure: it gives up whole
// characters from the end, as many as it must and no more, never half of
// one or a letter without its marks. A Korean name in decomposed form
// (as some files hold it) is a syllable of two or three letters each, each
// as wide as a character of its own where no font composes them.
TEST_F(WholeCharactersTest, WallChartCutsNamesToTheirColumnByWholeCharacters)
{
    // The column's room for a name, as the chart measures it.
    constexpr int room = 1680 - 470 - 20;
    const QString surname = QStringLiteral("Featherstonehaugh-Ho");
    const QString forenames[] = {
        QString(Yoshi).repeated(15),
        QString("e\u0301").repeated(7),
        QString::fromUtf16(u"\u1109\u1165\u1106\u1175\u11AB\u110C\u116E\u11AB"),   // 서민준
    };
    for (const QString &forename : forenames) {
        Transaction stored(database().Db());
        openTournament();
        cPlayer p;
        p.SetTournId(tournament().TournId());
        p.SetSurname(surname);
        p.SetForename(forename);
        p.SetPin(QStringLiteral("7"));
        p.Create();
        stored.commit();
        loadTournament();
        ListWallChart(*tournament().Players(), ToPreview, PrintOptions());

        const QString whole = surname + ", " + forename;
        const QList<PrintPage> &pages = spDoc().pages();
        ASSERT_EQ(pages.size(), 1);
        const auto name = std::find_if(pages[0].begin(), pages[0].end(), [&](const PrintItem &item) {
            return item.kind == PrintItem::Text && item.text.startsWith(surname);
        });
        ASSERT_NE(name, pages[0].end());
        const QString shown = name->text;
        ASSERT_TRUE(whole.startsWith(shown)) << shown.toStdString();
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, whole);
        characters.setPosition(shown.size());
        EXPECT_TRUE(characters.isAtBoundary()) << "cut inside a character: " << shown.toStdString();
        const qsizetype next = characters.toNextBoundary();
        ASSERT_GT(next, 0) << "the name is cut";
        PrintControl &measure = spDoc();
        measure.setFont(name->font.name, name->font.size, name->font.style);
        EXPECT_LE(measure.textExtent(shown).width(), room) << shown.toStdString();
        EXPECT_GT(measure.textExtent(whole.left(next)).width(), room) << "cut before the column's end";
    }
}

}
