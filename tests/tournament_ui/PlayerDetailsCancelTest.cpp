#include "EntrantsFixture.h"

#include "StoredRows.h"
#include "tournament_ui/frmTournament.h"
#include "ui/cntlDataList.h"

#include <QAction>
#include <QLineEdit>
#include <QTableView>

using namespace WindowTest;

namespace {

class PlayerDetailsCancelTest : public EntrantsThroughMainWindowTest
{
protected:
    frmTournament *view() { return main->TournamentWindow(); }

    // A stored tournament with one entrant, opened through the open dialog.
    void openWithEntrant()
    {
        openTournament("Autumn Congress");
        entrant("Adams", "Ann", "150");
        db().exec("UPDATE Player SET DOB = '2010-03-05', Age = 14");
        reopen();
    }
    // The stored tournament opened afresh, its view on Adams.
    void reopen()
    {
        m_control.SetTournament(nullptr);
        onNextModal([](QWidget &d) {
            find<cntlDataList>(&d, "lstGarvick")->SetSelName("Autumn Congress");
            click(&d, "cmdOk");
        });
        main->ToolbarButton("OpenTournament")->trigger();
        ASSERT_NE(view(), nullptr);
        find<cntlDataList>(view(), "lstPlayer")->SetSelName("Adams");
        ASSERT_TRUE(m_control.Tournament()->SelPlayer());
    }
};

// A grading-list match is saved the moment it is made, in the dialog over
// the view: the view shows it once the dialog closes, by Cancel too.
class MatchThenCancelTest : public PlayerDetailsCancelTest
{
protected:
    void SetUp() override
    {
        PlayerDetailsCancelTest::SetUp();
        db().exec("INSERT INTO BCFMast (Ref, Name, Grade, Cat, RGrade, RCat) VALUES "
                  "('100001A', 'Adams, Ann', 175, 'A', 160, 'B'), ('100002B', 'Baker, Bea', 182, 'B', 170, 'C')");
    }
    // Two entrants, each linked to its register person, neither yet matched.
    void openWithLinkedEntrants()
    {
        openTournament("Autumn Congress");
        for (const auto &[surname, forename, grade] :
             {std::tuple{"Adams", "Ann", "150"}, {"Baker", "Bea", "160"}}) {
            const auto master = person(surname, forename);
            const auto p = entrant(surname, forename, grade);
            db().exec("UPDATE Player SET MasterId = ? WHERE PId = ?", {master->MasterId(), p->PlayerId()});
        }
        reopen();
    }
    // In a details dialog: "Select..." (or "Match...") takes the grading
    // list's first row, then Cancel.
    static void matchThenCancel(QWidget &details)
    {
        QApplication::setActiveWindow(&details);
        onNextModal([](QWidget &form) {
            auto *g = find<QTableView>(find<QWidget>(&form, "lstBCF"), "lstData");
            g->setCurrentIndex(g->model()->index(0, 1));
            click(&form, "cmdMatch");
        });
        click(&details, "cmdSelect");
        click(&details, "cmdCancel");
    }
    // The player list window, opened from the view, does the action and
    // is closed.
    void inPlayerList(const std::function<void(QWidget &)> &action)
    {
        onNextModal([&](QWidget &list) {
            QApplication::setActiveWindow(&list);
            action(list);
            click(&list, "cmdClose");
        });
        click(view(), "cmdAdd");
    }
    // A list's row for a surname: its name column and the one after it (the
    // register's code, the entrants' grade).
    static QString row(QWidget *list, const QString &surname, int nameColumn)
    {
        const QAbstractItemModel *m = find<QTableView>(list, "lstData")->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, nameColumn).data().toString().startsWith(surname))
                return m->index(r, nameColumn).data().toString() + '|'
                    + m->index(r, nameColumn + 1).data().toString().trimmed();
        return "(not listed)";
    }
};

}

// Whatever was typed into the dialog, Cancel leaves the entrant as stored,
// so a later save of the entrant (Withdraw) keeps its old details. A date
// typed in another form reads dd/mm/yyyy as soon as it is left.
TEST_F(PlayerDetailsCancelTest, CancelledEditsAreNotSavedByALaterWithdraw)
{
    openWithEntrant();
    QString dateShown;
    onNextModal([&](QWidget &d) {
        QApplication::setActiveWindow(&d);
        for (const auto &[field, text] : {std::pair{"txtDOB", "14-12-1990"}, {"txtSurname", "Baker"},
                                          {"txtForename", "Bea"}, {"txtGrade", "99"}, {"txtELO", "1800"}}) {
            auto *edit = find<QLineEdit>(&d, field);
            edit->setFocus();
            replaceText(edit, text);
            press(edit, Qt::Key_Tab);
        }
        dateShown = find<QLineEdit>(&d, "txtDOB")->text();
        click(&d, "cmdCancel");
    });
    click(view(), "cmdUpdate");
    EXPECT_EQ(dateShown, "14/12/1990");

    const std::shared_ptr<cPlayer> p = m_control.Tournament()->SelPlayer();
    EXPECT_EQ(p->DOB(), "05/03/2010");
    EXPECT_EQ(p->Surname(), "Adams");
    click(view(), "cmdWithdraw");
    EXPECT_EQ(rowsOf(db(), "SELECT Surname, Forename, DOB, Age, Grade, ELO, Withdrawn FROM Player"),
              std::vector<std::string>{"Adams|Ann|2010-03-05|14|150|NULL|1"});
}

// "Select..." in Player Details, then Cancel: the entrant's new grade shows
// in the list behind, from the tournament view and from the player list.
TEST_F(MatchThenCancelTest, SelectInPlayerDetailsThenCancelShowsTheNewGrade)
{
    openWithLinkedEntrants();
    auto *viewList = find<cntlDataList>(view(), "lstPlayer");

    onNextModal(matchThenCancel);
    click(view(), "cmdUpdate");
    EXPECT_EQ(row(viewList, "Adams", 2), "Adams, Ann|175A");

    viewList->SetSelName("Baker");
    QString shown;
    inPlayerList([&](QWidget &list) {
        onNextModal(matchThenCancel);
        click(&list, "cmdPlayerUpdate");
        shown = row(find<QWidget>(&list, "lstPlayer"), "Baker", 2);
    });
    EXPECT_EQ(shown, "Baker, Bea|182B");
    EXPECT_EQ(rowsOf(db(), "SELECT Surname, Code, Grade FROM Player ORDER BY Surname"),
              (std::vector<std::string>{"Adams|100001A|175", "Baker|100002B|182"}));
}

// The player list's register Update: "Match..." then Cancel shows the code.
TEST_F(MatchThenCancelTest, MatchInThePlayerListsRegisterUpdateThenCancelShowsTheCode)
{
    openWithLinkedEntrants();
    QString shown;
    inPlayerList([&](QWidget &list) {
        click(&list, "tabChar_1");   // "A"
        onNextModal(matchThenCancel);
        click(&list, "cmdMasterUpdate");
        shown = row(find<QWidget>(&list, "lstMaster"), "Adams", 1);
    });
    EXPECT_EQ(shown, "Adams, Ann|100001A");
}
