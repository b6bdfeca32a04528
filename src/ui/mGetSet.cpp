/*
 * Sets up and lays out list controls made of a QTableView grid under a band of eleven push buttons
 * that act as its column headings, and also selects combo entries and scrolls grids. Widths arrive
 * in twips and are divided by TwipsPerPixel (15) only when a geometry is set. FitColumns settles
 * the final widths, sets the grid's columns and hands the same widths to LayoutHeadingButtons, so
 * each button stays over its column. MakeHeadingButtons must fill all eleven pointers before any
 * layout, and a layout reaches buttons[n], so at most ten widths can be given.
 */
#include "ui/mGetSet.h"

#include "common/mCommon.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

namespace mGetSet {

void SelectComboText(const QString &text, QComboBox *combo)
{
    // The loop never stops early, so a later match overrides an earlier one.
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i) == text)
            combo->setCurrentIndex(i);
}

void KeepGridRowVisible(QTableView *grid, int n)
{
    // A grid without a model counts as empty and is left unscrolled.
    const int rows = grid->model() ? grid->model()->rowCount() : 0;
    if (rows == 0)
        return;
    // With no current row, row() is -1; clamping makes the first row the one kept in view.
    const int current = qMax(0, grid->currentIndex().row());
    // The scroll bar value is used as a row index: current 20 with n 5 puts row 15 at the top, and
    // current 3 puts row 0 there.
    const int top = mCommon::MinOf(mCommon::MaxOf(0, current - n), rows - 1);
    grid->verticalScrollBar()->setValue(top);
    const int y = grid->rowViewportPosition(current);
    // The row must fit wholly inside the viewport; if n rows above it push it off a short grid,
    // the top falls back to five rows above.
    const bool visible = y >= 0 && y + grid->rowHeight(current) <= grid->viewport()->height();
    if (!visible)
        grid->verticalScrollBar()->setValue(mCommon::MaxOf(0, current - 5));
}

void SetUpListGrid(QTableView *grid)
{
    grid->setObjectName(QStringLiteral("lstData"));
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setTabKeyNavigation(false);
    grid->setWordWrap(false);
    // 240 twips is 16 pixels, the band the heading buttons take.
    grid->move(0, GridTopTwips / TwipsPerPixel);
}

void MakeHeadingButtons(QWidget *owner, QPushButton *(&buttons)[11], const std::function<void(int)> &pressed)
{
    for (int i = 0; i < 11; ++i) {
        buttons[i] = new QPushButton(owner);
        buttons[i]->setObjectName(QStringLiteral("cmdButton_%1").arg(i));
        buttons[i]->setFocusPolicy(Qt::NoFocus);
        buttons[i]->hide();
        // i and pressed are captured by value, so each button reports its own index, and the
        // connection ends with owner.
        QObject::connect(buttons[i], &QPushButton::clicked, owner, [pressed, i] { pressed(i); });
    }
}

void LayoutHeadingButtons(QPushButton *const (&buttons)[11], const QVector<int> &widthsTwips)
{
    // In pixels the buttons are 17 high and the filler 16 wide, integer division dropping the
    // remainder.
    constexpr int ButtonHeight = 255, FillerWidth = 250;
    const int n = int(widthsTwips.size());
    if (n == 0)
        return;
    // Dividing the running twip sum, not each step, keeps rounding from piling up: widths {1500,
    // 0, 3000} put the buttons at 1, 101 and 101 pixels, the middle one hidden.
    int left = 25;
    for (int i = 0; i < n; ++i) {
        if (i > 0)
            left += widthsTwips[i - 1];
        buttons[i]->setGeometry(left / TwipsPerPixel, 0, widthsTwips[i] / TwipsPerPixel, ButtonHeight / TwipsPerPixel);
        buttons[i]->setVisible(widthsTwips[i] != 0);
    }
    // The filler goes right after the last column, which is why n may be at most 10.
    left += widthsTwips[n - 1];
    buttons[n]->setText(QString());
    buttons[n]->setGeometry(left / TwipsPerPixel, 0, FillerWidth / TwipsPerPixel, ButtonHeight / TwipsPerPixel);
    buttons[n]->setVisible(true);
    for (int i = n + 1; i < 11; ++i)
        buttons[i]->hide();
}

void FitColumns(QTableView *grid, QPushButton *const (&buttons)[11], const QVector<int> &widthsTwips,
                int wideningColumn)
{
    QVector<int> shown = widthsTwips;
    // Only a column that exists and is shown is widened.
    if (wideningColumn >= 0 && wideningColumn < shown.size() && shown[wideningColumn] != 0) {
        // The scroll bar's width is kept back whether or not it shows.
        const int room = grid->width() - 2 * grid->frameWidth()
            - grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
        int used = 0;
        // Summed after division so the total matches the pixel widths set below.
        for (int w : shown)
            used += w / TwipsPerPixel;
        if (room > used)
            shown[wideningColumn] += (room - used) * TwipsPerPixel;
    }
    for (int i = 0; i < shown.size(); ++i)
        if (shown[i] != 0)
            grid->setColumnWidth(i, shown[i] / TwipsPerPixel);
    LayoutHeadingButtons(buttons, shown);
}

int RowOffset(const QTableView *grid)
{
    const int current = grid->currentIndex().row();
    const int top = grid->rowAt(0);
    // rowAt(0) is -1 when no row is on screen, which also gives -1.
    return current >= 0 && top >= 0 ? current - top : -1;
}

}
