/*
 * Tests cntlMasterrHistory, the panel listing the tournaments a register player entered, newest
 * first, each with a score summary and one line per game. The fixture builds its own database with
 * two register players, four tournaments, and entries linked by MasterId. It points the global
 * gControl at its own cControl for the panel's use. lines() flattens the tree into text, prefixing
 * each tournament line with its stored key and its expanded state.
 */
#include "TestEnv.h"
#include "WindowTest.h"

#include "data/Globals.h"
#include "data/cControl.h"
#include "records/cMaster.h"
#include "register_ui/cntlMasterrHistory.h"

#include <QLabel>
#include <QTreeWidget>

using namespace WindowTest;

namespace {

class HistoryTest : public TestEnv
{
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        createDatabase();
        // Set here and put back to null in TearDown, so nothing after the test points at the
        // destroyed m_control.
        gControl = &m_control;
        SqlConnection &db = database().Db();
        // The surname with a non-ASCII letter is bound as a parameter, decoded from UTF-8.
        db.exec("INSERT INTO Master (MasterId, Surname, Forename) VALUES (1, ?, 'Hans'), (2, 'Nobody', 'Ann')",
                {QString::fromUtf8("Müller")});
        auto tournament = [&](int id, const char *title, const char *event, const char *first, const char *last) {
            db.exec("INSERT INTO Garvick (TId, Title, Tourn, TDate, TEnd) VALUES (?,?,?,?,?)",
                    {id, title, event, first, last});
        };
        tournament(1, "Spring", "Open", "2024-03-01", "2024-03-03");
        tournament(2, "Autumn", "", "2024-10-01", "2024-10-02");
        tournament(3, "Spring", "Major", "2024-03-01", "2024-03-05");
        tournament(4, "Winter", "", "2024-12-01", "2024-12-02");   // he is not in it
        auto entrant = [&](int tid, int pid, QVariant master, const char *surname, const char *forename,
                           QVariant score, QVariant games, QVariant points) {
            db.exec("INSERT INTO Player (TId, PId, MasterId, Surname, Forename, Score, NumGames, GPoints)"
                    " VALUES (?,?,?,?,?,?,?,?)",
                    {tid, pid, master, QString::fromUtf8(surname), forename, score, games, points});
        };
        // The entry's own name differs from the register's, as byes show.
        entrant(1, 1, 1, "Muller", "H.", 2.5, 3, 450);
        // Without a MasterId this entrant belongs to no register player.
        entrant(1, 2, QVariant(), "Brown", "Cy", 1, 3, 400);
        // Tournament 2's entry has Null score fields and no games.
        entrant(2, 7, 1, "Müller", "Hans", QVariant(), QVariant(), QVariant());
        entrant(3, 1, 1, "Müller", "Hans", 0, 0, 0);
        // The same name without a MasterId is left out of the history, so entries are matched by
        // MasterId, not by name.
        entrant(4, 1, QVariant(), "Müller", "Hans", 0, 0, 0);
        auto game = [&](int tid, int round, int white, int black, const char *result) {
            db.exec("INSERT INTO Result (TId, \"Round\", Board, White, Black, Result) VALUES (?,?,1,?,?,?)",
                    {tid, round, white, black, result});
        };
        // The games are inserted out of round order, and the panel lists them by round.
        game(1, 2, 2, 1, "D");
        game(1, 1, 1, 2, "W");
        // Pin 0 on either side is a bye.
        game(1, 3, 1, 0, "W");
        game(1, 4, 0, 1, "B");
    }
    void TearDown() override
    {
        gControl = nullptr;
        TestEnv::TearDown();
    }

    static QStringList lines(QTreeWidget *tree)
    {
        QStringList all;
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem *root = tree->topLevelItem(i);
            // Each top-level line is prefixed with its UserRole data and then "+ " or "- " for
            // expanded or collapsed.
            all << root->data(0, Qt::UserRole).toString() + (root->isExpanded() ? "+ " : "- ") + root->text(0);
            for (int c = 0; c < root->childCount(); ++c)
                all << root->child(c)->text(0);
        }
        return all;
    }

    cControl m_control;
};

}

TEST_F(HistoryTest, TournamentsNewestFirstWithScoreAndEveryGame)
{
    cntlMasterrHistory panel;
    auto master = std::make_shared<cMaster>();
    master->Load("1");
    panel.SetMaster(master);
    panel.Display();
    EXPECT_EQ(find<QLabel>(&panel, "lblName")->text(), QString::fromUtf8("Müller, Hans"));
    // The October event comes first and only it is expanded; the two March events follow, 3 before
    // 1. Tournament 1's summary shows the score 2½/3 and the grade 150 from 450/3.
    EXPECT_EQ(lines(find<QTreeWidget>(&panel, "treHist")),
              (QStringList{
                  "I2+ 01/10/2024 - 02/10/2024 Autumn",
                  "No games played",
                  "I3- 01/03/2024 - 05/03/2024 Spring: Major",
                  "No games played",
                  "I1- 01/03/2024 - 03/03/2024 Spring: Open",
                  QString::fromUtf8("Result:  2½/3   Performance Grade: 150 (450/3)"),
                  QString::fromUtf8("     1: Müller, Hans  1 - 0  Brown, Cy"),
                  QString::fromUtf8("     2: Brown, Cy  ½ - ½  Müller, Hans"),
                  QString::fromUtf8("     3: Müller, Hans  1 - 0  Bye"),
                  QString::fromUtf8("     4: Bye  0 - 1  Muller, H."),
              }));
}

TEST_F(HistoryTest, NoTournamentsAndNoRecord)
{
    cntlMasterrHistory panel;
    auto master = std::make_shared<cMaster>();
    master->Load("2");
    panel.SetMaster(master);
    panel.Display();
    auto *tree = find<QTreeWidget>(&panel, "treHist");
    // A player with no entries gets one expanded line with key I0 and no children.
    EXPECT_EQ(lines(tree), (QStringList{"I0+ No Tournaments played"}));

    // An empty record shows nothing at all.
    panel.SetMaster(std::make_shared<cMaster>());
    panel.Display();
    // An empty record also clears the tree and the name label.
    EXPECT_EQ(tree->topLevelItemCount(), 0);
    EXPECT_EQ(find<QLabel>(&panel, "lblName")->text(), "");
}
