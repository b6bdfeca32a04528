#include "EntrantsFixture.h"

#include "StoredRows.h"
#include "records/cResult.h"
#include "records/cResults.h"
#include "register_ui/cntlMasterList.h"
#include "register_ui/frmMaster.h"
#include "shell/frmMain.h"
#include "tournament_ui/cntlPlayerList.h"
#include "tournament_ui/frmTournament.h"
#include "ui/cntlDataList.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>

using namespace WindowTest;

namespace {

// The tournament commands as a user reaches them: through the real main
// window, its menus, toolbar and shortcuts.
class TournamentWindowsTest : public EntrantsThroughMainWindowTest
{
protected:
    void menu(const char *name) { find<QAction>(main.get(), name)->trigger(); }
    frmTournament *view() { return main->TournamentWindow(); }
    bool tournamentViewShown() { return view() && view()->isVisible() && main->Views()->currentWidget() == view(); }
    QPushButton *button(const char *name) { return find<QPushButton>(view(), name); }
    QString label(const char *name) { return find<QLabel>(view(), name)->text(); }
    QString openTitle() { return m_control.Tournament() ? m_control.Tournament()->Title() : "(none)"; }
    QString storedTitles()
    {
        QStringList titles;
        for (RecordSet rs = db().query("SELECT Title FROM Garvick ORDER BY TId"); !rs.eof(); rs.moveNext())
            titles << rs.value(0).toString();
        return titles.join(',');
    }
    // Runs the open dialog from the toolbar with an action on it.
    void inOpenDialog(const std::function<void(QWidget &)> &action)
    {
        onNextModal(action);
        main->ToolbarButton("OpenTournament")->trigger();
    }
    // Selects a tournament of the open dialog's list by its title.
    void select(QWidget &dialog, const QString &title)
    {
        auto *list = find<cntlDataList>(&dialog, "lstGarvick");
        list->SetSelName(title);
        ASSERT_TRUE(list->SelName().startsWith(title));
    }
    // The details dialog, when it comes up next, is answered by the action.
    void thenDetails(const std::function<void(QWidget &)> &action) { onNextModal(action); }
    void storeRow(const QString &tournId, int round, int board, const QString &white, const QString &black)
    {
        db().insert("Result", {{"TId", tournId}, {"Round", round}, {"Board", board}, {"White", white},
                               {"Black", black}, {"Result", "W"}});
    }
    // Opens the stored tournament through the open dialog.
    void openByDialog(const QString &title)
    {
        inOpenDialog([&](QWidget &d) {
            select(d, title);
            click(&d, "cmdOk");
        });
    }
    // A stored tournament with entrants, opened through the main window.
    void congress(const QString &rounds, const QString &round, const QStringList &entrants)
    {
        auto t = openTournament("Autumn Congress");
        t->SetRounds(rounds);
        t->SetCurrRound(round);
        t->Update();
        for (const QString &surname : entrants)
            entrant(surname);
        m_control.SetTournament(nullptr);
        openByDialog("Autumn Congress");
        ASSERT_TRUE(tournamentViewShown());
    }
};

}

TEST_F(TournamentWindowsTest, CtrlNTitleAndEnterStoreTheTournamentShowItAndReachItsReports)
{
    QString caption, help;
    thenDetails([&](QWidget &d) {
        caption = d.windowTitle();
        QApplication::setActiveWindow(&d);
        auto *title = find<QLineEdit>(&d, "txtTitle");
        title->setFocus();
        help = find<QLabel>(&d, "sbMsgPanel1")->text();
        typeText(title, "Club Championship");
        press(title, Qt::Key_Return);
    });
    QTest::keyClick(main.get(), Qt::Key_N, Qt::ControlModifier);

    EXPECT_EQ(caption, "Tournament Details");
    EXPECT_EQ(help, "Enter the Tournament name.");
    EXPECT_EQ(storedTitles(), "Club Championship");
    EXPECT_EQ(openTitle(), "Club Championship");
    ASSERT_TRUE(tournamentViewShown());
    EXPECT_TRUE(main->ToolbarButton("Tournament")->isChecked());
    EXPECT_EQ(label("lblTitle"), "Club Championship");
    EXPECT_EQ(label("lblRounds"), "5");
    EXPECT_EQ(label("txtCurrRound"), "1");
    EXPECT_TRUE(find<QAction>(main.get(), "mnuFileCopy")->isEnabled());
    EXPECT_EQ(main->windowTitle(), "Lorvath!");

    // The tournament's reports answer from File > Print.
    onNextModal([&](QWidget &print) {
        auto *list = find<QComboBox>(&print, "cmbPrint");
        list->setCurrentIndex(list->findText("Results List"));
        click(&print, "cmdHTML");
        press(list, Qt::Key_Escape);
    });
    menu("mnuPrint");
    EXPECT_EQ(m_prompt->messages(), QStringList());
    EXPECT_TRUE(readFile(dataDir() + "web.htm").contains("Club Championship"));
}

TEST_F(TournamentWindowsTest, DetailsRefuseWhatCannotBeStoredAsShownAndKeepWhatTheListDoesNotKnow)
{
    // Blanks are no title; the dialog stays open with nothing stored.
    thenDetails([&](QWidget &d) {
        QApplication::setActiveWindow(&d);
        replaceText(find<QLineEdit>(&d, "txtTitle"), "   ");
        click(&d, "cmdOk");
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(m_prompt->lastMessage(), "Either Title or Event must be entered");
        EXPECT_EQ(QApplication::focusWidget(), find<QLineEdit>(&d, "txtTitle"));
        click(&d, "cmdCancel");
    });
    menu("mnuFileNew");
    EXPECT_EQ(storedTitles(), "");
    EXPECT_FALSE(view());

    // Imported data: a type code the list doesn't know, four-digit rounds.
    auto t = openTournament(QString(38, 'T'));
    db().exec("UPDATE Garvick SET TType = 'X', Rounds = 1000");
    t->Load(t->TournId());
    main->ToolbarButton("Tournament")->trigger();
    ASSERT_TRUE(tournamentViewShown());

    thenDetails([&](QWidget &d) {
        EXPECT_EQ(find<QComboBox>(&d, "txtType")->currentIndex(), -1);
        EXPECT_EQ(find<QLineEdit>(&d, "txtRounds")->text(), "1000");
        click(&d, "cmdOk");
        EXPECT_EQ(m_prompt->lastMessage(), "No. Rounds can't be longer than 3 characters.");
        replaceText(find<QLineEdit>(&d, "txtRounds"), "9");
        click(&d, "cmdOk");
    });
    click(view(), "cmdTUpdate");
    EXPECT_EQ(rowsOf(db(), "SELECT TType, Rounds FROM Garvick"), std::vector<std::string>{"X|9"});
    EXPECT_EQ(label("lblRounds"), "9");

    // A copy's title shows whole and must be shortened, not cut unseen.
    thenDetails([&](QWidget &d) {
        auto *title = find<QLineEdit>(&d, "txtTitle");
        EXPECT_EQ(title->text(), "Copy of " + QString(38, 'T'));
        click(&d, "cmdOk");
        EXPECT_EQ(m_prompt->lastMessage(), "Title can't be longer than 40 characters.");
        replaceText(title, "Copy");
        click(&d, "cmdOk");
    });
    menu("mnuFileCopy");
    EXPECT_EQ(storedTitles(), QString(38, 'T') + ",Copy");
    EXPECT_EQ(label("lblTitle"), "Copy");
}

TEST_F(TournamentWindowsTest, OpenNewCopyDeleteFromTheOpenDialogAndCancelsRestoreTheOpenTournament)
{
    // No tournament stored: no Open, Copy or Delete, and a double-click
    // does nothing.
    inOpenDialog([&](QWidget &d) {
        for (const char *name : {"cmdOk", "cmdCopy", "cmdDelete"})
            EXPECT_FALSE(find<QPushButton>(&d, name)->isEnabled()) << name;
        EXPECT_TRUE(find<QPushButton>(&d, "cmdNew")->isEnabled());
        emit find<cntlDataList>(&d, "lstGarvick")->DblClick();
        EXPECT_TRUE(d.isVisible());
        press(find(&d, "lstGarvick"), Qt::Key_Escape);
    });
    EXPECT_EQ(openTitle(), "(none)");
    EXPECT_TRUE(main->ToolbarButton("Players")->isChecked());

    openTournament("Spring");
    entrant("Adams");
    entrant("Brown");
    openTournament("Summer");
    m_control.SetTournament(nullptr);

    openByDialog("Spring");
    EXPECT_EQ(openTitle(), "Spring");
    EXPECT_EQ(m_control.Tournament()->Players()->Count(), 2);
    ASSERT_TRUE(tournamentViewShown());
    frmTournament *springView = view();

    // Copy and Delete of another tournament, cancelled: Spring stays open
    // with its entrants, its row chosen when the dialog comes back.
    for (const char *command : {"cmdCopy", "cmdDelete"}) {
        SCOPED_TRACE(command);
        inOpenDialog([&](QWidget &d) {
            EXPECT_TRUE(find<cntlDataList>(&d, "lstGarvick")->SelName().startsWith("Spring"));
            select(d, "Summer");
            thenDetails([](QWidget &details) { press(find(&details, "cmdCancel"), Qt::Key_Escape); });
            click(&d, command);
        });
        EXPECT_EQ(openTitle(), "Spring");
        EXPECT_EQ(m_control.Tournament()->Players()->Count(), 2);
        EXPECT_EQ(view(), springView);
    }

    // Copy confirmed: the copy, without entrants, is open in a new view.
    inOpenDialog([&](QWidget &d) {
        select(d, "Spring");
        thenDetails([](QWidget &details) { press(find(&details, "txtTitle"), Qt::Key_Return); });
        click(&d, "cmdCopy");
    });
    EXPECT_EQ(openTitle(), "Copy of Spring");
    EXPECT_EQ(m_control.Tournament()->Players()->Count(), 0);
    EXPECT_EQ(storedTitles(), "Spring,Summer,Copy of Spring");
    EXPECT_EQ(db().scalar("SELECT count(*) FROM Player").toInt(), 2);
    EXPECT_TRUE(tournamentViewShown());
    EXPECT_EQ(label("lblTitle"), "Copy of Spring");

    // New from the dialog.
    inOpenDialog([&](QWidget &d) {
        thenDetails([](QWidget &details) {
            typeText(find(&details, "txtTourn"), "Under 12");
            click(&details, "cmdOk");
        });
        click(&d, "cmdNew");
    });
    EXPECT_EQ(m_control.Tournament()->Tourn(), "Under 12");
    EXPECT_EQ(label("lblTourn"), "Under 12");

    // Delete confirmed, of another tournament than the open one: none is
    // open and the register view is current again.
    m_prompt->answer(PromptAnswer::Yes);
    inOpenDialog([&](QWidget &d) {
        select(d, "Spring");
        thenDetails([](QWidget &details) {
            EXPECT_EQ(find<QLabel>(&details, "lblMsg")->text(), "Check that this is the tournament you want to delete.");
            EXPECT_EQ(find<QPushButton>(&details, "cmdOk")->text(), "Delete");
            click(&details, "cmdOk");
        });
        click(&d, "cmdDelete");
    });
    EXPECT_EQ(m_prompt->lastMessage(), "Players have been included in the Tournament.\nDo you  want to delete this Tournament?");
    EXPECT_EQ(openTitle(), "(none)");
    EXPECT_EQ(storedTitles(), "Summer,Copy of Spring,");
    EXPECT_EQ(db().scalar("SELECT count(*) FROM Player").toInt(), 0);
    EXPECT_FALSE(view());
    EXPECT_TRUE(main->ToolbarButton("Players")->isChecked());
    EXPECT_FALSE(find<QAction>(main.get(), "mnuFileDelete")->isEnabled());
}

TEST_F(TournamentWindowsTest, LockingDisablesEverythingButUnlockWhichAsksFirst)
{
    congress("7", "2", {"Adams", "Brown"});
    find<cntlDataList>(view(), "lstPlayer")->SetSelName("Adams");
    // Every button of the table: enabled state and caption, in one line.
    auto states = [&] {
        QStringList s;
        for (const char *name : {"cmdTUpdate", "cmdTNextRound", "cmdTLocked", "cmdAdd", "cmdUpdate", "cmdWithdraw",
                                 "cmdTPairResult", "cmdTPin", "cmdRemove"})
            s << button(name)->text() + (button(name)->isEnabled() ? "+" : "-");
        return s.join(' ') + " [" + find<QGroupBox>(view(), "fTournament")->title() + "] "
             + (find<QAction>(main.get(), "mnuTRemoveAllPlayers")->isEnabled() ? "menus+" : "menus-");
    };
    const QString unlocked = "Update+ Next Round+ Lock+ Update Player List+ Update+ Withdraw+ Pairing && Results+ "
                             "Allocate Pins+ Remove+ [] menus+";
    EXPECT_EQ(states(), unlocked);

    click(view(), "cmdTLocked");
    EXPECT_EQ(m_prompt->messages(), QStringList());
    const QString locked = "Update- Next Round- Unlock+ Update Player List- Update- Withdraw- Pairing && Results- "
                           "Allocate Pins- Remove- [Locked] menus-";
    EXPECT_EQ(states(), locked);
    EXPECT_EQ(rowsOf(db(), "SELECT Locked FROM Garvick"), std::vector<std::string>{"1"});

    m_prompt->answer(PromptAnswer::No);
    click(view(), "cmdTLocked");
    EXPECT_EQ(m_prompt->lastMessage(), "Do you want to unlock this Tournament?");
    EXPECT_EQ(states(), locked);

    m_prompt->answer(PromptAnswer::Yes);
    click(view(), "cmdTLocked");
    EXPECT_EQ(states(), unlocked);
    EXPECT_EQ(rowsOf(db(), "SELECT Locked FROM Garvick"), std::vector<std::string>{"0"});

    // An empty list: nobody selected, and one entrant is no pairing.
    menu("mnuTRemoveAllPlayers");   // the scripted prompt answers No
    m_prompt->answer(PromptAnswer::Yes);
    menu("mnuTRemoveAllPlayers");
    EXPECT_EQ(states(), "Update+ Next Round+ Lock+ Update Player List+ Update- Withdraw- Pairing && Results- "
                        "Allocate Pins- Remove- [] menus+");
}

TEST_F(TournamentWindowsTest, NextRoundStopsAtTheLastRound)
{
    congress("12", "9", {"Adams"});
    for (const char *round : {"10", "11", "12"}) {
        click(view(), "cmdTNextRound");
        EXPECT_EQ(label("txtCurrRound"), round);
    }
    EXPECT_FALSE(button("cmdTNextRound")->isEnabled());
    EXPECT_EQ(rowsOf(db(), "SELECT CurrRound FROM Garvick"), std::vector<std::string>{"12"});
}

TEST_F(TournamentWindowsTest, WithdrawAndReinstateFollowTheSelectedEntrant)
{
    congress("5", "1", {"Adams", "Brown"});
    auto *list = find<cntlDataList>(view(), "lstPlayer");
    list->SetSelName("Adams");
    click(view(), "cmdWithdraw");
    EXPECT_EQ(button("cmdWithdraw")->text(), "Reinstate");
    EXPECT_EQ(rowsOf(db(), "SELECT Surname, Withdrawn FROM Player ORDER BY Surname"),
              (std::vector<std::string>{"Adams|1", "Brown|0"}));
    list->SetSelName("Brown");
    EXPECT_EQ(button("cmdWithdraw")->text(), "Withdraw");
    list->SetSelName("Adams");
    click(view(), "cmdWithdraw");
    EXPECT_EQ(button("cmdWithdraw")->text(), "Withdraw");
    EXPECT_EQ(db().scalar("SELECT sum(Withdrawn) FROM Player").toInt(), 0);
}

TEST_F(TournamentWindowsTest, AButtonWhoseSaveIsRefusedSaysSoAndTheViewKeepsWhatIsStored)
{
    congress("7", "2", {"Adams", "Brown"});
    find<cntlDataList>(view(), "lstPlayer")->SetSelName("Adams");
    const struct { const char *button, *table; } cases[] = {
        {"cmdWithdraw", "Player"},
        {"cmdTNextRound", "Garvick"},
        {"cmdTLocked", "Garvick"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button);
        db().exec(QString("CREATE TRIGGER Refused BEFORE UPDATE ON %1 BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                      .arg(c.table));
        m_prompt->clear();
        click(view(), c.button);
        db().exec("DROP TRIGGER Refused");
        ASSERT_EQ(m_prompt->messages().size(), 1);
        EXPECT_TRUE(m_prompt->lastMessage().contains(": ")) << m_prompt->lastMessage().toStdString();
        EXPECT_TRUE(m_prompt->lastMessage().contains("disk full")) << m_prompt->lastMessage().toStdString();
        // Memory as stored: the caption, the round and a later save agree with the file.
        EXPECT_EQ(button("cmdWithdraw")->text(), "Withdraw");
        EXPECT_EQ(button("cmdTLocked")->text(), "Lock");
        EXPECT_EQ(label("txtCurrRound"), "2");
        // A later save writes only what the view shows.
        m_control.Tournament()->Update();
        m_control.Tournament()->SelPlayer()->Update();
        EXPECT_EQ(rowsOf(db(), "SELECT CurrRound, Locked FROM Garvick"), std::vector<std::string>{"2|0"});
        EXPECT_EQ(db().scalar("SELECT sum(Withdrawn) FROM Player").toInt(), 0);
    }
}

TEST_F(TournamentWindowsTest, RemoveAllPlayersIsRefusedOnceAPairingIsStoredAndRefreshGradesSaysSo)
{
    congress("5", "1", {"Adams", "Brown", "Cole"});
    const QString id = m_control.Tournament()->TournId();
    storeRow(id, 1, 1, "1", "2");

    m_prompt->answer(PromptAnswer::Yes);
    menu("mnuTRemoveAllPlayers");
    EXPECT_EQ(m_prompt->messages(), (QStringList{"Do you want to clear all players from this Tournament?",
                                                 "Some Players have taken part in this tournament, so they can not be removed."}));
    EXPECT_EQ(db().scalar("SELECT count(*) FROM Player").toInt(), 3);
    EXPECT_EQ(m_control.Tournament()->Players()->Count(), 3);

    // A failure part-way through removes nobody, in the table or on screen.
    db().exec("DELETE FROM Result");
    db().exec("CREATE TRIGGER KeepCole BEFORE DELETE ON Player WHEN old.Surname = 'Cole' "
              "BEGIN SELECT RAISE(ABORT, 'Cole stays'); END");
    m_prompt->clear();
    m_prompt->answer(PromptAnswer::Yes);
    menu("mnuTRemoveAllPlayers");
    EXPECT_EQ(m_prompt->asked().last().message.icon, PromptIcon::Critical);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM Player").toInt(), 3);
    EXPECT_EQ(m_control.Tournament()->Players()->Count(), 3);
    db().exec("DROP TRIGGER KeepCole");

    m_control.Tournament()->Results()->Add("1", "1", m_control.Tournament()->Players()->item(1), nullptr, "");
    m_prompt->answer(PromptAnswer::Yes);
    menu("mnuTRemoveAllPlayers");
    EXPECT_EQ(db().scalar("SELECT count(*) FROM Player").toInt(), 0);
    EXPECT_EQ(m_control.Tournament()->Players()->Count(), 0);
    for (const auto &row : *m_control.Tournament()->Results())   // no row left naming a removed entrant
        EXPECT_FALSE(row->White() || row->Black());
    EXPECT_FALSE(m_control.Tournament()->SelPlayer());
    EXPECT_EQ(find<cntlDataList>(view(), "lstPlayer")->SelKey(), "");

    m_prompt->clear();
    menu("mnuTRefreshGrades");
    EXPECT_EQ(m_prompt->messages(), QStringList{"All grades for all the players in this tournament have been updated."});
    EXPECT_EQ(m_prompt->asked().last().message.icon, PromptIcon::Information);
}

TEST_F(TournamentWindowsTest, EntrantButtonsOpenTheirWindowsAndViewsSwitch)
{
    congress("5", "1", {"Adams", "Brown"});
    find<cntlDataList>(view(), "lstPlayer")->SetSelName("Brown");
    // Each entrant button opens its window, on the selected entrant.
    const struct { const char *button; const char *window; } opens[] = {
        {"cmdAdd", "frmPlayerList"}, {"cmdUpdate", "frmPlayerDetails"}, {"cmdTPairResult", "frmPairings"}, {"cmdTPin", "frmPlayerPins"}};
    for (const auto &o : opens) {
        QString opened;
        onNextModal([&](QWidget &w) {
            opened = w.objectName();
            static_cast<QDialog &>(w).reject();
        });
        click(view(), o.button);
        EXPECT_EQ(opened, o.window) << o.button;
    }
    EXPECT_EQ(m_control.Tournament()->SelPlayer()->Surname(), "Brown");

    // View Master leaves the tournament view hidden but kept; View
    // Tournament brings the same view back.
    frmTournament *before = view();
    QApplication::setActiveWindow(main.get());
    QTest::keyClick(main.get(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_FALSE(view()->isVisible());
    EXPECT_TRUE(main->ToolbarButton("Players")->isChecked());
    QTest::keyClick(main.get(), Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(view(), before);
    EXPECT_TRUE(tournamentViewShown());
    EXPECT_TRUE(main->ToolbarButton("Tournament")->isChecked());
}

TEST_F(TournamentWindowsTest, OpenDialogKeepsItsMinimumHeightAndItsButtonsUnderTheList)
{
    inOpenDialog([&](QWidget &d) {
        auto *list = find(&d, "lstGarvick");
        auto *open = find(&d, "cmdOk");
        const int left = open->x();
        for (int height : {500, 100}) {
            d.resize(d.width(), height);
            QTest::qWait(0);
            EXPECT_GE(d.frameGeometry().height(), 2600 / 15);
            EXPECT_GT(open->y(), list->y() + list->height() - 1);
            EXPECT_EQ(open->x(), left);
            EXPECT_LE(open->y() + open->height(), d.height());
        }
        press(list, Qt::Key_Escape);
    });
}

namespace {

// Saves refused in the windows: a trigger makes the engine refuse the write
// a step makes, as a failing disk would. The congress has results in two
// rounds, so every entrant has figures a failed save could disturb.
class FailedSaveTest : public TournamentWindowsTest
{
protected:
    void SetUp() override
    {
        TournamentWindowsTest::SetUp();
        congress("5", "2", {"Adams", "Brown", "Cole", "Dunn"});
        const QString id = m_control.Tournament()->TournId();
        storeRow(id, 1, 1, "1", "2");
        storeRow(id, 1, 2, "3", "4");
        storeRow(id, 2, 1, "3", "1");
        m_evans = person("Evans");
        m_control.SetTournament(nullptr);
        openByDialog("Autumn Congress");
        ASSERT_EQ(m_control.Tournament()->Players()->item("1")->Score(), "1");
    }

    // What a failed save must leave as it was: the open tournament and the
    // current register person in memory, and every stored row.
    std::vector<std::string> everything()
    {
        std::vector<std::string> all;
        cTournament &t = *m_control.Tournament();
        all.push_back(QStringList{t.Title(), t.Rounds(), t.CurrRound()}.join('|').toStdString());
        for (const auto &p : *t.Players())
            all.push_back(QStringList{p->PlayerId(), p->Surname(), p->Pin(), p->Score(), p->Games(), p->GPoints(),
                                      p->LongPlay(), QString::number(p->Withdrawn())}
                              .join('|')
                              .toStdString());
        for (const auto &r : *t.Results())
            all.push_back(QStringList{r->Round(), r->Board(), r->White() ? r->White()->PlayerId() : "-",
                                      r->Black() ? r->Black()->PlayerId() : "-", r->Result()}
                              .join('|')
                              .toStdString());
        if (const auto m = m_control.Master())
            all.push_back((m->MasterId() + '|' + m->Surname()).toStdString());
        for (const char *sql : {"SELECT * FROM Garvick", "SELECT * FROM Player ORDER BY PId",
                                "SELECT * FROM Result ORDER BY Round, Board", "SELECT * FROM Master ORDER BY MasterId"}) {
            const std::vector<std::string> rows = rowsOf(db(), sql);
            all.insert(all.end(), rows.begin(), rows.end());
        }
        return all;
    }

    // Runs a step in `window` with the engine refusing what it writes to
    // the table, and notes what the user was shown and what memory and the
    // file held before and after. Whether the window stayed shows once the
    // step's event is over; it is then closed, still refused (a pin left in
    // a box is tried once more).
    void refused(QWidget &window, const QString &write, const std::function<void()> &step, const char *close)
    {
        db().exec(QString("CREATE TEMP TRIGGER Refused %1 BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END").arg(write));
        before = everything();
        m_prompt->clear();
        step();
        shown = m_prompt->messages();
        critical = !m_prompt->asked().isEmpty() && m_prompt->asked().last().message.icon == PromptIcon::Critical;
        after = everything();
        stayed = false;
        QTimer::singleShot(0, &window, [this, &window, close] {
            stayed = window.isVisible();
            click(&window, close);
            db().exec("DROP TRIGGER IF EXISTS Refused");
        });
    }
    void expectShownAndTakenBack(const QString &what)
    {
        SCOPED_TRACE(what.toStdString());
        db().exec("DROP TRIGGER IF EXISTS Refused");
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_TRUE(QRegularExpression("^\\d+: disk I/O error").match(shown.last()).hasMatch())
            << shown.last().toStdString();
        EXPECT_TRUE(critical);
        EXPECT_TRUE(stayed);
        EXPECT_EQ(after, before);
        // Closed again, the windows have stored nothing more.
        EXPECT_EQ(everything(), before);
    }

    std::shared_ptr<cMaster> m_evans;
    std::vector<std::string> before, after;
    QStringList shown;
    bool critical = false, stayed = false;
};

QTableView *entrantGrid(QWidget &window)
{
    return find<cntlPlayerList>(&window, "lstPlayer")->findChild<QTableView *>("lstData");
}

}

// Remove in the Player List deletes the entrant with its games and saves
// the others' figures worked out without them, as one unit: refused, the
// error is shown, the entrant and every figure stay in memory and on file,
// and the window stays.
TEST_F(FailedSaveTest, RemoveInThePlayerListShowsTheErrorAndKeepsTheEntrantAndEveryFigure)
{
    onNextModal([&](QWidget &list) {
        find<cntlPlayerList>(&list, "lstPlayer")->SetSelKey("1");
        m_prompt->answer(PromptAnswer::Yes);
        refused(list, "BEFORE DELETE ON main.Player", [&] { click(&list, "cmdRemove"); }, "cmdClose");
        EXPECT_EQ(shown.size(), 2);   // the question, then the error
    });
    click(view(), "cmdAdd");
    expectShownAndTakenBack("Remove");
}

// The automatic pairing's groundwork brings the figures to the round before
// and saves them: refused, every entrant keeps the figures it had.
TEST_F(FailedSaveTest, AutoPairShowsTheErrorAndKeepsEveryFigure)
{
    onNextModal([&](QWidget &pairings) {
        refused(pairings, "BEFORE UPDATE ON main.Player", [&] { find<QPushButton>(&pairings, "cmdAuto")->click(); },
                "cmdCancel");
    });
    click(view(), "cmdTPairResult");
    expectShownAndTakenBack("Auto pair");
}

// Every other button and key of the windows that writes: the error shown
// as number and text, memory as it was, the window still there.
TEST_F(FailedSaveTest, EveryOtherWindowStepThatWritesShowsTheErrorAndTakesItsChangeBack)
{
    const auto typeInto = [](QWidget &window, const char *field, const QString &text) {
        auto *edit = find<QLineEdit>(&window, field);
        edit->setFocus();
        replaceText(edit, text);
    };
    const struct {
        const char *what, *opener, *write;
        std::function<void(QWidget &)> prepare, step;
        const char *close;
    } cases[] = {
        {"a pin committed by Tab", "cmdAdd", "BEFORE UPDATE ON main.Player", [](QWidget &) {},
         [&](QWidget &list) {
             QTableView *grid = entrantGrid(list);
             QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                               grid->visualRect(grid->model()->index(1, 2)).center());
             auto *box = find<QLineEdit>(&list, "txtInp");
             replaceText(box, "9");
             press(box, Qt::Key_Tab);
         },
         "cmdClose"},
        {">>> entering a register person", "cmdAdd", "BEFORE INSERT ON main.Player",
         [&](QWidget &list) {
             auto *persons = find<cntlMasterList>(&list, "lstMaster");
             persons->SetTab("Evans");
             persons->SetSelKey(m_evans->MasterId());
         },
         [&](QWidget &list) { click(&list, "cmdAdd"); },
         "cmdClose"},
        {"Allocate Pins", "cmdTPin", "BEFORE UPDATE ON main.Player", [](QWidget &) {},
         [&](QWidget &pins) {
             click(&pins, "optName");
             click(&pins, "cmdApply");
         },
         "cmdClose"},
        {"the entrant's details", "cmdUpdate", "BEFORE UPDATE ON main.Player", [](QWidget &) {},
         [&](QWidget &details) {
             typeInto(details, "txtSurname", "Zimmer");
             typeInto(details, "txtGrade", "199");
             click(&details, "cmdOk");
         },
         "cmdCancel"},
        {"the tournament's details", "cmdTUpdate", "BEFORE UPDATE ON main.Garvick", [](QWidget &) {},
         [&](QWidget &details) {
             typeInto(details, "txtTitle", "Winter Congress");
             typeInto(details, "txtRounds", "9");
             click(&details, "cmdOk");
         },
         "cmdCancel"},
    };
    for (const auto &c : cases) {
        shown.clear();
        find<cntlDataList>(view(), "lstPlayer")->SetSelName("Brown");
        onNextModal([&](QWidget &window) {
            c.prepare(window);
            refused(window, c.write, [&] { c.step(window); }, c.close);
        });
        click(view(), c.opener);
        expectShownAndTakenBack(c.what);
    }
}

// The register view's Update saves the register person through its dialog:
// refused, the current person keeps what it had and the dialog stays.
TEST_F(FailedSaveTest, RegisterPersonsDetailsShowTheErrorAndKeepThePerson)
{
    QApplication::setActiveWindow(main.get());
    QTest::keyClick(main.get(), Qt::Key_M, Qt::ControlModifier);
    frmMaster *registerView = frmMaster::Instance();
    ASSERT_TRUE(registerView);
    registerView->List()->SetTab("Evans");
    registerView->List()->SetSelKey(m_evans->MasterId());
    ASSERT_EQ(m_control.Master()->Surname(), "Evans");
    onNextModal([&](QWidget &details) {
        refused(details, "BEFORE UPDATE ON main.Master", [&] {
            auto *surname = find<QLineEdit>(&details, "txtSurname");
            surname->setFocus();
            replaceText(surname, "Ellis");
            click(&details, "cmdOk");
        }, "cmdCancel");
    });
    click(registerView, "cmdUpdate");
    expectShownAndTakenBack("Update");
}
