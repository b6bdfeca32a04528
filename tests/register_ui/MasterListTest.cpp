/*
 * Drives the list control on its own, outside the running program: its letter tabs, its search
 * box, the grading-list kind and the setters other forms call. The fixture fills Master with nine
 * surnames that mix case, accents, a quote, a percent sign and an underscore; the grading-list
 * tests add their own BCFMast rows. Two helpers read the grid back and run a search, so every
 * check compares the surnames shown, in order. Kind 0 lists the register and kind 4 the grading
 * list, and each control is shown before it is driven.
 */
#include "TestEnv.h"
#include "WindowTest.h"

#include "register_ui/cntlMasterList.h"

#include <algorithm>

#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace WindowTest;

namespace {

class MasterListTest : public TestEnv
{
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        createDatabase();
        // Ids count up from 1, so each MasterId follows the order of the names.
        int id = 0;
        for (const char *name : {"Müller", "MÜLLER", "muller", "O'Brien", "100%", "1000", "a_b", "axb", "Smith"})
            database().Db().exec("INSERT INTO Master (MasterId, Surname, Forename) VALUES (?,?,?)",
                                 {++id, QString::fromUtf8(name), QStringLiteral("Jo")});
    }

    static QStringList names(cntlMasterList &list)
    {
        // Column 1 holds the name; only the text before its first comma is kept, so "MÜLLER, Hans"
        // gives "MÜLLER", and row order is kept for the tests that check it.
        auto *grid = list.findChild<QTableView *>("lstData");
        QStringList cells;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            cells << grid->model()->index(r, 1).data().toString().section(',', 0, 0);
        return cells;
    }

    static void search(cntlMasterList &list, const QString &text)
    {
        auto *box = find<QLineEdit>(&list, "txtSearch");
        // Qt Test types ASCII keys only: other letters arrive as pasted.
        box->clear();
        if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; }))
            typeText(box, text);
        else
            box->setText(text);
        // Return runs the search; EnterInTheSearchBoxSearchesWithoutClosingTheDialog checks that
        // it stops there.
        press(box, Qt::Key_Return);
    }
};

}

TEST_F(MasterListTest, LetterTabsListTheirLetterAndQuestionMarkStartsEmpty)
{
    cntlMasterList list(0);
    list.show();
    list.DisplayList();
    // Tab 0 is the search tab and tabs 1 to 26 are A to Z, so "M" is 13 and "L" is 12.
    EXPECT_EQ(list.SelectedTab(), 0);
    EXPECT_TRUE(names(list).isEmpty());
    EXPECT_FALSE(find<QPushButton>(&list, "cmdSearch")->isEnabled());

    QSignalSpy rowChanges(&list, &cntlMasterList::RowChange);
    click(&list, "tabChar_13");   // "M"
    EXPECT_EQ(rowChanges.count(), 1);
    // The three names are "Müller", "MÜLLER" and "muller": the tab ignores case.
    EXPECT_EQ(names(list).size(), 3);
    EXPECT_FALSE(find<QLineEdit>(&list, "txtSearch")->isVisible());
    EXPECT_FALSE(list.SelKey().isEmpty());

    // The strip moves with the arrow keys: one up from "M" is "L", empty.
    press(find(&list, "tabChar"), Qt::Key_Up);
    EXPECT_EQ(list.SelectedTab(), 12);
    EXPECT_TRUE(names(list).isEmpty());
    EXPECT_EQ(list.SelKey(), "");

    // Going back to the search tab shows the box again but runs no search, so the list stays
    // empty.
    click(&list, "tabChar_0");
    EXPECT_TRUE(find<QLineEdit>(&list, "txtSearch")->isVisible());
    EXPECT_TRUE(names(list).isEmpty());
}

TEST_F(MasterListTest, SearchFindsWhatTheTextSaysInAnyCase)
{
    cntlMasterList list(0);
    list.show();
    list.DisplayList();
    struct Case { const char *text; QStringList found; };
    const Case cases[] = {
        {"müller", {"MÜLLER", "Müller"}}, {"MÜLLER", {"MÜLLER", "Müller"}}, {"MULLER", {"muller"}},
        {"O'Brien", {"O'Brien"}}, {"100%", {"100%"}}, {"a_b", {"a_b"}}, {"  smi ", {"Smith"}},
    };
    for (const Case &c : cases) {
        search(list, QString::fromUtf8(c.text));
        QStringList found = names(list);
        found.sort();
        EXPECT_EQ(found, c.found) << c.text;
    }
    search(list, "*");
    EXPECT_EQ(names(list).size(), 9);

    // A search on a letter tab filters by the text and keeps the tab;
    // another tab then lists by its own letter again.
    list.SetTab("s");
    EXPECT_EQ(list.SelectedTab(), 19);
    click(&list, "cmdSearch");
    EXPECT_EQ(names(list).size(), 9);
    EXPECT_EQ(list.SelectedTab(), 19);
    click(&list, "tabChar_1");
    // Another tab lists by its letter again and drops the search text.
    EXPECT_EQ(names(list), (QStringList{"a_b", "axb"}));
}

TEST_F(MasterListTest, GradingListSearchFoldsAccentedLetters)
{
    database().Db().exec("INSERT INTO BCFMast (Ref, Name, Age) VALUES ('123456A', ?, '30')",
                         {QString::fromUtf8("MÜLLER, Hans")});
    // Kind 4 reads BCFMast; SelKey gives the entry's Ref.
    cntlMasterList list(4);
    list.show();
    // Unlike the register search, this one folds accents: "müll" finds "MÜLLER, Hans".
    search(list, QString::fromUtf8("müll"));
    EXPECT_EQ(list.SelKey(), "123456A");
    search(list, "*");
    // The match dialog looks a register name up by surname and initial.
    list.SetSelSearch(QString::fromUtf8("Müller, Hans"));
    list.DisplayList();
    EXPECT_EQ(names(list), (QStringList{QString::fromUtf8("MÜLLER")}));
}

// A letter tab takes the names whose initial is that letter with an accent
// (or stroke) on it; the plain names come first, then the accented ones.
TEST_F(MasterListTest, GradingListLetterTabTakesAccentedInitials)
{
    int ref = 100000;
    for (const char *name : {"ŻÓŁĆ, Anna", "ZELLER, Max", "zabel, Ida", "ØDEGÅRD, Ole", "O'BRIEN, Pat",
                             "ÓLAFSSON, Jon", "[ZZ], Test", "PÉREZ, Ana"})
        database().Db().exec("INSERT INTO BCFMast (Ref, Name, Age) VALUES (?, ?, '30')",
                             {QString::number(++ref), QString::fromUtf8(name)});
    cntlMasterList list(4);
    list.show();
    list.DisplayList();
    click(&list, "tabChar_26");   // "Z"
    // "[ZZ]" is under no tab, although "[" comes straight after "Z" in ASCII.
    EXPECT_EQ(names(list), (QStringList{"ZELLER", "zabel", QString::fromUtf8("ŻÓŁĆ")}));
    click(&list, "tabChar_15");   // "O"
    EXPECT_EQ(names(list), (QStringList{"O'BRIEN", QString::fromUtf8("ÓLAFSSON"), QString::fromUtf8("ØDEGÅRD")}));
    click(&list, "tabChar_16");   // "P"
    EXPECT_EQ(names(list), (QStringList{QString::fromUtf8("PÉREZ")}));

    // An accented initial still picks its base letter's tab.
    list.SetTab(QString::fromUtf8("Żółć"));
    EXPECT_EQ(list.SelectedTab(), 26);
}

// Each letter of the grading list takes its own capitals, then its small
// letters, then its accented (or wide) forms, and stops at the characters
// either side of the letter; names in other scripts, beginning with no
// letter, empty or Null are under no tab. A sort the user chose holds on
// every letter.
TEST_F(MasterListTest, GradingListLettersTakeTheirOwnNamesOnly)
{
    int ref = 200000;
    const QVariant null;
    for (const QVariant &name :
         QVariantList{"WALKER, Ann", QString::fromUtf8("Ｗide, Fu"), "walsh, Bo", QString::fromUtf8("ŵatkins, Al"), "Wu, Li",
                      QString::fromUtf8("Ŵyn, Tom"), "Vance, Al", "vos, Jan", "Zed, Ed", "zoe, Al", "Abel, Cy", "[W], Test",
                      "{W}, Test", "@W, Test", "`W, Test", QString::fromUtf8("Жуков, Ivan"), QString::fromUtf8("Ωmega, Al"),
                      QString::fromUtf8("李, Wei"), QString::fromUtf8("¿Wer, X"), "", null, "walsh, Bo"})
        database().Db().exec("INSERT INTO BCFMast (Ref, Name, Age) VALUES (?, ?, '30')", {QString::number(++ref), name});
    cntlMasterList list(4);
    list.show();
    list.DisplayList();

    const QString wide = QString::fromUtf8("Ｗide"), hatW = QString::fromUtf8("Ŵyn"), hatw = QString::fromUtf8("ŵatkins");
    struct Case { int tab; QStringList names; };
    const Case cases[] = {
        {23, {"WALKER", "Wu", "walsh", "walsh", hatW, hatw, wide}},   // "W"
        {22, {"Vance", "vos"}},
        {26, {"Zed", "zoe"}},
        {1, {"Abel"}},
        {24, {}},   // "X"
    };
    QStringList everyName;
    for (int tab = 1; tab <= 26; ++tab) {
        click(&list, QString("tabChar_%1").arg(tab));
        everyName << names(list);
    }
    // Twelve: the Latin names, counting both "walsh" rows and the full-width "Ｗide". The Cyrillic,
    // Greek and CJK names, the bracketed and punctuated ones, the empty name and the Null name
    // fall under no tab.
    EXPECT_EQ(everyName.size(), 12);   // the Latin names only
    for (const Case &c : cases) {
        click(&list, QString("tabChar_%1").arg(c.tab));
        EXPECT_EQ(names(list), c.names) << c.tab;
    }

    click(&list, "tabChar_22");
    // The second sort button reverses the order; the next tab keeps it.
    click(&list, "cmdButton_1");   // the names descending
    EXPECT_EQ(names(list), (QStringList{"vos", "Vance"}));
    click(&list, "tabChar_23");
    EXPECT_EQ(names(list), (QStringList{wide, hatw, hatW, "walsh", "walsh", "Wu", "WALKER"}));
}

TEST_F(MasterListTest, EnterInTheSearchBoxSearchesWithoutClosingTheDialog)
{
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    auto *list = new cntlMasterList(0, &dialog);
    layout->addWidget(list);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    // The OK button is the default, so a Return the search box did not take would accept and close
    // the dialog.
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    bool stillOpen = false;
    runModal(dialog, [&](QDialog &d) {
        search(*list, "smith");
        stillOpen = d.isVisible();
        EXPECT_EQ(names(*list), (QStringList{"Smith"}));
        d.reject();
    });
    EXPECT_TRUE(stillOpen);
}

TEST_F(MasterListTest, SelSearchAndSetTab)
{
    cntlMasterList list(0);
    list.show();
    auto *box = find<QLineEdit>(&list, "txtSearch");
    struct Case { const char *given; const char *box; };
    // A full name keeps the surname and the forename's initial, a lone surname keeps its first two
    // letters, and empty stays empty. Each call goes back to tab 0, even straight after
    // SetTab("m").
    for (const Case &c : {Case{"Smith, John", "Smith, J"}, Case{"Smith", "Sm"}, Case{"", ""}}) {
        list.SetTab("m");
        list.SetSelSearch(c.given);
        EXPECT_EQ(box->text(), c.box) << c.given;
        EXPECT_EQ(list.SelectedTab(), 0);
    }
    // The box is empty after the last case, and Search stays off while it is.
    EXPECT_FALSE(find<QPushButton>(&list, "cmdSearch")->isEnabled());

    list.SetTab("m");
    EXPECT_EQ(list.SelectedTab(), 13);
    // A value that starts with no letter, or an empty one, leaves the tab where it was, on 13.
    list.SetTab("7th");
    list.SetTab("");
    EXPECT_EQ(list.SelectedTab(), 13);
}
