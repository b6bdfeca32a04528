/*
 * These tests check cntlEditGrid through PinGrid, a three-column grid. Its first column is a
 * hidden key numbered from 1, its second an editable pin and its third a name that carries the
 * sort. The tests cover finding a line by name prefix or by key, and with TabMovesCells false they
 * check that Tab commits the edit box and keeps the line. They also check that Up and Down commit
 * and move unless Accepts refuses, and that clicking the sort heading reorders the lines while
 * keeping the current record current.
 */
#include "TestEnv.h"
#include "WindowTest.h"

#include "ui/cntlEditGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

// A grid of names with one editable column, the way a list of entrants
// with their pins uses the grid: Tab commits and stays on the line.
class PinGrid : public cntlEditGrid
{
public:
    PinGrid()
    {
        // The name column's heading is expected to carry 7 as its Tag, then 8 after a click.
        InitSort(2, 7);
        // A zero width hides the key column, which FindRow Key and Commit still read.
        SetupColumns({{QString(), 0}, {"Pin", 600}, {"Name", 2000}});
    }
    void Show(const QStringList &pins, const QStringList &names)
    {
        QVector<QString> keys;
        // Keys follow the order given, not the sorted order: with Show at 315, "4" is Young, D.
        for (int i = 0; i < pins.size(); ++i)
            keys << QString::number(i + 1);
        Fill({keys, pins, names});
    }
    using cntlEditGrid::Cell;
    using cntlEditGrid::FindRow;
    QStringList committed;

protected:
    // Every line edits the pin, so selecting a name moves the current cell to column 1.
    int EditColumnFor(int) const override { return 1; }
    bool TabMovesCells() const override { return false; }
    bool Accepts(int, int, const QString &text, QString &why) const override
    {
        why = "numbers only";
        // An empty or positive whole number passes; "x" parses as 0 and is refused, keeping the
        // line.
        return text.trimmed().isEmpty() || text.trimmed().toInt() > 0;
    }
    void Commit(int line, int column, const QString &text) override
    {
        // Records key=text before the base commit, e.g. "1=7" for the first line.
        committed << Cell(line, 0) + "=" + text;
        cntlEditGrid::Commit(line, column, text);
    }
};

class EditGridTest : public TestEnv
{
};

}

TEST_F(EditGridTest, NamePrefixFindsTheFirstMatchElseTheLineBefore)
{
    PinGrid grid;
    grid.resize(300, 300);
    grid.show();
    grid.Show({"3", "1", "2", "4"}, {"Smith, A", "Adams, B", "Smythe, C", "Young, D"});
    auto *view = WindowTest::find<QTableView>(&grid, "lstData");
    const auto current = [&] { return grid.Cell(view->currentIndex().row(), 2); };
    // Sorted by name, the lines are Adams, Smith, Smythe, Young. "t" matches no name and falls
    // between Smythe and Young, so it finds Smythe; "b" finds Adams, "zz" finds Young, and ""
    // finds the first line.
    const struct {
        const char *text;
        const char *found;
    } cases[] = {{"sm", "Smith, A"}, {"SMY", "Smythe, C"}, {"t", "Smythe, C"}, {"b", "Adams, B"},
                 {"zz", "Young, D"}, {"", "Adams, B"},      {"a", "Adams, B"}};
    for (const auto &c : cases) {
        grid.FindRow(cntlEditGrid::FindMode::Name, c.text);
        EXPECT_EQ(current(), c.found) << c.text;
    }
    grid.FindRow(cntlEditGrid::FindMode::Key, "4");
    EXPECT_EQ(current(), "Young, D");
    grid.FindRow(cntlEditGrid::FindMode::Key, "9");
    EXPECT_EQ(current(), "Adams, B") << "a key not held finds the first line";
}

TEST_F(EditGridTest, WithoutTabMovesTabCommitsAndStaysWhileUpAndDownMove)
{
    PinGrid grid;
    grid.resize(300, 300);
    grid.show();
    // The grid must be active before the edit box can take the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
    grid.Show({"1", "2", "3"}, {"Adams, A", "Baker, B", "Clark, C"});
    grid.SetFocus();
    auto *box = WindowTest::find<QLineEdit>(&grid, "txtInp");
    auto *view = WindowTest::find<QTableView>(&grid, "lstData");
    ASSERT_EQ(QApplication::focusWidget(), box);
    WindowTest::replaceText(box, "7");
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(grid.committed, QStringList{"1=7"});
    EXPECT_EQ(view->currentIndex().row(), 0);
    EXPECT_FALSE(box->isVisible());

    view->setCurrentIndex(view->model()->index(1, 2));
    EXPECT_EQ(view->currentIndex().column(), 1) << "the name edits the pin";
    WindowTest::replaceText(box, "x");
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(view->currentIndex().row(), 1) << "a refused pin keeps the line";
    WindowTest::replaceText(box, "8");
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(view->currentIndex().row(), 2);
    EXPECT_EQ(grid.committed, (QStringList{"1=7", "2=8"}));
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(view->currentIndex().row(), 2) << "Down on the last line does nothing";

    // The sort column's heading carries the order code.
    auto *name = WindowTest::find<QPushButton>(&grid, "cmdButton_2");
    EXPECT_EQ(name->property("Tag").toString(), "7");
    // The click reverses the order, so Clark comes first and the current line follows its record.
    QTest::mouseClick(name, Qt::LeftButton);
    EXPECT_EQ(name->property("Tag").toString(), "8");
    EXPECT_EQ(grid.Cell(0, 2), "Clark, C");
    EXPECT_EQ(grid.Cell(view->currentIndex().row(), 2), "Clark, C") << "the current line stays current";
}
