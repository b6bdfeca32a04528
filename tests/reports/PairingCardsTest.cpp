/*
 * Checks the pairing cards, one page each, by recording them to the preview and reducing each page
 * to its placed texts and lines. store() writes an entrant with the fields a card shows. master()
 * creates a flagged master-list person to link entrants to. cards() loads the tournament and lists
 * it, so entrants must be stored before calling it. The last test drives the print dialog, sending
 * the cards to a printer file and the wall chart to the preview.
 */
#include "PageItems.h"
#include "ReportFixture.h"
#include "WindowTest.h"

#include "common/mCommon.h"
#include "records/cMaster.h"
#include "reports/PairingCards.h"
#include "reports/PrintOptions.h"
#include "reports/ui/frmPrint.h"

#include <QComboBox>

using namespace mPrintCntrl;

namespace {

// Font sizes in tenths of a point, as PlacedText holds them: 16 pt and 8 pt.
constexpr int Bold16 = 160;
constexpr int Normal8 = 80;

class PairingCardsTest : public ReportTest
{
protected:
    struct Entrant {
        QString surname;
        QString grade;
        QString pin;
        QString club;
        QString school;
        QString masterId;
    };

    void store(const Entrant &e)
    {
        cPlayer p;
        p.SetTournId(tournament().TournId());
        p.SetSurname(e.surname);
        p.SetForename(QStringLiteral("Al"));
        SetLongPlayText(p, e.grade);
        p.SetPin(e.pin);
        p.SetClub(e.club);
        p.SetSchool(e.school);
        // An empty masterId leaves the entrant unlinked, which the flag test relies on.
        p.SetMasterId(e.masterId);
        p.Create();
    }

    // A master-list person with the given flags ("Y" or empty), 1 to 4.
    QString master(const QStringList &flags)
    {
        cMaster m;
        m.SetSurname(QStringLiteral("Linked"));
        m.SetForename(QStringLiteral("Al"));
        // QStringList::value gives an empty string past the end, so a shorter list leaves the
        // later flags unset.
        m.SetSpecial1(flags.value(0));
        m.SetSpecial2(flags.value(1));
        m.SetSpecial3(flags.value(2));
        m.SetSpecial4(flags.value(3));
        m.Create();
        return m.MasterId();
    }

    const QList<PrintPage> &cards(bool userDetails = true)
    {
        // Loading here picks up every entrant stored since the tournament was opened.
        loadTournament();
        PrintOptions options;
        options.userDetails = userDetails;
        ListPairingCards(*tournament().Players(), ToPreview, options);
        return spDoc().pages();
    }
};

TEST_F(PairingCardsTest, OneLandscapeCardPerEntrantInPinOrder)
{
    openTournament();
    m_control.SetSurnameCase(1);
    store({"Clarke", "130", "12", "Lorvath CC", "", ""});
    store({"Adams", "150A", "2", "", "St Anne's", ""});
    store({"Brown", "", "7", "Hill", "Hill School", ""});

    const QList<PrintPage> &pages = cards();

    // Cards are landscape and come in the order 2, 7, 12, which follows pin rather than storing
    // order. Pins are right-aligned in three characters and grades padded to four, with an empty
    // grade printing as 0. Club (x 550) and school (x 1030) appear only when set, and no lines are
    // drawn.
    EXPECT_EQ(spDoc().orientation(), PrintControl::Landscape);
    ASSERT_EQ(pages.size(), 3);
    const std::vector<std::vector<PlacedText>> expected{
        {{50, 100, "  2", Bold16, PrintFont::Bold},
         {300, 100, "ADAMS, Al", Bold16, PrintFont::Bold},
         {1150, 100, "150A", Bold16, PrintFont::Bold},
         {50, 855, "Open", Normal8, 0},
         {1030, 855, "St Anne's", Normal8, 0}},
        {{50, 100, "  7", Bold16, PrintFont::Bold},
         {300, 100, "BROWN, Al", Bold16, PrintFont::Bold},
         {1150, 100, "  0 ", Bold16, PrintFont::Bold},
         {50, 855, "Open", Normal8, 0},
         {550, 855, "Hill", Normal8, 0},
         {1030, 855, "Hill School", Normal8, 0}},
        {{50, 100, " 12", Bold16, PrintFont::Bold},
         {300, 100, "CLARKE, Al", Bold16, PrintFont::Bold},
         {1150, 100, "130 ", Bold16, PrintFont::Bold},
         {50, 855, "Open", Normal8, 0},
         {550, 855, "Lorvath CC", Normal8, 0}},
    };
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(textsOf(pages[p]), expected[p]) << "card " << p + 1;
        EXPECT_TRUE(linesOf(pages[p]).empty());
    }
}

TEST_F(PairingCardsTest, UserFlagLabelsOnlyForTickedDetailsAndLinkedEntrants)
{
    openTournament();
    m_control.SetUserDefined1(QStringLiteral("Junior"));
    m_control.SetUserDefined2(QStringLiteral("Needs lift"));
    m_control.SetUserDefined3(QStringLiteral("Third"));
    m_control.SetUserDefined4(QStringLiteral("Fourth"));
    // Labels sit at y 200 for flag 1 and y 230 for flag 2. Flags 3 and 4 print nothing even with
    // labels set, and an entrant without a link gets no labels.
    const struct {
        QStringList flags;
        bool linked;
        std::vector<PlacedText> withDetails;
    } cases[] = {
        {{"Y", "Y"}, true, {{50, 200, "Junior", Normal8, 0}, {50, 230, "Needs lift", Normal8, 0}}},
        // Only flag 2: its line keeps its place below an empty first line.
        {{"", "Y"}, true, {{50, 230, "Needs lift", Normal8, 0}}},
        {{"", "", "Y", "Y"}, true, {}},
        {{"Y", "Y"}, false, {}},
    };
    // Pins run 1 to 4 in case order, so card p belongs to case p.
    int pin = 0;
    for (const auto &c : cases) {
        const QString id = master(c.flags);
        store({QStringLiteral("P%1").arg(pin), "", QString::number(pin + 1), "", "", c.linked ? id : QString()});
        ++pin;
    }

    // Unticking user details removes the labels from every card.
    for (const bool ticked : {true, false}) {
        const QList<PrintPage> &pages = cards(ticked);
        ASSERT_EQ(pages.size(), int(std::size(cases)));
        for (int p = 0; p < pages.size(); ++p) {
            std::vector<PlacedText> labels;
            // Keeping only texts at y 200 and 230 isolates the labels from the rest of the card.
            for (const PlacedText &t : textsOf(pages[p]))
                if (t.y == 200 || t.y == 230)
                    labels.push_back(t);
            EXPECT_EQ(labels, ticked ? cases[p].withDetails : std::vector<PlacedText>{})
                << "card " << p + 1 << (ticked ? " ticked" : " not ticked");
        }
    }
}

// Both reports go out from the print dialog: the cards to the printer, a
// page each, the chart to the preview.
TEST_F(PairingCardsTest, PrintDialogPrintsCardsAndPreviewsTheChart)
{
    openTournament();
    store({"Adams", "150", "1", "", "", ""});
    store({"Brown", "140", "2", "", "", ""});
    loadTournament();
    const QString printed = path("cards.pdf");
    spDoc().printer().setOutputFileName(printed);

    frmPrint dialog;
    dialog.show();
    QComboBox *list = WindowTest::find<QComboBox>(&dialog, "cmbPrint");
    // Home goes to the first entry, and Down steps until it reaches the wanted entry or the last
    // item. ASSERT_EQ inside this lambda returns only from the lambda, so the test goes on after a
    // missing entry.
    const auto choose = [&](const QString &entry) {
        WindowTest::press(list, Qt::Key_Home);
        while (list->currentText() != entry && list->currentIndex() < list->count() - 1)
            WindowTest::press(list, Qt::Key_Down);
        ASSERT_EQ(list->currentText(), entry);
    };

    choose("Pairing Cards");
    WindowTest::click(&dialog, "cmdPrint");
    // The printer writes a PDF file here, with one page per entrant.
    EXPECT_EQ(pdfPageCount(readFile(printed)), 2);

    dialog.show();
    choose("Wall Chart");
    WindowTest::click(&dialog, "cmdPreview");
    // The chart goes to the preview once, with one page, and back in portrait after the landscape
    // cards.
    EXPECT_EQ(m_windows.asked, QStringList{"preview"});
    EXPECT_EQ(m_windows.previewedPages, 1);
    EXPECT_EQ(spDoc().orientation(), PrintControl::Portrait);

    EXPECT_TRUE(m_prompt->messages().isEmpty()) << m_prompt->lastMessage().toStdString();
    // Every busy state entered during both reports has been left.
    EXPECT_EQ(mCommon::BusyDepth(), 0);
}

}
