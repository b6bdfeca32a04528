/*
 * Checks two mGetSet helpers. SelectComboText picks the last exact, case-sensitive match and
 * leaves the combo alone when nothing matches. KeepGridRowVisible scrolls a table view so that a
 * given number of rows above the current one stay in view.
 */
#include "ui/mGetSet.h"

#include <QComboBox>
#include <QStandardItemModel>
#include <QTableView>

#include <gtest/gtest.h>

TEST(GetSet, SelectComboTextPicksTheLastExactEntry)
{
    QComboBox combo;
    combo.addItems({"A", "Club", "club", "Club", "B"});
    combo.setCurrentIndex(0);
    mGetSet::SelectComboText("Club", &combo);
    EXPECT_EQ(combo.currentIndex(), 3);
    mGetSet::SelectComboText("none", &combo);
    EXPECT_EQ(combo.currentIndex(), 3);
}

TEST(GetSet, KeepGridRowVisibleScrollsToRowsAboveTheCurrent)
{
    QStandardItemModel model(200, 1);
    QTableView grid;
    grid.resize(200, 200);
    grid.setModel(&model);
    grid.show();
    grid.setCurrentIndex(model.index(2, 0));
    // With row 2 current and 5 rows asked for, the top stays at row 0 instead of going negative;
    // at row 100 it becomes 95.
    mGetSet::KeepGridRowVisible(&grid, 5);
    EXPECT_EQ(grid.rowAt(0), 0);
    grid.setCurrentIndex(model.index(100, 0));
    mGetSet::KeepGridRowVisible(&grid, 5);
    EXPECT_EQ(grid.rowAt(0), 95);
}
