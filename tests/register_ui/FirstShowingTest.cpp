#include "RunningMain.h"

#include "data/Globals.h"
#include "data/cControl.h"
#include "records/cMaster.h"
#include "register_ui/cntlMasterList.h"
#include "register_ui/frmMaster.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace WindowTest;

// The register view and the club picker are made at start-up but filled on
// first showing or use: what the user sees and does first must be as if they
// had been filled at once. The program is started (again) on a database that
// already holds players and clubs.
class FirstShowingTest : public RunningMain
{
protected:
    void SetUp() override
    {
        RunningMain::SetUp();
        db().exec("INSERT INTO Master (MasterId, Surname, Forename) VALUES (1, 'Adams', 'Jo'), (2, 'Brown', 'Cy'),"
                  " (3, 'Baker', 'Al')");
        db().exec("INSERT INTO Club (Code, Club, County, \"Union\") VALUES ('ABBY', 'Abbeyfield', 'NORF', 'EAST'),"
                  " ('BRIS', 'Bristol Cabot', 'AVON', 'WEST')");
        mMain::EndRun();
        ASSERT_TRUE(mMain::Main());
        view = frmMaster::Instance();
        ASSERT_TRUE(view);
        QApplication::setActiveWindow(&main());
    }
    static QStringList rows(QTableView *grid, int column)
    {
        QStringList shown;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            shown << grid->model()->index(row, column).data().toString();
        return shown;
    }

    frmMaster *view = nullptr;
};

// A letter chosen and a player picked before the view's own first fill has
// run: that fill, once the window is drawn, leaves them as they are.
TEST_F(FirstShowingTest, WhatTheUserChoseBeforeTheFirstDrawingStays)
{
    click(view, "tabChar_2");   // "B"
    auto *grid = find<QTableView>(view, "lstData");
    ASSERT_EQ(rows(grid, 1), QStringList({"Baker, Al", "Brown, Cy"}));
    const QRect brown = grid->visualRect(grid->model()->index(1, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, brown.center());
    ASSERT_EQ(gControl->Master()->MasterId(), "2");

    for (int i = 0; i < 5; ++i)
        QTest::qWait(10);

    EXPECT_EQ(view->List()->SelectedTab(), 2);
    EXPECT_EQ(rows(grid, 1), QStringList({"Baker, Al", "Brown, Cy"}));
    EXPECT_EQ(view->List()->SelKey(), "2");
    EXPECT_EQ(gControl->Master()->MasterId(), "2");
    EXPECT_EQ(find<QLabel>(view, "lblSurname")->text(), "Brown");
    EXPECT_TRUE(view->cmdUpdate->isEnabled());
}

// The first thing done: a new player's grade club from the picker loaded
// hidden at start-up, which lists the stored clubs on this first showing.
TEST_F(FirstShowingTest, ClubPickerOpenedFirstListsTheClubs)
{
    QStringList listed;
    onNextModal([&](QWidget &dialog) {
        onNextModal([&](QWidget &picker) {
            listed = rows(find<QTableView>(&picker, "lstData"), 0);
            click(&picker, "cmdCancel");
        });
        click(&dialog, "cmdGradeClub");
        click(&dialog, "cmdCancel");
    });
    click(view, "cmdNew");
    EXPECT_EQ(listed, QStringList({"ABBY", "BRIS"}));
}
