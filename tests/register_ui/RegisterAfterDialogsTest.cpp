#include "RunningMain.h"
#include "StoredRows.h"

#include "data/cControl.h"
#include "records/cMaster.h"
#include "register_ui/cntlMasterList.h"
#include "register_ui/frmBCFMaster.h"
#include "register_ui/frmMaster.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace WindowTest;

// What the register view shows once a dialog over it has closed, and the
// batch match's dialog: a register with a grading list to match against.
class RegisterAfterDialogsTest : public RunningMain
{
protected:
    void SetUp() override
    {
        RunningMain::SetUp();
        gControl->SetAgeDate("01/09/2024");
        gControl->SetMaxDisplayAge("20");
        db().exec("INSERT INTO BCFMast (Ref, Name, Grade, Cat, RGrade, RCat) VALUES "
                  "('100001A', 'Smith, John', 150, 'A', 140, 'B'), ('200001D', 'Young, Amy', 170, 'A', 160, 'A')");
        view = frmMaster::Instance();
        ASSERT_TRUE(view);
        mMain::RefreshMasterButtons();
        QApplication::setActiveWindow(&main());
    }
    void addPlayer(int id, const char *surname, const char *forename, const char *code, int grade)
    {
        db().exec("INSERT INTO Master (MasterId, Surname, Forename, Code, Grade, GLett) VALUES (?, ?, ?, ?, ?, 'E')",
                  {id, surname, forename, *code ? QVariant(code) : QVariant(), grade});
    }
    QTableView *grid(QWidget *root, const char *list) { return find<QTableView>(find<QWidget>(root, list), "lstData"); }
    // The register list's rows as "name|code".
    QStringList listed()
    {
        QTableView *g = grid(view, "lstMaster");
        QStringList rows;
        for (int r = 0; r < g->model()->rowCount(); ++r)
            rows << g->model()->index(r, 1).data().toString() + '|' + g->model()->index(r, 2).data().toString();
        return rows;
    }
    QString shown(const char *label) { return find<QLabel>(find<QWidget>(view, "cntlMasterDetails"), label)->text(); }
    QString currentId() { return gControl->Master() ? gControl->Master()->MasterId() : QString(); }

    frmMaster *view = nullptr;
};

// "Match..." saves at once: after Cancel the view shows the match as saved,
// and nothing else typed into the dialog was saved with it.
TEST_F(RegisterAfterDialogsTest, MatchInsideUpdateThenCancelShowsTheMatch)
{
    addPlayer(1, "Smith", "John", "", 90);
    db().exec("UPDATE Master SET DOB = '2000-01-01', Age = 24");
    click(view, "tabChar_19");   // "S"
    ASSERT_EQ(currentId(), "1");
    onNextModal([this](QWidget &dialog) {
        QApplication::setActiveWindow(&dialog);
        auto *dob = find<QLineEdit>(&dialog, "txtDOB");
        dob->setFocus();
        replaceText(dob, "02/02/2012");
        press(dob, Qt::Key_Tab);
        EXPECT_EQ(find<QLabel>(&dialog, "txtAge")->text(), "12");
        onNextModal([this](QWidget &form) {
            QTableView *g = grid(&form, "lstBCF");
            g->setCurrentIndex(g->model()->index(0, 1));
            click(&form, "cmdMatch");
        });
        click(&dialog, "cmdSelect");
        EXPECT_EQ(find<QLineEdit>(&dialog, "txtCode")->text(), "100001A");
        click(&dialog, "cmdCancel");
    });
    click(view, "cmdUpdate");

    EXPECT_EQ(rowsOf(db(), "SELECT Code, Grade, GLett, DOB, Age FROM Master"),
              std::vector<std::string>{"100001A|150|A|2000-01-01|24"});
    EXPECT_EQ(listed(), QStringList{"Smith, John|100001A"});
    EXPECT_EQ(view->List()->SelKey(), "1");
    EXPECT_EQ(shown("lblCode"), "100001A");
    EXPECT_EQ(shown("lblGrade"), "150A");
}

// A saved player is the list's selected row, on the tab of its letter,
// whatever the list showed before; Update and Delete then act on it.
TEST_F(RegisterAfterDialogsTest, ASavedNewPlayerIsListedAndSelected)
{
    addPlayer(1, "Baker", "Al", "", 0);
    const struct {
        const char *tabBefore;   // nullptr: the "?" tab with an empty search, no row
        const char *surname;
        const char *letterTab;   // nullptr: a name that begins with no letter of the tabs
    } cases[] = {{nullptr, "smith", "tabChar_19"}, {"tabChar_2", "young", "tabChar_25"}, {"tabChar_2", "élan", nullptr}};
    for (const auto &c : cases) {
        const QString surname = QString::fromUtf8(c.surname);
        SCOPED_TRACE(c.surname);
        if (c.tabBefore)
            click(view, c.tabBefore);
        else
            click(view, "tabChar_0");
        onNextModal([&](QWidget &dialog) {
            QApplication::setActiveWindow(&dialog);
            auto *box = find<QLineEdit>(&dialog, "txtSurname");
            box->setFocus();
            replaceText(box, surname);
            press(box, Qt::Key_Tab);
            click(&dialog, "cmdOk");
        });
        click(view, "cmdNew");
        const QString id = db().scalar("SELECT max(MasterId) FROM Master").toString();
        if (c.letterTab) {
            EXPECT_TRUE(find<QAbstractButton>(view, c.letterTab)->isChecked());
        }
        EXPECT_EQ(view->List()->SelKey(), id);
        EXPECT_EQ(currentId(), id);
        EXPECT_TRUE(view->cmdUpdate->isEnabled());

        QString offered;
        onNextModal([&](QWidget &dialog) {
            offered = find<QLineEdit>(&dialog, "txtSurname")->text();
            click(&dialog, "cmdCancel");
        });
        click(view, "cmdUpdate");
        EXPECT_EQ(offered.toLower(), surname);
        onNextModal([](QWidget &dialog) { click(&dialog, "cmdOk"); });
        click(view, "cmdDelete");
        EXPECT_TRUE(db().scalar("SELECT Surname FROM Master WHERE MasterId = ?", {id}).isNull());
    }
}

// The batch's dialog has no cancel button: Esc leaves it waiting for the
// user, and the players after it are still refreshed from the list.
TEST_F(RegisterAfterDialogsTest, EscInTheBatchMatchDoesNotEndIt)
{
    addPlayer(1, "Adams", "Al", "", 0);
    addPlayer(2, "Young", "Amy", "200001D", 100);
    bool stillAsking = false;
    onNextModal([&](QWidget &form) {
        QApplication::setActiveWindow(&form);
        QTableView *g = grid(&form, "lstBCF");
        g->setFocus();
        press(g, Qt::Key_Escape);
        press(&form, Qt::Key_Escape);
        stillAsking = form.isVisible();
        if (stillAsking)
            click(&form, "cmdNoMatch");
    });
    choose("mnuTBCFMaster");
    EXPECT_TRUE(stillAsking);
    EXPECT_EQ(rowsOf(db(), "SELECT Surname, Code, Grade FROM Master ORDER BY MasterId"),
              (std::vector<std::string>{"Adams|NULL|0", "Young|200001D|170"}));
}
