/*
 * Checks cResult on its own: how each code is shown as a whole and per side, how it is scored, and
 * how shown text reads back into a code. It also checks grading points per side, where the
 * opponent's grade is held within forty points of the player's own and a missing or zero grade
 * counts as the tournament default.
 */
#include "RecordsFixture.h"

class ResultTest : public RecordsTest {};

TEST_F(ResultTest, CodesAndTheirDisplays)
{
    struct Case { QString code, display, white, black; float whiteScore, blackScore; };
    const Case cases[] = {
        {"W", "1 - 0", "+", "-", 1, 0},
        {"D", "\u00BD - \u00BD", "=", "=", 0.5f, 0.5f},
        {"B", "0 - 1", "-", "+", 0, 1},
        {"Z", "0 - 0", " ", " ", 0, 0},
        {"N", "     ", " ", " ", 0, 0},
        {"", "", " ", " ", 0, 0},
        {"C", "     ", " ", " ", 0, 0},
        {"w", "1 - 0", " ", " ", 0, 0},   // shown upper-cased, marked and scored as held
        {"X", "", " ", " ", 0, 0},
    };
    for (const Case &c : cases) {
        cResult r;
        r.SetResult(c.code);
        EXPECT_EQ(r.DisplayResult(), c.display) << c.code.toStdString();
        EXPECT_EQ(r.DisplayWhiteResult(), c.white) << c.code.toStdString();
        EXPECT_EQ(r.DisplayBlackResult(), c.black) << c.code.toStdString();
        EXPECT_EQ(r.WhiteScore(), c.whiteScore) << c.code.toStdString();
        EXPECT_EQ(r.BlackScore(), c.blackScore) << c.code.toStdString();
    }
    // The draw text is five characters long, the same width as "1 - 0".
    EXPECT_EQ(QStringLiteral("\u00BD - \u00BD").size(), 5);

    struct Back { QString display, code; };
    // Each case starts from "W". Surrounding spaces are ignored, blank text gives "N", and text
    // matching no display clears the code.
    for (const Back &b : {Back{"1 - 0", "W"}, Back{"  \u00BD - \u00BD ", "D"}, Back{"0 - 1", "B"}, Back{"0 - 0", "Z"},
                          Back{"", "N"}, Back{"     ", "N"}, Back{"1-0", ""}, Back{"draw", ""}}) {
        cResult r;
        r.SetResult("W");
        r.SetDisplayResult(b.display);
        EXPECT_EQ(r.Result(), b.code) << b.display.toStdString();
    }
}

TEST_F(ResultTest, GradingPointsHoldTheOpponentWithinFortyPoints)
{
    auto t = openTournament("B", "5", "80");
    struct Case { QString own, opponent, code; int white, black; };
    // When 150 beats 200, the opponent is held at 190, plus 50, giving 240; Black's opponent of
    // 150 is raised to 160, less 50, giving 110. "N" and "" count the held grade with no bonus,
    // and "Z" gives 0. A "0" grade takes the default of 80, so 150 is held at 120 and plus 50
    // gives 170.
    const Case cases[] = {
        {"150", "200", "W", 240, 110},
        {"150", "200", "D", 190, 160},
        {"150", "200", "B", 140, 210},
        {"150", "100", "B", 60, 190},
        {"150", "100", "W", 160, 90},
        {"150", "100", "N", 110, 140},
        {"150", "100", "", 110, 140},
        {"150", "200", "Z", 0, 0},
        {"", "120", "D", 120, 80},    // no grade: the default grade of 80
        {"0", "150", "W", 170, 60},
    };
    for (const Case &c : cases) {
        cPlayer white, black;
        white.SetTournId(t->TournId());
        black.SetTournId(t->TournId());
        white.SetLongPlay(c.own);
        black.SetLongPlay(c.opponent);
        cResult r;
        r.Load("1", "1", std::make_shared<cPlayer>(white), std::make_shared<cPlayer>(black), c.code);
        EXPECT_EQ(r.WhiteGradePoints(), c.white) << c.own.toStdString() << c.code.toStdString();
        EXPECT_EQ(r.BlackGradePoints(), c.black) << c.own.toStdString() << c.code.toStdString();
    }
}

TEST_F(ResultTest, AMixedTournamentCountsTheDefaultGrade)
{
    auto t = openTournament("M", "5", "100");
    auto white = std::make_shared<cPlayer>();
    auto black = std::make_shared<cPlayer>();
    white->SetTournId(t->TournId());
    black->SetTournId(t->TournId());
    white->SetLongPlay("180");
    cResult r;
    r.Load("1", "1", white, black, "W");
    // 150 is the default 100 plus 50: in a mixed tournament the ungraded opponent is not raised
    // towards 180.
    EXPECT_EQ(r.WhiteGradePoints(), 150);
}
