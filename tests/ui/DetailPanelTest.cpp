/*
 * These tests drive cntlDetailPanel through a small EntryPanel subclass, either alone or inside a
 * Host dialog built like the details dialogs. They check that the display mode chooses between the
 * label frame and the edit frame, and that focus puts each field's help in the status bar. They
 * also check that a failing validator holds the focus against Tab and OK but not against
 * let-through Cancel or Esc, that Return reaches the default OK, and that a name field capitalises
 * its words on exit. Host's OK calls Valid, then Update, then accept, so a refused entry never
 * reaches the Entry.
 */
#include "WindowTest.h"

#include "platform/Basic.h"
#include "ui/cntlDetailPanel.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

using namespace WindowTest;

namespace {

// The record the panel shows in Display and writes back in Update; the date is kept as typed,
// never as a parsed value.
struct Entry {
    QString name;
    QString date;
};

// The smallest panel: a name, a date that must read as a date, a note
// without help. It shows edit fields in copy mode too, as some panels do.
class EntryPanel : public cntlDetailPanel
{
public:
    // Must be set before Display or Update, since both dereference it without a check.
    Entry *entry = nullptr;

    explicit EntryPanel(QWidget *parent = nullptr)
        : cntlDetailPanel(parent)
    {
        // The label frame holds only the read-only name; the edits go in the text frame, which the
        // mode test later finds as "frmText".
        lblName = new QLabel(LabelFrame());
        lblName->setObjectName("lblName");
        (new QVBoxLayout(LabelFrame()))->addWidget(lblName);
        auto *edits = new QVBoxLayout(TextFrame());
        // Creating the edits in the order name, date, note also sets Qt's default tab order, which
        // the focus tests rely on when Tab moves name to date to note.
        for (QLineEdit **e : {&txtName, &txtDate, &txtNote}) {
            *e = new QLineEdit(TextFrame());
            edits->addWidget(*e);
        }
        txtName->setObjectName("txtName");
        txtDate->setObjectName("txtDate");
        txtNote->setObjectName("txtNote");
        AddNameField(txtName, "Enter the name");
        // An empty date passes, so the field can be emptied and left; "31/02/x" and "not a date"
        // fail ParseDate and are held with this message.
        AddField(txtDate, "Enter the date", [this] { return txtDate->text().isEmpty() || Basic::ParseDate(txtDate->text()).isValid(); },
                 "Date must be entered in DD/MM/YYYY format");
        // A null help string makes focus on this field blank the help panel.
        AddField(txtNote, QString());
    }

    void Display() override
    {
        // The name goes to both the label and the edit, so whichever frame the mode shows carries
        // it.
        lblName->setText(entry->name);
        txtName->setText(entry->name);
        txtDate->setText(entry->date);
    }
    // Host's OK calls this before Update; CheckFields runs the validators registered by AddField.
    bool Valid() override { return CheckFields(); }
    // The note is never stored: only name and date go back to the entry.
    void Update() override
    {
        entry->name = txtName->text();
        entry->date = txtDate->text();
    }

    QLabel *lblName;
    QLineEdit *txtName;
    QLineEdit *txtDate;
    QLineEdit *txtNote;

protected:
    // Mode 3 is forced onto the edit frame, so the mode test expects its labels hidden; every
    // other mode keeps the base choice.
    Frame FrameForMode(int mode) const override
    {
        return mode == 3 ? Frame::Text : cntlDetailPanel::FrameForMode(mode);
    }
};

// A host as the details dialogs are built: the panel, OK (default), Cancel
// (Esc, let through) and a status bar whose first panel takes the help.
class Host : public QDialog
{
public:
    EntryPanel *panel;
    QStatusBar *bar;
    QLabel *helpPanel;
    // Counts only the OK presses that passed validation; the tests expect 0 after any refusal or
    // cancel.
    int saved = 0;

    explicit Host(Entry &entry, int mode)
    {
        panel = new EntryPanel(this);
        auto *ok = new QPushButton("OK", this);
        ok->setObjectName("cmdOk");
        // As the default button, OK is what Return in an edit triggers, which is how the Enter
        // test saves.
        ok->setDefault(true);
        auto *cancel = new QPushButton("Cancel", this);
        cancel->setObjectName("cmdCancel");
        // Without this, a held bad date would keep Cancel from closing the dialog; the tab test
        // expects Cancel and Esc to close.
        cntlDetailPanel::LetThrough(cancel);
        bar = new QStatusBar(this);
        // The panel's help text is expected in this label rather than as the bar's message.
        helpPanel = new QLabel(bar);
        bar->addWidget(helpPanel);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(panel);
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(ok);
        buttons->addWidget(cancel);
        layout->addLayout(buttons);
        layout->addWidget(bar);
        connect(ok, &QPushButton::clicked, this, [this] {
            // Valid comes first so a refused field leaves the entry untouched and saved unchanged.
            if (!panel->Valid())
                return;
            panel->Update();
            ++saved;
            accept();
        });
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        // The mode, bar and entry are all set before Display, which reads entry.
        panel->SetDisplayMode(mode);
        panel->SetStatusBar(bar);
        panel->entry = &entry;
        panel->Display();
    }
};

}

TEST(DetailPanelTest, TheModeChoosesTheFrameAndOddModesLeaveItAlone)
{
    EntryPanel panel;
    panel.show();
    auto *labels = find(&panel, "frmLabel");
    auto *edits = find(&panel, "frmText");
    // A fresh panel starts in mode 0 with the labels shown.
    EXPECT_EQ(panel.DisplayMode(), 0);
    EXPECT_TRUE(labels->isVisible());

    struct Case { int mode; bool labelsShown; };
    // 4 and 6 follow 1 and 5 without changing what shows.
    const Case cases[] = {{1, false}, {4, false}, {0, true}, {5, true}, {6, true}, {2, false}, {3, false}};
    for (const Case &c : cases) {
        panel.SetDisplayMode(c.mode);
        EXPECT_EQ(panel.DisplayMode(), c.mode);
        EXPECT_EQ(labels->isVisible(), c.labelsShown) << c.mode;
        // Visibility and enabled state must move together, and both frames must fill the whole
        // panel in every mode.
        EXPECT_EQ(labels->isEnabled(), c.labelsShown) << c.mode;
        EXPECT_EQ(edits->isVisible(), !c.labelsShown) << c.mode;
        EXPECT_EQ(edits->isEnabled(), !c.labelsShown) << c.mode;
        EXPECT_EQ(labels->size(), panel.size());
        EXPECT_EQ(edits->size(), panel.size());
    }
}

TEST(DetailPanelTest, FocusShowsTheFieldsHelpAndSelectsItsText)
{
    Entry entry{"Ann Lee", "01/02/2003"};
    // Mode 2 shows the edit frame, so the fields can take focus.
    Host host(entry, 2);
    runModal(host, [&](QDialog &) {
        QApplication::setActiveWindow(&host);
        host.panel->txtName->setFocus();
        EXPECT_EQ(host.helpPanel->text(), "Enter the name");
        // Focus selects the field's whole text as well as showing its help.
        EXPECT_EQ(host.panel->txtName->selectedText(), "Ann Lee");
        press(host.panel->txtName, Qt::Key_Tab);
        EXPECT_EQ(host.helpPanel->text(), "Enter the date");
        EXPECT_EQ(host.panel->txtDate->selectedText(), "01/02/2003");
        // A field without help empties the panel.
        press(host.panel->txtDate, Qt::Key_Tab);
        EXPECT_EQ(host.helpPanel->text(), "");
        host.reject();
    });

    // A bar without a label of its own shows the help as its message; no bar,
    // no help and no failure.
    Host plain(entry, 2);
    // This bar has no label of its own, so the help is expected as its current message.
    QStatusBar bare;
    plain.panel->SetStatusBar(&bare);
    runModal(plain, [&](QDialog &) {
        QApplication::setActiveWindow(&plain);
        plain.panel->txtDate->setFocus();
        EXPECT_EQ(bare.currentMessage(), "Enter the date");
        // Detaching the bar must not fail, and must leave the last message as it was: the name's
        // help never arrives.
        plain.panel->SetStatusBar(static_cast<QStatusBar *>(nullptr));
        plain.panel->txtName->setFocus();
        EXPECT_EQ(bare.currentMessage(), "Enter the date");
        plain.reject();
    });
}

TEST(DetailPanelTest, ABadEntryHoldsTheFocusAgainstTabAndClicksButNotCancel)
{
    Entry entry{"Ann Lee", ""};
    struct Case { const char *how; bool closes; };
    const Case cases[] = {{"tab", false}, {"backtab", false}, {"click OK", false},
                          {"click Cancel", true}, {"Esc", true}};
    for (const Case &c : cases) {
        // A fresh host per case, all sharing one entry, which must stay unsaved.
        Host host(entry, 2);
        const int result = runModal(host, [&](QDialog &) {
            QApplication::setActiveWindow(&host);
        QApplication::setActiveWindow(&host);
            QLineEdit *date = host.panel->txtDate;
            date->setFocus();
            typeText(date, "31/02/x");
            const QString how = c.how;
            if (how == "tab")
                press(date, Qt::Key_Tab);
            else if (how == "backtab")
                press(date, Qt::Key_Backtab);
            else if (how == "Esc")
                press(date, Qt::Key_Escape);
            else
                click(&host, how == "click OK" ? "cmdOk" : "cmdCancel");
            // Closing cases end here; their Rejected result and zero saves are checked after
            // runModal returns.
            if (c.closes)
                return;
            EXPECT_EQ(QApplication::focusWidget(), date) << c.how;
            // The bad text comes back fully selected, ready to be retyped.
            EXPECT_EQ(date->selectedText(), "31/02/x") << c.how;
            EXPECT_EQ(host.helpPanel->text(), "Date must be entered in DD/MM/YYYY format") << c.how;
            // Emptied, the field may be left.
            replaceText(date, "");
            // The empty date now passes, so Tab reaches the note.
            press(date, Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), host.panel->txtNote) << c.how;
            host.reject();
        });
        EXPECT_EQ(result, QDialog::Rejected) << c.how;
        EXPECT_EQ(host.saved, 0) << c.how;
    }
    // No case ran Update, so the shared entry keeps its empty date.
    EXPECT_EQ(entry.date, "");
}

TEST(DetailPanelTest, EnterOnABadEntryIsRefusedAndAGoodOneSaved)
{
    Entry entry{"Ann Lee", ""};
    Host host(entry, 2);
    runModal(host, [&](QDialog &) {
        QApplication::setActiveWindow(&host);
        QLineEdit *date = host.panel->txtDate;
        date->setFocus();
        typeText(date, "not a date");
        // Return clicks the default OK, whose Valid fails, so the dialog stays with the focus back
        // on the date.
        press(date, Qt::Key_Return);
        EXPECT_TRUE(host.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), date);
        EXPECT_EQ(date->selectedText(), "not a date");
        // A date with one-digit day and month still passes ParseDate and is stored as typed.
        replaceText(date, "3/4/2025");
        press(date, Qt::Key_Return);
    });
    EXPECT_EQ(host.saved, 1);
    EXPECT_EQ(entry.date, "3/4/2025");
}

TEST(DetailPanelTest, LeavingANameFieldCapitalisesItsWords)
{
    Entry entry{"", ""};
    // Mode 1 also shows the edit frame.
    Host host(entry, 1);
    runModal(host, [&](QDialog &) {
        QApplication::setActiveWindow(&host);
        QLineEdit *name = host.panel->txtName;
        name->setFocus();
        typeText(name, "mary ann o'neill");
        press(name, Qt::Key_Tab);
        // Only the first letter of each space-separated word is raised: "o'neill" becomes
        // "O'neill", not "O'Neill".
        EXPECT_EQ(name->text(), "Mary Ann O'neill");
        // Return from the date field saves through OK, so Update stores the capitalised name.
        press(host.panel->txtDate, Qt::Key_Return);
    });
    EXPECT_EQ(entry.name, "Mary Ann O'neill");
}
