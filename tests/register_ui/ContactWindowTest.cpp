/*
 * Drives frmContact and its cntlContactDetails panel inside the running program. The fixture
 * builds and shows the window and attaches a status bar holding a help label to the panel; helpers
 * find fields by name and type into them as a user would. The tests check the window's layout and
 * its inactive buttons, which display modes show the edit frame or the label frame, and that the
 * panel validates, tidies and stores a contact through cContact, or deletes it.
 */
#include "RunningMain.h"

#include "records/cContact.h"
#include "register_ui/cntlContactDetails.h"
#include "register_ui/cntlMasterList.h"
#include "register_ui/cntlMasterrHistory.h"
#include "register_ui/frmContact.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>

using namespace WindowTest;

// The contacts window in the running program. No command opens it, so the
// test makes it as the program would.
class ContactWindowTest : public RunningMain
{
protected:
    void SetUp() override
    {
        RunningMain::SetUp();
        window = std::make_unique<frmContact>();
        window->show();
        // Made the active window so that focus changes and key presses reach its widgets.
        QApplication::setActiveWindow(window.get());
        panel = window->Details();
        // The help label fills the status bar; the panel writes each field's help there when that
        // field takes the focus.
        bar.addWidget(&help, 1);
        panel->SetStatusBar(&bar);
    }
    void TearDown() override
    {
        // The window is destroyed before the running program is torn down.
        window.reset();
        RunningMain::TearDown();
    }

    bool showsEditFrame() const { return find<QWidget>(panel, "frmText")->isVisible(); }
    bool showsLabelFrame() const { return find<QWidget>(panel, "frmLabel")->isVisible(); }
    QLineEdit *box(const char *name) const { return find<QLineEdit>(panel, name); }
    QString label(const char *name) const { return find<QLabel>(panel, name)->text(); }
    // Into the field and out of it with Tab, as a user types an entry.
    void enter(const char *name, const QString &text)
    {
        box(name)->setFocus();
        replaceText(box(name), text);
        // Tab moves the focus out of the field, which runs its leaving rules, such as
        // capitalisation.
        press(box(name), Qt::Key_Tab);
    }
    qint64 contacts() { return db().scalar("SELECT Count(*) FROM Contact").toLongLong(); }

    std::unique_ptr<frmContact> window;
    cntlContactDetails *panel = nullptr;
    QStatusBar bar;
    QLabel help;
};

TEST_F(ContactWindowTest, WindowHasTheRegisterLayoutAndDoesNothingOfItsOwn)
{
    // Nothing is selected in the list at first.
    EXPECT_EQ(find<cntlMasterList>(window.get(), "lstContact")->SelKey(), "");
    auto *tabs = find<QTabWidget>(window.get(), "tbContact");
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_TRUE(tabs->widget(0)->isAncestorOf(panel));
    EXPECT_TRUE(tabs->widget(1)->isAncestorOf(find<cntlMasterrHistory>(window.get(), "cntlPlayerHist")));
    // The member-id box and the View button exist but stay hidden.
    EXPECT_FALSE(find<QLineEdit>(window.get(), "txtMbrId")->isVisible());
    EXPECT_FALSE(window->cmdView->isVisible());
    EXPECT_EQ(panel->DisplayMode(), 0);
    EXPECT_TRUE(showsLabelFrame());
    EXPECT_FALSE(showsEditFrame());

    // Its buttons have no action: no message, no window, nothing stored.
    for (const char *name : {"cmdNew", "cmdUpdate", "cmdDelete", "cmdMatch"}) {
        SCOPED_TRACE(name);
        click(window.get(), name);
        EXPECT_TRUE(m_prompt->asked().isEmpty());
        // No button opened a modal window.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    EXPECT_EQ(contacts(), 0);
}

TEST_F(ContactWindowTest, ModesChooseTheFrameAndThreeAndFourKeepIt)
{
    struct Case { int mode; bool edit; };
    // The cases run in sequence, because modes 3 and 4 keep whichever frame the previous mode
    // left: after 1 they show the edit frame, after 0 the labels. Mode 2 shows the edit frame;
    // modes 5 and 7 show the labels.
    const Case cases[] = {{1, true}, {3, true}, {4, true}, {0, false}, {4, false}, {3, false},
                          {2, true}, {5, false}, {7, false}};
    for (const Case &k : cases) {
        panel->SetDisplayMode(k.mode);
        EXPECT_EQ(showsEditFrame(), k.edit) << "mode " << k.mode;
        EXPECT_EQ(showsLabelFrame(), !k.edit) << "mode " << k.mode;
    }
}

TEST_F(ContactWindowTest, NewContactIsTypedCheckedAndStored)
{
    // Mode 1 with a blank contact is a new entry.
    panel->SetDisplayMode(1);
    panel->SetContact(std::make_shared<cContact>());
    panel->Display();

    // A surname of blanks is no surname.
    box("txtSurname")->setText("   ");
    // Valid() rejects a surname of blanks, reports it through the prompt double and puts the focus
    // back on the surname field.
    EXPECT_FALSE(panel->Valid());
    EXPECT_EQ(m_prompt->lastMessage(), "Surname must be entered");
    EXPECT_EQ(QApplication::focusWidget(), box("txtSurname"));

    // Each field shows its help and takes the leaving rules.
    box("txtForename")->setFocus();
    EXPECT_EQ(help.text(), "Enter the player's forename");
    // Leaving the field trims it and capitalises each word, so "  anne marie " becomes "Anne
    // Marie".
    enter("txtForename", "  anne marie ");
    EXPECT_EQ(box("txtForename")->text(), "Anne Marie");
    enter("txtSurname", "smith");
    EXPECT_EQ(box("txtSurname")->text(), "Smith");
    enter("txtAddress1", "1 High St");
    enter("txtAddress4", "Wessex");
    // Postcodes are upper-cased when the field is left.
    enter("txtPostcode", "ba1 2cd");
    EXPECT_EQ(box("txtPostcode")->text(), "BA1 2CD");
    box("txtMobile")->setFocus();
    EXPECT_EQ(help.text(), "Enter the player's telephone number");
    enter("txtMobile", "07700 900000");   // shown, kept nowhere
    enter("txtPhone", "01234 567890");
    // Confirmed without leaving the field: the rule still holds on saving.
    box("txtEmail")->setFocus();
    replaceText(box("txtEmail"), "anne@example.org");

    ASSERT_TRUE(panel->Valid());
    // Update on a new contact creates it, and the new id comes back on the panel's contact.
    panel->Update();
    ASSERT_EQ(panel->Contact()->ContactId(), "1");
    cContact stored;
    stored.Load("1");
    // Reloading shows what was stored: the mobile number appears in no stored field, and the
    // address joins only the lines that were filled.
    EXPECT_EQ(stored.FullName(), "Anne Marie Smith");
    EXPECT_EQ(stored.DisplayAddress(), "1 High St, Wessex, BA1 2CD");
    EXPECT_EQ(stored.Phone(), "01234 567890");
    EXPECT_EQ(stored.eMail(), "anne@example.org");
}

TEST_F(ContactWindowTest, ViewUpdateAndDeleteWorkOnTheRecordGiven)
{
    // The contact is created directly, not through the panel.
    auto contact = std::make_shared<cContact>();
    contact->SetSurname("Jones");
    contact->SetForename("Ann");
    contact->SetPostcode("AB1 2CD");
    contact->SetSchool("Kept");   // not the panel's to touch
    contact->Create();

    panel->SetContact(contact);
    panel->SetDisplayMode(0);
    panel->Display();
    // In mode 0 the values are shown in labels.
    EXPECT_EQ(label("lblContactId"), "1");
    EXPECT_EQ(label("lblSurname"), "Jones");
    EXPECT_EQ(label("lblPostcode"), "AB1 2CD");
    // An emptied surname box would fail validation in an edit mode.
    box("txtSurname")->clear();
    EXPECT_TRUE(panel->Valid());   // nothing is edited in view mode

    // Mode 2 edits the existing record, and its id is shown in a label that carries a text-box
    // name.
    panel->SetDisplayMode(2);
    panel->Display();
    EXPECT_EQ(find<QLabel>(panel, "txtContactId")->text(), "1");
    // "van jones" is expected to be stored as "Van Jones".
    enter("txtSurname", "van jones");
    ASSERT_TRUE(panel->Valid());
    panel->Update();
    cContact stored;
    stored.Load("1");
    EXPECT_EQ(stored.Surname(), "Van Jones");
    // Update writes only the panel's own fields, so School, set outside the panel, survives.
    EXPECT_EQ(stored.School(), "Kept");

    // In mode 5, Valid passes and Update removes the row and clears the panel's contact to null.
    panel->SetDisplayMode(5);
    EXPECT_TRUE(panel->Valid());
    panel->Update();
    EXPECT_EQ(panel->Contact(), nullptr);
    EXPECT_EQ(contacts(), 0);
}
