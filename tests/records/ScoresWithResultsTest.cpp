/*
 * Checks that commands which change results also save the recalculated scores in the same unit.
 * Each case builds a two-round tournament and may add a trigger that aborts every update of Player
 * before running the command. It then compares stored rows, stored scores, scores in memory and
 * the number of pairings in memory against either the changed state or the original one.
 */
#include "ScoringFixture.h"

#include "platform/AppError.h"

#include <functional>

namespace {

class ScoresWithResultsTest : public ScoringTest
{
protected:
    // Entrants 1 to 3 over two rounds: 1 beats 2 and 3 has a bye; 2 and 3
    // draw and 1 has a bye. Scores 2, 0.5 and 1.5, stored.
    std::shared_ptr<cTournament> twoRounds()
    {
        auto t = openTournament("B", "2");
        for (const char *surname : {"Ames", "Bell", "Cole"})
            addEntrant(surname);
        storeRow(1, "1", 1, 2, "W");
        storeRow(1, "2", 3, 0, "W");
        storeRow(2, "1", 2, 3, "D");
        storeRow(2, "2", 1, 0, "W");
        t->Results()->LoadAllResults();
        t->Players()->RecalcAll(2);
        return t;
    }
    QString storedScores()
    {
        QStringList scores;
        RecordSet rs = db().query("SELECT PId, Score FROM Player WHERE TId = ? ORDER BY PId",
                                  {m_control.Tournament()->TournId()});
        for (; !rs.eof(); rs.moveNext())
            scores << rs.text("PId") + '=' + rs.text("Score");
        return scores.join(' ');
    }
    QString scoresInMemory()
    {
        QStringList scores;
        for (const auto &p : *m_control.Tournament()->Players())
            scores << p->PlayerId() + '=' + p->Score();
        return scores.join(' ');
    }
    int pairingsInMemory()
    {
        int n = 0;
        for (const auto &row : *m_control.Tournament()->Results())
            n += row->White() || row->Black();
        return n;
    }
};

}

// Whatever changes the results saves the scores worked out from them in the
// same unit: a failure on the way leaves the file, and the figures in
// memory, as they were.
TEST_F(ScoresWithResultsTest, ResultsAndTheScoresFromThemAreSavedTogetherOrNotAtAll)
{
    const QStringList before = {"1/1/1/2/W", "1/2/3/0/W", "2/1/2/3/D", "2/2/1/0/W"};
    const std::function<void(cTournament &)> blackLoses = [](cTournament &t) {
        for (const auto &row : *t.Results())
            if (row->Round() == "2" && row->Board() == "1")
                row->SetResult("W");
        // Round 2 board 1 becomes a White win, so Bell beats Cole and the scores become 2, 1 and
        // 1.
        t.Results()->UpdateResultsAndScores(2);
    };
    // Removing Bell also removes both rows Bell played in, leaving Ames and Cole with their byes,
    // 1 each.
    const std::function<void(cTournament &)> removeBell = [](cTournament &t) { t.Players()->Remove("2"); };
    const struct {
        const char *what;
        // A reference, which holds because both functions are declared above and outlive the
        // array.
        const std::function<void(cTournament &)> &command;
        bool failing;
        QString scores;
        QStringList rows;
        int pairings;
    } cases[] = {
        {"round saved", blackLoses, false, "1=2 2=1 3=1", {"1/1/1/2/W", "1/2/3/0/W", "2/1/2/3/W", "2/2/1/0/W"}, 4},
        {"round refused", blackLoses, true, "1=2 2=0.5 3=1.5", before, 4},
        {"entrant removed", removeBell, false, "1=1 3=1", {"1/2/3/0/W", "2/2/1/0/W"}, 2},
        {"entrant refused", removeBell, true, "1=2 2=0.5 3=1.5", before, 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto t = twoRounds();
        // The trigger is created after twoRounds so that its own recalculation saves. From then on
        // any score save aborts, which must also undo the rows written before it.
        if (c.failing)
            db().exec("CREATE TRIGGER NoFigures BEFORE UPDATE ON Player BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        if (c.failing)
            EXPECT_THROW(c.command(*t), AppError);
        else
            c.command(*t);
        // Dropped before reading back and before the next case's setup, which saves scores again.
        db().exec("DROP TRIGGER IF EXISTS NoFigures");
        EXPECT_EQ(storedRows(), c.rows);
        EXPECT_EQ(storedScores(), c.scores);
        // The scores in memory must match the table, so they are rolled back too on failure.
        EXPECT_EQ(scoresInMemory(), c.scores);
        EXPECT_EQ(pairingsInMemory(), c.pairings);
    }
}
