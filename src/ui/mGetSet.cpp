#include "ui/mGetSet.h"

#include "common/mCommon.h"

#include <QComboBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

namespace mGetSet {

void SelectComboText(const QString &text, QComboBox *combo)
{
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i) == text)
            combo->setCurrentIndex(i);
}

void KeepGridRowVisible(QTableView *grid, int n)
{
    const int rows = grid->model() ? grid->model()->rowCount() : 0;
    if (rows == 0)
        return;
    const int current = qMax(0, grid->currentIndex().row());
    const int top = mCommon::MinOf(mCommon::MaxOf(0, current - n), rows - 1);
    grid->verticalScrollBar()->setValue(top);
    const int y = grid->rowViewportPosition(current);
    const bool visible = y >= 0 && y + grid->rowHeight(current) <= grid->viewport()->height();
    if (!visible)
        grid->verticalScrollBar()->setValue(mCommon::MaxOf(0, current - 5));
}

}
