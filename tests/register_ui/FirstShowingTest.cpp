#include "RunningMain.h"

#include "data/Globals.h"
#include "data/cControl.h"
#include "records/cMaster.h"
#include "register_ui/cntlMasterDetails.h"
#include "register_ui/cntlMasterList.h"
#include "register_ui/frmMaster.h"
#include "ui/WindowServices.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <memory>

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

// The view's panel shows labels and makes its edit fields only when it
// first edits. Made then, they show the player the panel displayed and
// take Tab in the order of a panel made whole, between the window's
// controls before and after the panel.
TEST_F(FirstShowingTest, EditFieldsMadeOnFirstEditShowThePlayerInTheUsualTabOrder)
{
    db().exec("UPDATE Master SET Club = 'Bristol', GLett = 'A', Grade = 150 WHERE MasterId = 3");
    click(view, "tabChar_2");   // "B"
    auto *grid = find<QTableView>(view, "lstData");
    ASSERT_EQ(rows(grid, 1), QStringList({"Baker, Al", "Brown, Cy"}));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                      grid->visualRect(grid->model()->index(0, 1)).center());
    ASSERT_EQ(gControl->Master()->MasterId(), "3");
    EXPECT_EQ(find<QLabel>(view, "lblSurname")->text(), "Baker");
    EXPECT_EQ(find<QLabel>(view, "lblGrade")->text(), "150A");
    EXPECT_EQ(view->Details()->findChild<QLineEdit *>(QStringLiteral("txtSurname")), nullptr);
    struct Walked {
        QStringList order;
        QStringList texts;
    };
    auto editIn = [&](cntlMasterDetails::Editing editing) {
        QDialog host(&main());
        auto *before = new QPushButton(QStringLiteral("Before"), &host);
        before->setObjectName(QStringLiteral("before"));
        auto *panel = new cntlMasterDetails(&host, editing);
        auto *after = new QPushButton(QStringLiteral("After"), &host);
        after->setObjectName(QStringLiteral("after"));
        auto *layout = new QVBoxLayout(&host);
        for (QWidget *w : {static_cast<QWidget *>(before), static_cast<QWidget *>(panel), static_cast<QWidget *>(after)})
            layout->addWidget(w);
        panel->SetMaster(gControl->Master());
        panel->Display();
        panel->SetDisplayMode(2);
        host.show();
        QApplication::setActiveWindow(&host);
        before->setFocus(Qt::TabFocusReason);
        Walked walked;
        for (int i = 0; i < 40 && walked.order.value(walked.order.size() - 1) != "after"; ++i) {
            press(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *w = QApplication::focusWidget();
            if (w && w->objectName().isEmpty() && w->parentWidget())
                w = w->parentWidget();   // an editable list's line
            walked.order << (w ? w->objectName() : QString());
        }
        for (const char *name : {"txtSurname", "txtForename", "cmbClub", "txtGrade", "cmbGLett"}) {
            QWidget *field = find<QWidget>(panel, name);
            auto *list = qobject_cast<QComboBox *>(field);
            walked.texts << (list ? list->currentText() : qobject_cast<QLineEdit *>(field)->text());
        }
        return walked;
    };
    const Walked whole = editIn(cntlMasterDetails::Editing::AtOnce);
    const Walked late = editIn(cntlMasterDetails::Editing::WhenNeeded);
    EXPECT_EQ(whole.texts, QStringList({"Baker", "Al", "Bristol", "150", "A"}));
    EXPECT_EQ(late.texts, whole.texts);
    ASSERT_EQ(whole.order.value(0), "txtCode");
    ASSERT_EQ(whole.order.constLast(), "after");
    EXPECT_EQ(late.order, whole.order);
}


// The view's list is filled just after the window's first drawing. A key
// pressed as the window shows does what the same key does once the list is
// filled: the list keeps the focus, a letter goes to its type-ahead, and
// Enter goes to the view's default button, Update (with no player yet
// current, nothing).
TEST_F(FirstShowingTest, KeysAtTheFirstDrawingDoWhatTheyDoOnceTheListIsFilled)
{
    InstallWindowServices();
    struct Keys {
        QString focus, enterOpened, typeAhead;
    };
    // Keys go where the focus is, as a user's keys do.
    auto focus = [&]() -> QWidget * {
        QWidget *focused = QApplication::focusWidget();
        return focused ? focused : &main();
    };
    auto pressKeys = [&] {
        Keys keys;
        keys.focus = describe(QApplication::focusWidget());
        // A window Enter opens is closed again as soon as it is up.
        auto opened = std::make_shared<QString>();
        QTimer::singleShot(0, qApp, [opened] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                *opened = dialog->objectName();
                dialog->reject();
            }
        });
        QTest::keyClick(focus(), Qt::Key_Return);
        keys.enterOpened = *opened;
        QTest::keyClick(focus(), Qt::Key_B);
        keys.typeAhead = find<QLabel>(view, "lblQStr")->text();
        QTest::keyClick(focus(), Qt::Key_Escape);   // the type-ahead goes
        return keys;
    };

    const Keys first = pressKeys();
    QTest::qWait(10);
    view->List();   // filled by now, or here
    const Keys settled = pressKeys();
    RemoveWindowServices();

    EXPECT_EQ(settled.focus, "QTableView 'lstData'");
    EXPECT_EQ(settled.enterOpened, "");
    EXPECT_EQ(settled.typeAhead, "b");
    EXPECT_EQ(first.focus, settled.focus);
    EXPECT_EQ(first.enterOpened, settled.enterOpened);
    EXPECT_EQ(first.typeAhead, settled.typeAhead);
}
