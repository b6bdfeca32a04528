// A whole congress run through the main program's windows, as an organiser
// runs it: the first start on a fresh home, the register, and (as the
// windows for them are there) the lists, the tournament, its five rounds,
// the printed pages, a restart, a backup and a restore. Keys and clicks only;
// message boxes and file dialogs are answered through the scripted prompt.
// The stored rows are checked after each step, and the final figures against
// the hand-worked table in Congress.h.

#include "Congress.h"
#include "JourneyFixture.h"

using namespace WindowTest;
using Congress::Source;

class JourneyTest : public JourneyFixture
{
protected:
    // The register view's search: the "?" tab, a name typed, Enter.
    void findInRegister(const QString &name)
    {
        frmMaster *view = frmMaster::Instance();
        click(view, "tabChar_0");
        auto *box = find<QLineEdit>(view, "txtSearch");
        box->setFocus();
        replaceText(box, name);
        press(box, Qt::Key_Return);
    }
    std::vector<std::string> registerRows()
    {
        return rows("SELECT Surname, Forename, Grade, GLett, Code, ClubCode FROM Master ORDER BY MasterId");
    }
    // The register as the fixture has it once `matched` players are matched.
    std::vector<std::string> expectedRegister(const std::function<bool(const Congress::Player &)> &matched,
                                              const char *gradeClubOf = nullptr)
    {
        std::vector<std::string> expected;
        for (const Congress::Player &p : Congress::Players) {
            if (p.source == Source::Typed)
                continue;
            const bool graded = p.source == Source::Register || matched(p);
            expected.push_back(std::string(p.surname) + '|' + p.forename + '|'
                               + (graded ? std::to_string(p.grade) + '|' + p.letter : "NULL|") + '|'
                               + (matched(p) ? p.code : "") + '|'
                               + (gradeClubOf && std::string(gradeClubOf) == p.surname ? GradeClub : ""));
        }
        return expected;
    }
    static constexpr const char *GradeClub = "A000";

    void registerPlayers();
    void importLists();
    void matchOneByOne();
    void batchMatch();
    void pickGradeClub();
    void newTournament();
    void enterPlayers();
    void playRound(int round);
    void withdraw(int pin);
    void checkStoredFigures();
    std::vector<std::string> tournamentRows();
    void restartAndReopen();
    QStringList printed(const QString &report, const std::function<void(QWidget &)> &choose);
    void printLists();
    void exportPlayers();
    void backupChangeRestore();
    QString shownScore(int pin);
    QString resultOnBoard(int round, int board);

    // A round's games as stored: board, white and black pins (0 for none),
    // result.
    std::vector<std::string> storedRound(int round)
    {
        return rows(QStringLiteral(
                        "SELECT r.Board, w.Pin, Coalesce(b.Pin, 0), r.Result FROM Result r"
                        " JOIN Player w ON w.TId = r.TId AND w.PId = r.White"
                        " LEFT JOIN Player b ON b.TId = r.TId AND b.PId = r.Black"
                        " WHERE r.Round = %1 ORDER BY r.Board")
                        .arg(round));
    }
    // A figure as the lists show it ("3½") as the table stores it ("3.5").
    static std::string stored(const char *shown)
    {
        QString s = QString::fromUtf8(shown);
        s.replace(QChar(0xBD), ".5").replace(QChar(0xBC), ".25").replace(QChar(0xBE), ".75");
        return (s.startsWith('.') ? "0" + s : s).toStdString();
    }
    std::vector<std::string> entrantRows()
    {
        return rows("SELECT Pin, Surname, Forename, Grade, GLett, Code, ClubCode, MasterId IS NOT NULL, Withdrawn"
                    " FROM Player ORDER BY Pin");
    }
    // The entrants as the fixture has them once their pins are allocated.
    static std::vector<std::string> expectedEntrants(int withdrawn = 0)
    {
        std::vector<std::string> expected;
        for (const Congress::Player &p : Congress::Players) {
            const bool fromRegister = p.source != Source::Typed;
            expected.push_back(std::to_string(p.pin) + '|' + p.surname + '|' + p.forename + '|'
                               + (p.grade ? std::to_string(p.grade) : "NULL") + '|' + p.letter + '|' + p.code + '|'
                               + (p.surname == std::string("Fairbanks") ? GradeClub : "") + '|'
                               + (fromRegister ? "1" : "0") + '|' + (p.pin == withdrawn ? "1" : "0"));
        }
        return expected;
    }
};

// Twelve players into the register through the master details dialog, typed
// from the keyboard. Players the grading list knows are entered by name
// only: their grades come with the match.
void JourneyTest::registerPlayers()
{
    frmMaster *view = frmMaster::Instance();
    ASSERT_NE(view, nullptr);
    for (const Congress::Player &p : Congress::Players) {
        if (p.source == Source::Typed)
            continue;
        const bool gradeTyped = p.source == Source::Register;
        onNextModal([&](QWidget &dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Master Details");
            activate(dialog);
            enter(dialog, "txtForename", QString::fromUtf8(p.forename));
            enter(dialog, "txtSurname", QString::fromUtf8(p.surname));
            if (gradeTyped) {
                enter(dialog, "txtGrade", QString::number(p.grade));
                pick(dialog, "cmbGLett", QString::fromLatin1(p.letter));
            }
            press(find(&dialog, "txtSurname"), Qt::Key_Return);   // OK is the default
        });
        click(view, "cmdNew");
        ASSERT_FALSE(gControl->Master()->MasterId().isEmpty()) << p.surname;
        EXPECT_EQ(gControl->Master()->Surname(), QString::fromUtf8(p.surname));
    }
    EXPECT_EQ(registerRows(), expectedRegister([](const Congress::Player &) { return false; }));
}

// Tools > Import: the federation's grading list and club list, as the
// organiser downloaded them, each typed into its dialog's path box.
void JourneyTest::importLists()
{
    QDir().mkpath(path("Downloads"));
    for (const char *file : {"Players.dbf", "Club.dbf"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(LORVATH_TEST_DIR "/lists/") + file, path("Downloads/") + file))
            << "can't copy " << file;
    EXPECT_FALSE(find<QAction>(&shell(), "mnuTBCFMaster")->isEnabled()) << "nothing to match against yet";
    const std::pair<const char *, const char *> imports[] = {{"mnuLoadBCFMasterList", "Players.dbf"},
                                                             {"mnuLoadClubList", "Club.dbf"}};
    for (const auto &[item, file] : imports) {
        onNextModal([&](QWidget &dialog) {
            activate(dialog);
            auto *box = find<QLineEdit>(&dialog, "txtSelectDb");
            box->setFocus();
            replaceText(box, path("Downloads/") + file);
            press(box, Qt::Key_Return);
        });
        choose(item);
    }
    EXPECT_TRUE(m_prompt->messages().isEmpty()) << m_prompt->lastMessage().toStdString();
    // One row in fifty has a reference of digits only: those are not taken in.
    EXPECT_EQ(db().scalar("SELECT Count(*) FROM BCFMast").toInt(), 2940);
    EXPECT_EQ(db().scalar("SELECT Count(*) FROM Club").toInt(), 300);
    EXPECT_EQ(rows("SELECT Ref, Name, Grade, Cat FROM BCFMast WHERE Ref IN ('100572A', '101345T')"),
              (std::vector<std::string>{"100572A|O'Brien, Lucy|265|D", "101345T|M\xc3\xbcller, Helen|135|A"}));
    EXPECT_EQ(rows("SELECT Code, Club, \"Union\" FROM Club WHERE Code = 'A000'"),
              std::vector<std::string>{"A000|Wright Chess Club 0|ENG"});
    EXPECT_TRUE(find<QAction>(&shell(), "mnuTBCFMaster")->isEnabled());
    EXPECT_TRUE(frmMaster::Instance()->cmdMatch->isVisible()) << "Match shows once a grading list is stored";
}

// Three players matched on their own from the register view: the matcher
// lists the grading-list names that begin like the player's, and the one
// clicked is taken.
void JourneyTest::matchOneByOne()
{
    frmMaster *view = frmMaster::Instance();
    for (const Congress::Player &p : Congress::Players) {
        if (p.source != Source::MatchOne)
            continue;
        SCOPED_TRACE(p.surname);
        findInRegister(QString::fromUtf8(p.surname));
        ASSERT_EQ(gControl->Master()->Surname(), QString::fromUtf8(p.surname));
        onNextModal([&](QWidget &form) {
            EXPECT_EQ(form.windowTitle(), "Select from BCF Grading List");
            auto *grid = find<QTableView>(find<QWidget>(&form, "lstBCF"), "lstData");
            ASSERT_EQ(grid->model()->rowCount(), 1) << "one name in the list begins like this one";
            clickRow(grid, 0);
            EXPECT_EQ(find<QLabel>(find<QWidget>(&form, "cntlBCFMasterDetails"), "lblCode")->text(), p.code);
            click(&form, "cmdMatch");
        });
        click(view->cmdMatch);
        EXPECT_EQ(find<QLabel>(view, "lblCode")->text(), p.code) << "the details tab shows the match";
    }
    EXPECT_EQ(registerRows(),
              expectedRegister([](const Congress::Player &p) { return p.source == Source::MatchOne; }));
}

// Tools > Match Players to BCF Master List: the matched ones go by without
// a question; for each other player the matcher asks, and the organiser
// matches the ones the list knows and passes over the rest with Next >>>.
void JourneyTest::batchMatch()
{
    QStringList asked;
    QString lastAnswered;
    QTimer answering;
    QElapsedTimer clock;
    clock.start();
    QObject::connect(&answering, &QTimer::timeout, [&] {
        frmBCFMaster *form = frmBCFMaster::Instance();
        if (!form || !form->isVisible() || !form->isModal())
            return;
        const QString name = find<QLabel>(find<QWidget>(form, "cntlMasterSummary"), "lblName")->text();
        if (clock.elapsed() > 10000) {
            ADD_FAILURE() << "still asking about " << name.toStdString();
            click(form, "cmdStop");
            return;
        }
        if (name == lastAnswered)
            return;
        lastAnswered = name;
        asked << name;
        const auto *p = std::find_if(Congress::Players.begin(), Congress::Players.end(), [&](const auto &p) {
            return name == QString::fromUtf8(p.surname) + ", " + p.forename;
        });
        if (p == Congress::Players.end()) {
            ADD_FAILURE() << "asked about " << name.toStdString();
            click(form, "cmdStop");
            return;
        }
        auto *grid = find<QTableView>(find<QWidget>(form, "lstBCF"), "lstData");
        if (p->source == Source::MatchBatch) {
            EXPECT_EQ(grid->model()->rowCount(), 1) << p->surname;
            clickRow(grid, 0);
            click(form, "cmdMatch");
        } else {
            EXPECT_EQ(grid->model()->rowCount(), 0) << p->surname << " is not in the grading list";
            click(form, "cmdNoMatch");
        }
    });
    answering.start(5);
    choose("mnuTBCFMaster");
    answering.stop();
    // In name order, the players without a code only.
    EXPECT_EQ(asked, (QStringList{"Ashworth, Fiona", "Fairbanks, Ruth", "Mason, Tom", "Mitchell, David",
                                  "Patel, Gary", "Quayle, Daniel", "Rose, Emma", "Underhill, Ben", "Wright, Keith"}));
    EXPECT_EQ(registerRows(), expectedRegister([](const Congress::Player &p) {
                  return p.source == Source::MatchOne || p.source == Source::MatchBatch;
              }));
}

// A grade club for one player, chosen in the club picker by typing the
// start of its name.
void JourneyTest::pickGradeClub()
{
    frmMaster *view = frmMaster::Instance();
    findInRegister("Fairbanks");
    ASSERT_EQ(gControl->Master()->Surname(), "Fairbanks");
    onNextModal([&](QWidget &dialog) {
        activate(dialog);
        onNextModal([&](QWidget &picker) {
            activate(picker);
            auto *grid = find<QTableView>(find<QWidget>(&picker, "lstClub"), "lstData");
            grid->setFocus();
            typeText(grid, "Wright Chess Club 0");
            EXPECT_EQ(find<cntlDataList>(&picker, "lstClub")->SelKey(), GradeClub);
            click(&picker, "cmdOk");
        });
        click(&dialog, "cmdGradeClub");
        EXPECT_EQ(find<QLabel>(&dialog, "txtGradeClub")->text(), "Wright Chess Club 0");
        click(&dialog, "cmdOk");
    });
    click(view->cmdUpdate);
    EXPECT_EQ(registerRows(), expectedRegister(
                                  [](const Congress::Player &p) {
                                      return p.source == Source::MatchOne || p.source == Source::MatchBatch;
                                  },
                                  "Fairbanks"));
    EXPECT_EQ(find<QLabel>(view, "lblGradeClub")->text(), "Wright Chess Club 0");
}

// Ctrl+N: the tournament's details typed in, Enter stores it and the
// tournament view shows it.
void JourneyTest::newTournament()
{
    onNextModal([&](QWidget &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Tournament Details");
        activate(dialog);
        enter(dialog, "txtTitle", "Lorvath Autumn Congress");
        enter(dialog, "txtTourn", "Open");
        enter(dialog, "txtFDate", "03/10/2026");
        enter(dialog, "txtTDate", "04/10/2026");
        pick(dialog, "txtType", "B", "BCF Standard");
        enter(dialog, "txtRounds", "5");
        enter(dialog, "txtDefGrade", QString::number(Congress::DefaultGrade));
        press(find(&dialog, "txtTitle"), Qt::Key_Return);
    });
    activate(shell());
    press(&shell(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(rows("SELECT Title, Tourn, TDate, TEnd, TType, Rounds, CurrRound, DefGrade FROM Garvick"),
              std::vector<std::string>{"Lorvath Autumn Congress|Open|2026-10-03|2026-10-04|B|5|1|95"});
    ASSERT_NE(tournamentView(), nullptr);
    EXPECT_EQ(shell().Views()->currentWidget(), tournamentView());
    EXPECT_EQ(find<QLabel>(tournamentView(), "lblTitle")->text(), "Lorvath Autumn Congress");
}

// Update Player List: the register players entered with ">>>" one by one
// after a name search, two more typed straight into the tournament; then
// pins by grade, and their check.
void JourneyTest::enterPlayers()
{
    onNextModal([&](QWidget &window) {
        EXPECT_EQ(window.objectName(), "frmPlayerList");
        activate(window);
        for (const Congress::Player &p : Congress::Players) {
            SCOPED_TRACE(p.surname);
            if (p.source == Source::Typed) {
                onNextModal([&](QWidget &details) {
                    EXPECT_EQ(details.windowTitle(), "Player Details");
                    activate(details);
                    enter(details, "txtForename", QString::fromUtf8(p.forename));
                    enter(details, "txtSurname", QString::fromUtf8(p.surname));
                    if (p.grade)
                        enter(details, "txtGrade", QString::number(p.grade));
                    press(find(&details, "txtSurname"), Qt::Key_Return);
                });
                click(&window, "cmdPlayerNew");
                continue;
            }
            click(&window, "tabChar_0");
            auto *box = find<QLineEdit>(&window, "txtSearch");
            box->setFocus();
            replaceText(box, QString::fromUtf8(p.surname));
            press(box, Qt::Key_Return);
            ASSERT_EQ(gControl->Master()->Surname(), QString::fromUtf8(p.surname));
            click(&window, "cmdAdd");
            EXPECT_FALSE(find<QPushButton>(&window, "cmdAdd")->isEnabled()) << "entered once only";
        }
        onNextModal([&](QWidget &pins) {
            EXPECT_EQ(pins.windowTitle(), "Allocate Pin Numbers");
            activate(pins);
            EXPECT_TRUE(find<QRadioButton>(&pins, "optGrade")->isChecked());
            click(&pins, "cmdApply");
            EXPECT_EQ(reportOf(pins, "cmdValidate"), QStringList{"All Pin numbers correctly allocated"});
            click(&pins, "cmdClose");
        });
        click(&window, "cmdTPin");
        click(&window, "cmdClose");
    });
    click(tournamentView(), "cmdAdd");
    EXPECT_EQ(entrantRows(), expectedEntrants());
}

// Pairing && Results: the round's games typed into the grid from the
// keyboard in the order the organiser has them (board, white pin, result
// key, black pin, a bye without one), Reorder Boards, Validate, OK.
void JourneyTest::playRound(int round)
{
    SCOPED_TRACE("round " + std::to_string(round));
    const auto &games = Congress::Rounds[size_t(round - 1)];
    const bool bye = round > Congress::WithdrawnAfter;
    onNextModal([&](QWidget &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Pairings and Results");
        activate(dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        EXPECT_EQ(find<QComboBox>(&dialog, "cmbRound")->currentText(), QString::number(round));
        for (const Congress::Game &g : games) {
            key(Qt::Key_Tab);   // the board offered stays
            typed(QString::number(g.white));
            key(Qt::Key_Tab);
            typed(QString(QChar::fromLatin1(g.result)).toLower());
            key(Qt::Key_Tab);
            if (g.black)
                typed(QString::number(g.black));
            key(Qt::Key_Tab);
        }
        click(&dialog, "cmdReorder");
        const QString byes = bye ? "There is 1 bye." : "There are 0 byes.";
        EXPECT_EQ(reportOf(dialog, "cmdValidate"),
                  (QStringList{byes, "Pairings are complete and correct.", QString(41, '='),
                               "All results have been entered."}));
        click(&dialog, "cmdOk");
    });
    click(tournamentView(), "cmdTPairResult");

    std::vector<std::string> expected;
    const auto &order = Congress::BoardOrder[size_t(round - 1)];
    for (size_t board = 0; board < order.size(); ++board) {
        const auto g = std::find_if(games.begin(), games.end(), [&](const auto &g) { return g.white == order[board]; });
        ASSERT_NE(g, games.end());
        expected.push_back(std::to_string(expected.size() + 1) + '|' + std::to_string(g->white) + '|'
                           + std::to_string(g->black) + '|' + g->result);
    }
    EXPECT_EQ(storedRound(round), expected);
}

// The player with this pin withdraws: a click on the name in the
// tournament view's list, then Withdraw.
void JourneyTest::withdraw(int pin)
{
    activate(shell());
    auto *grid = find<QTableView>(find<QWidget>(tournamentView(), "lstPlayer"), "lstData");
    ASSERT_NO_FATAL_FAILURE(clickRowNamed(grid, Congress::Surname(pin)));
    ASSERT_EQ(gControl->Tournament()->SelPlayer()->Surname(), Congress::Surname(pin));
    click(tournamentView(), "cmdWithdraw");
    EXPECT_EQ(entrantRows(), expectedEntrants(pin));
}

// After the last round's OK every entrant's score, graded games and grading
// points are stored as worked out by hand.
void JourneyTest::checkStoredFigures()
{
    std::vector<std::string> expected;
    for (const Congress::Figures &f : Congress::Final)
        expected.push_back(std::to_string(f.pin) + '|' + stored(f.score) + '|' + std::to_string(f.games) + '|'
                           + std::to_string(f.gradingPoints));
    EXPECT_EQ(rows("SELECT Pin, Score, NumGames, GPoints FROM Player ORDER BY Pin"), expected);
}

// What a restart must keep: every entrant with pin and figures (the stored
// tie-break follows the last list printed), and every pairing row.
std::vector<std::string> JourneyTest::tournamentRows()
{
    auto all = rows("SELECT PId, MasterId, Pin, Surname, Forename, Grade, GLett, Code, Score, NumGames, GPoints,"
                    " Withdrawn FROM Player ORDER BY PId");
    const auto results = rows("SELECT Round, Board, White, Black, Result FROM Result ORDER BY Round, Board, White");
    all.insert(all.end(), results.begin(), results.end());
    all.push_back(rows("SELECT Title, Rounds, CurrRound, DefGrade FROM Garvick").at(0));
    return all;
}

// Close and start again: File > Open Tournament (Ctrl+O) brings it back
// with every result, pin and score as it was left.
void JourneyTest::restartAndReopen()
{
    const auto before = tournamentRows();
    ASSERT_NO_FATAL_FAILURE(startAgain());
    EXPECT_EQ(shell().Views()->currentWidget(), frmMaster::Instance());
    onNextModal([&](QWidget &dialog) {
        activate(dialog);
        auto *grid = find<QTableView>(find<QWidget>(&dialog, "lstGarvick"), "lstData");
        ASSERT_NO_FATAL_FAILURE(clickRowNamed(grid, "Lorvath Autumn Congress"));
        press(grid, Qt::Key_Return);   // Open is the default
    });
    press(&shell(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_NE(tournamentView(), nullptr);
    EXPECT_EQ(shell().Views()->currentWidget(), tournamentView());
    EXPECT_EQ(find<QLabel>(tournamentView(), "txtCurrRound")->text(), "5");
    EXPECT_EQ(tournamentRows(), before);
    checkStoredFigures();
}

// File > Print: the report chosen, its options set by the caller, HTML. The
// page shows in the web preview; its text comes back line by line, and
// web.htm in the data folder holds the same.
QStringList JourneyTest::printed(const QString &report, const std::function<void(QWidget &)> &options)
{
    QString text;
    onNextModal([&](QWidget &dialog) {
        activate(dialog);
        auto *list = find<QComboBox>(&dialog, "cmbPrint");
        list->setFocus();
        list->setCurrentIndex(list->findText(report));
        ASSERT_EQ(list->currentText(), report);
        options(dialog);
        onNextModal([&](QWidget &preview) {
            text = find<QTextBrowser>(&preview, "brwWebBrowser")->toPlainText();
            press(&preview, Qt::Key_Escape);
        });
        click(&dialog, "cmdHTML");
        click(&dialog, "cmdCancel");
    });
    choose("mnuPrint");
    EXPECT_TRUE(m_prompt->messages().isEmpty()) << m_prompt->lastMessage().toStdString();
    EXPECT_TRUE(QString::fromUtf8(readFile(dataDir() + "web.htm")).contains(report == "Results List" ? "Tie break" : ""));
    return text.split('\n');
}

// The name as the lists show it, and the grade with its letter (the default
// grade for a player without one).
static QString listName(const Congress::Player &p)
{
    return QString::fromUtf8(p.surname) + ", " + QString::fromUtf8(p.forename);
}
static QString listGrade(const Congress::Player &p)
{
    return QString::number(p.grade ? p.grade : Congress::DefaultGrade) + QString::fromLatin1(p.letter);
}
static const Congress::Figures &figuresOf(int pin) { return Congress::Final[size_t(pin - 1)]; }

// The results list by each tie-break, the cross table by pin, the pairing
// list of round 5 and the player list, each checked against the figures
// worked out by hand.
void JourneyTest::printLists()
{
    const struct {
        const char *option;
        const char *title;
        const std::array<int, 14> &order;
        const char *Congress::Figures::*tieBreak;
    } tieBreaks[] = {
        {"optSum", "Tie break via Sum of Opponents Scores", Congress::BySum, &Congress::Figures::sum},
        {"optPro", "Tie break via Progressive scores", Congress::ByProgressive, &Congress::Figures::progressive},
        {"optSB", "Tie break via Sonneborn-Berger", Congress::BySonneborn, &Congress::Figures::sonneborn},
    };
    // Position, name, grade, score, tie-break.
    const QRegularExpression resultLine(QStringLiteral("^([ \\d]{3}) (.{25})  (.{4}) (.{5})   (.{4})$"));
    for (const auto &t : tieBreaks) {
        SCOPED_TRACE(t.option);
        const QStringList page = printed("Results List", [&](QWidget &d) { click(&d, t.option); });
        EXPECT_TRUE(page.contains(t.title));
        QStringList shown, expected;
        for (const QString &line : page)
            if (const auto m = resultLine.match(line); m.hasMatch())
                shown << QStringList{m.captured(1).trimmed(), m.captured(2).remove(QRegularExpression("\\.+$")),
                                     m.captured(3).trimmed(), m.captured(4).trimmed(), m.captured(5).trimmed()}
                             .join('|');
        for (size_t i = 0; i < t.order.size(); ++i) {
            const int pin = t.order[i];
            expected << QStringList{QString::number(i + 1), listName(Congress::ByPin(pin)),
                                    listGrade(Congress::ByPin(pin)), QString::fromUtf8(figuresOf(pin).score),
                                    QString::fromUtf8(figuresOf(pin).*t.tieBreak)}
                            .join('|');
        }
        EXPECT_EQ(shown, expected);
    }

    // The cross table by pin: each game under its round, then score, graded
    // games, grading points and performance.
    const QStringList cross = printed("Cross Table", [&](QWidget &d) {
        click(&d, "optByPin");
        click(&d, "optPPin");
    });
    QStringList shown, expected;
    for (const QString &line : cross)
        if (line.size() == 84 && line.left(3).trimmed().toInt() > 0)
            shown << QStringList{line.left(3).trimmed(), line.mid(4, 25).remove(QRegularExpression("\\.+$")),
                                 line.mid(31, 4).trimmed(), line.mid(39, 30), line.mid(69, 3).trimmed(),
                                 line.mid(72, 3).trimmed(), line.mid(76, 4).trimmed(), line.mid(81, 3).trimmed()}
                         .join('|');
    const auto mark = [](char result, bool white) {
        return result == 'D' ? "=" : (result == 'W') == white ? "+" : "-";
    };
    for (const Congress::Player &p : Congress::Players) {
        QString cells;
        for (const auto &round : Congress::Rounds)
            for (const Congress::Game &g : round) {
                if (g.white == p.pin)
                    cells += (g.black ? "w" + QString::number(g.black) : QString("bye")) + mark(g.result, true);
                else if (g.black == p.pin)
                    cells += "b" + QString::number(g.white) + mark(g.result, false);
                else
                    continue;
                cells = cells.leftJustified((cells.size() + 5) / 6 * 6, ' ');
            }
        const Congress::Figures &f = figuresOf(p.pin);
        expected << QStringList{QString::number(p.pin), listName(p), listGrade(p), cells.leftJustified(30, ' '),
                                QString::fromUtf8(f.score), QString::number(f.games),
                                QString::number(f.gradingPoints), QString::number(f.performance)}
                        .join('|');
    }
    EXPECT_EQ(shown, expected);

    // The pairing list of round 5: boards in their order, the result, the
    // pins (the bye has one).
    const QStringList pairings = printed("Pairing List", [&](QWidget &d) {
        auto *round = find<QComboBox>(&d, "cmbRound");
        round->setFocus();
        round->setCurrentIndex(round->findText("5"));
    });
    const QRegularExpression boardLine(QStringLiteral("^ *(\\d+) .*(1 - 0|\u00bd - \u00bd|0 - 1|Bye) .*? (\\d+)(?: +(\\d+))?$"));
    shown.clear();
    expected.clear();
    for (const QString &line : pairings)
        if (const auto m = boardLine.match(line); m.hasMatch())
            shown << QStringList{m.captured(1), m.captured(2), m.captured(3), m.captured(4)}.join('|');
    const auto &round5 = Congress::Rounds[4];
    for (size_t board = 0; board < Congress::BoardOrder[4].size(); ++board) {
        const auto g = std::find_if(round5.begin(), round5.end(),
                                    [&](const auto &g) { return g.white == Congress::BoardOrder[4][board]; });
        const QString result = !g->black ? "Bye" : g->result == 'W' ? "1 - 0" : g->result == 'D' ? "\u00bd - \u00bd" : "0 - 1";
        expected << QStringList{QString::number(board + 1), result, QString::number(g->white),
                                g->black ? QString::number(g->black) : QString()}
                        .join('|');
    }
    EXPECT_EQ(shown, expected);

    // The tournament's player list names every entrant once.
    const QStringList players = printed("Player List", [&](QWidget &d) { click(&d, "optTournament"); });
    QStringList names;
    for (const QString &line : players)
        names << line.trimmed();
    for (const Congress::Player &p : Congress::Players)
        EXPECT_EQ(names.count(listName(p)), 1) << p.surname;
}

// Tools > Export: the tournament's players with grades and results, to a
// file named in the dialog.
void JourneyTest::exportPlayers()
{
    const QString file = path("Downloads/congress.csv");
    onNextModal([&](QWidget &dialog) {
        activate(dialog);
        click(&dialog, "optTournament");
        click(&dialog, "chkGrade");
        click(&dialog, "chkResults");
        auto *destination = find<QLineEdit>(&dialog, "txtDestination");
        destination->setFocus();
        replaceText(destination, file);
        press(destination, Qt::Key_Return);
    });
    choose("mnuTExport");
    EXPECT_EQ(m_prompt->lastMessage(), "Export Completed.");
    QStringList lines = QString::fromUtf8(readFile(file)).split("\r\n");
    EXPECT_EQ(lines.takeFirst(), "Surname, Forename, Grade,  BCF Code, GM Title, Score, Performance Grade");
    EXPECT_EQ(lines.takeLast(), "") << "every line ends with CR LF";
    QStringList expected;
    for (const Congress::Player &p : Congress::Players)
        expected << QStringList{QString::fromUtf8(p.surname), QString::fromUtf8(p.forename),
                                (listGrade(p) + (*p.letter ? "" : " ")).rightJustified(4, ' '), p.code, "",
                                QString::fromStdString(stored(figuresOf(p.pin).score)),
                                QString::number(figuresOf(p.pin).performance)}
                        .join(',');
    EXPECT_EQ(lines, expected);
}

// The score the tournament view's entrant list shows for a player (its
// columns: pin, name, grade, score).
QString JourneyTest::shownScore(int pin)
{
    auto *grid = find<QTableView>(find<QWidget>(tournamentView(), "lstPlayer"), "lstData");
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        if (grid->model()->index(r, 2).data().toString() == listName(Congress::ByPin(pin)))
            return grid->model()->index(r, 4).data().toString().trimmed();
    return "(not listed)";
}

// The result the pairings dialog shows on a board of a round; Cancel.
QString JourneyTest::resultOnBoard(int round, int board)
{
    QString shown = "(no dialog)";
    onNextModal([&](QWidget &dialog) {
        activate(dialog);
        auto *rounds = find<QComboBox>(&dialog, "cmbRound");
        if (rounds->currentText() != QString::number(round))
            rounds->setCurrentIndex(rounds->findText(QString::number(round)));
        auto *grid = find<QTableView>(&dialog, "lstData");
        shown = grid->model()->index(board - 1, 4).data().toString();
        press(&dialog, Qt::Key_Escape);
    });
    click(tournamentView(), "cmdTPairResult");
    return shown;
}

// Backup from the main program; round 5's first board changed from a win
// for White to a win for Black in the pairings dialog; Restore brings the
// stored result, the scores and what the windows show back.
void JourneyTest::backupChangeRestore()
{
    const QString backup = path("Backups/congress.bak");
    QDir().mkpath(path("Backups"));
    m_prompt->clear();
    m_prompt->chooseFile(backup);
    choose("mnuFileDBBackup");
    ASSERT_TRUE(QFile::exists(backup)) << m_prompt->lastMessage().toStdString();
    const auto before = tournamentRows();
    const int white = Congress::BoardOrder[4][0];
    // Score and games; a whole score has a blank where a half would be.
    const QString scoreShown = QString::fromUtf8(figuresOf(white).score) + " /5";
    EXPECT_EQ(shownScore(white), scoreShown);
    EXPECT_EQ(resultOnBoard(5, 1), "1 - 0");

    onNextModal([&](QWidget &dialog) {
        activate(dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        key(Qt::Key_Tab);   // board 1's white pin
        key(Qt::Key_Tab);   // its result
        typed("b");
        key(Qt::Key_Tab);
        click(&dialog, "cmdOk");
    });
    click(tournamentView(), "cmdTPairResult");
    EXPECT_EQ(storedRound(5).at(0), "1|" + std::to_string(white) + "|2|B");
    EXPECT_EQ(shownScore(white), "3 /5");

    m_prompt->clear();
    m_prompt->answer(PromptAnswer::Yes);
    m_prompt->chooseFile(backup);
    choose("mnuFileDBRestore");
    EXPECT_EQ(tournamentRows(), before);
    EXPECT_EQ(storedRound(5).at(0), "1|" + std::to_string(white) + "|2|W");
    EXPECT_EQ(shownScore(white), scoreShown) << "the tournament view reads it again";
    EXPECT_EQ(resultOnBoard(5, 1), "1 - 0");
    checkStoredFigures();
}

TEST_F(JourneyTest, AWholeCongressThroughTheWindows)
{
    ASSERT_NO_FATAL_FAILURE(firstStart());
    ASSERT_NO_FATAL_FAILURE(registerPlayers());
    ASSERT_NO_FATAL_FAILURE(importLists());
    ASSERT_NO_FATAL_FAILURE(matchOneByOne());
    ASSERT_NO_FATAL_FAILURE(batchMatch());
    ASSERT_NO_FATAL_FAILURE(pickGradeClub());
    ASSERT_NO_FATAL_FAILURE(newTournament());
    ASSERT_NO_FATAL_FAILURE(enterPlayers());
    for (int round = 1; round <= 5; ++round) {
        ASSERT_NO_FATAL_FAILURE(playRound(round));
        if (round == Congress::WithdrawnAfter) {
            ASSERT_NO_FATAL_FAILURE(withdraw(Congress::Withdrawn));
        }
        if (round < 5) {
            click(tournamentView(), "cmdTNextRound");
            EXPECT_EQ(db().scalar("SELECT CurrRound FROM Garvick").toInt(), round + 1);
        }
    }
    checkStoredFigures();
    ASSERT_NO_FATAL_FAILURE(printLists());
    checkStoredFigures();
    ASSERT_NO_FATAL_FAILURE(exportPlayers());
    ASSERT_NO_FATAL_FAILURE(restartAndReopen());
    ASSERT_NO_FATAL_FAILURE(backupChangeRestore());
}
