#include "PairingsFixture.h"

#include "platform/ScriptedPrompt.h"
#include "reports/mPrintCntrl.h"

#include <QAction>
#include <QComboBox>

using WindowTest::click;
using WindowTest::find;

namespace {

// The congress of the journey, finished (finishedCongress).
class RoundSaveTest : public PairingsThroughMainTest
{
protected:
    // Every entrant's figures as the open tournament holds them, as
    // storedFigures() gives the stored ones.
    static QStringList figuresInMemory()
    {
        QMap<int, QString> byPin;
        for (const auto &p : *OpenTournament().Players())
            byPin.insert(p->Pin().toInt(), QStringLiteral("%1: %2 %3 %4 %5")
                                               .arg(p->Pin(), p->Score(), p->Games(), p->GPoints(), p->TieBreak()));
        return byPin.values();
    }

    // File > Print, the results list by progressive scores as a web page.
    QString resultsListByProgressive()
    {
        WindowTest::onNextModal([&](QWidget &d) {
            auto *reports = find<QComboBox>(&d, "cmbPrint");
            reports->setCurrentIndex(reports->findText("Results List"));
            click(&d, "optPro");
            click(&d, "cmdHTML");
            click(&d, "cmdCancel");
        });
        find<QAction>(m_main.get(), "mnuPrint")->trigger();
        return QString::fromUtf8(readFile(mPrintCntrl::WebPagePath()));
    }

    // Board 1 of round 5, 5 against 14, typed as a win for Black.
    void typeBlackWinOnBoardOne(QDialog &d)
    {
        key(Qt::Key_Tab);
        key(Qt::Key_Tab);
        ASSERT_EQ(cell(d), "0,4");
        key(Qt::Key_B);
        key(Qt::Key_Tab);
        ASSERT_EQ(inMemory(5).first(), "1:5-14:B");
    }
};

// The hand-worked progressive tie-break as the entrant holds it: "11½" is
// 11.5.
QString heldProgressive(const Congress::Figures &f)
{
    QString text = QString::fromUtf8(f.progressive).replace(QStringLiteral("\u00BD"), QStringLiteral(".5"));
    return text.startsWith('.') ? '0' + text : text;
}

}

// Ordering the boards of round 2 moves its rows in memory behind round 5;
// the figures worked out afterwards still count the rounds in their order.
TEST_F(RoundSaveTest, ReorderBoardsOnAnEarlierRoundLeavesEveryFigureAsItWas)
{
    finishedCongress();
    runDialog([](QDialog &d) { click(&d, "cmdCancel"); });
    const QString page = resultsListByProgressive();
    const QStringList figures = storedFigures(), held = figuresInMemory();
    for (const Congress::Figures &f : Congress::Final)
        EXPECT_TRUE(held[f.pin - 1].endsWith(' ' + heldProgressive(f))) << held[f.pin - 1].toStdString();

    EXPECT_TRUE(runDialog([](QDialog &d) {
        find<QComboBox>(&d, "cmbRound")->setCurrentIndex(1);
        click(&d, "cmdReorder");
        click(&d, "cmdOk");
    }));
    EXPECT_TRUE(stored(2).first().startsWith(QStringLiteral("1:%1-").arg(Congress::BoardOrder[1][0])))
        << "round 2 was ordered: " << stored(2).join(' ').toStdString();
    EXPECT_EQ(resultsListByProgressive(), page);
    EXPECT_EQ(storedFigures(), figures);
    EXPECT_EQ(figuresInMemory(), held);
}

// A round whose scores cannot be saved is not saved either: the file keeps
// the rows and the figures it had, memory its figures, and the user is told.
TEST_F(RoundSaveTest, ARoundWhoseScoresFailToSaveLeavesRowsAndFiguresAsStored)
{
    finishedCongress();
    QStringList figures, held, round5;
    const bool ok = runDialog([&](QDialog &d) {
        figures = storedFigures();
        held = figuresInMemory();
        round5 = stored(5);
        db().exec("CREATE TRIGGER NoFigures BEFORE UPDATE ON Player BEGIN SELECT RAISE(ABORT, 'disk unplugged'); END");
        typeBlackWinOnBoardOne(d);

        click(&d, "cmdOk");
        EXPECT_EQ(QApplication::activeModalWidget(), &d) << "the dialog stays open on the round";
        EXPECT_EQ(figuresInMemory(), held);
        click(&d, "cmdCancel");
    });
    EXPECT_FALSE(ok);
    ASSERT_EQ(m_prompt->messages().size(), 1);
    EXPECT_TRUE(m_prompt->messages().first().contains("disk unplugged")) << m_prompt->lastMessage().toStdString();
    EXPECT_EQ(stored(5), round5);
    EXPECT_EQ(storedFigures(), figures);
}

namespace {

// A command of the dialog that writes the round shown.
struct RoundCommand {
    const char *name;
    std::function<void(QDialog &)> run;
};

const RoundCommand RoundCommands[] = {
    {"RoundSwitched", [](QDialog &d) { find<QComboBox>(&d, "cmbRound")->setCurrentIndex(3); }},
    {"Renumber", [](QDialog &d) { click(&d, "cmdRenumber"); }},
    {"RemoveBlanks", [](QDialog &d) { click(&d, "cmdRemove"); }},
    {"ReorderBoards", [](QDialog &d) { click(&d, "cmdReorder"); }},
};

void PrintTo(const RoundCommand &command, std::ostream *os)
{
    *os << command.name;
}

class RoundCommandTest : public RoundSaveTest, public testing::WithParamInterface<RoundCommand>
{
};

}

// Whatever writes the round writes the figures worked out from it: before
// OK or Cancel the file's figures are those a fresh count of its rows gives.
TEST_P(RoundCommandTest, StoredFiguresFollowTheStoredRowsBeforeOk)
{
    finishedCongress();
    QStringList afterCommand, round5;
    runDialog([&](QDialog &d) {
        typeBlackWinOnBoardOne(d);
        GetParam().run(d);
        afterCommand = storedFigures();
        round5 = stored(5);
        click(&d, "cmdCancel");
    });
    EXPECT_TRUE(m_prompt->messages().isEmpty()) << m_prompt->lastMessage().toStdString();
    EXPECT_TRUE(round5.join(' ').contains("5-14:B"))
        << "the command wrote the round: " << round5.join(' ').toStdString();

    cTournament &open = OpenTournament();
    auto rows = std::make_shared<cResults>();
    open.SetResults(rows);
    rows->LoadAllResults();
    open.Players()->RecalcAll(5);
    EXPECT_EQ(afterCommand, storedFigures());
}

// When the figures can't be saved, the round isn't either: the file keeps
// its rows and figures, memory its figures, and the user is told.
TEST_P(RoundCommandTest, FiguresRefusedLeaveRowsAndFiguresAsStored)
{
    finishedCongress();
    runDialog([&](QDialog &d) {
        const QStringList figures = storedFigures(), held = figuresInMemory(), round5 = stored(5);
        db().exec("CREATE TRIGGER NoFigures BEFORE UPDATE ON Player BEGIN SELECT RAISE(ABORT, 'disk unplugged'); END");
        typeBlackWinOnBoardOne(d);
        GetParam().run(d);
        EXPECT_EQ(stored(5), round5);
        EXPECT_EQ(storedFigures(), figures);
        EXPECT_EQ(figuresInMemory(), held);
        EXPECT_EQ(m_prompt->messages().size(), 1);
        EXPECT_TRUE(m_prompt->lastMessage().contains("disk unplugged")) << m_prompt->lastMessage().toStdString();
        EXPECT_EQ(find<QComboBox>(&d, "cmbRound")->currentText(), "5") << "the grid stays on the round not saved";
        db().exec("DROP TRIGGER NoFigures");
        click(&d, "cmdCancel");
    });
}

INSTANTIATE_TEST_SUITE_P(Commands, RoundCommandTest, testing::ValuesIn(RoundCommands),
                         [](const testing::TestParamInfo<RoundCommand> &info) { return std::string(info.param.name); });
