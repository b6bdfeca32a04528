/*
 * Lays a table view under a band of heading buttons and floats one line edit over the current
 * cell. Cell changes, scrolls, Tab, Up and Down, and focus loss all go through CommitPending, so
 * the box's text is checked and stored in its own cell before that cell moves. Shared state ties
 * it together: m_editRow/m_editCol name the cell the box was loaded from, m_pending marks
 * uncommitted text, and the m_quiet counter makes CurrentChanged and Scrolled ignore changes the
 * widget causes itself. Fill and HeaderPressed hide the grid, rebuild or re-sort, and restore the
 * current cell; LoadBox must run before PlaceBox so the box holds the cell it stands on. Virtual
 * hooks supply ordering, Tab steps, checks and storing.
 */
#include "ui/cntlEditGrid.h"

#include "common/BusyCursor.h"
#include "platform/Basic.h"
#include "ui/DataListModel.h"
#include "ui/SaveOrUndo.h"
#include "ui/mGetSet.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>

namespace {

using mGetSet::TwipsPerPixel;
// Twips; divided by TwipsPerPixel, this is the pixel height of the heading band above the view,
// used by resizeEvent and sizeHint.
constexpr int GridTop = mGetSet::GridTopTwips;
// Order codes are kept as text in a button's Tag property; HeaderPressed reads them back with
// Basic::Val.
constexpr int Ascending = 7;
constexpr int Descending = 8;
const char *const TagProperty = "Tag";

// Focus that goes because the window is left or a menu opens is not the
// user leaving the cell.
bool LeavesCell(Qt::FocusReason reason)
{
    // Also used on FocusIn, so returning from another window or a menu neither commits nor reloads
    // the box.
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
        && reason != Qt::MenuBarFocusReason;
}

}

cntlEditGrid::cntlEditGrid(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("cntlEditGrid"));
    m_model = new DataListModel(this);
    m_grid = new QTableView(this);
    mGetSet::SetUpListGrid(m_grid);
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A click on a cell moves the input box there; the box keeps the focus
    // so that its text is checked before the move, never after.
    m_grid->setFocusPolicy(Qt::NoFocus);
    // The callback hands the pressed button's index to HeaderPressed, which treats index
    // columnCount as a button outside the columns.
    mGetSet::MakeHeadingButtons(this, m_buttons, [this](int i) { HeaderPressed(i); });
    for (QPushButton *b : m_buttons)
        b->setProperty(TagProperty, QString());

    m_txtInp = new QLineEdit(this);
    m_txtInp->setObjectName(QStringLiteral("txtInp"));
    m_txtInp->setFrame(false);
    m_txtInp->hide();
    // Routes the box's keys and focus changes through eventFilter, ahead of Qt's own handling.
    m_txtInp->installEventFilter(this);
    // Typing after a commit (the host checked the box and the user went on)
    // makes the box's text an edit of the same cell again.
    connect(m_txtInp, &QLineEdit::textEdited, this, [this] {
        // textEdited fires only for user typing, not setText, so LoadBox does not trigger this;
        // m_editRow is -1 after Fill until a cell is loaded.
        if (m_editRow >= 0)
            m_pending = true;
    });

    // A row is at least as tall as the line edit needs, so the box fits inside the cell it covers.
    const int rowHeight = qMax(fontMetrics().height() + 6, m_txtInp->minimumSizeHint().height());
    m_grid->verticalHeader()->setMinimumSectionSize(rowHeight);
    m_grid->verticalHeader()->setDefaultSectionSize(rowHeight);

    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { CurrentChanged(current); });
    connect(m_grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { Scrolled(); });
}

int cntlEditGrid::Rows() const
{
    return m_model->rowCount();
}

int cntlEditGrid::Row() const
{
    if (Rows() == 0)
        return -1;
    return qMax(0, m_grid->currentIndex().row());
}

void cntlEditGrid::Refresh()
{
    m_grid->viewport()->update();
}

void cntlEditGrid::SetFocus()
{
    if (Rows() == 0) {
        m_grid->setFocus();
        return;
    }
    if (!m_grid->currentIndex().isValid())
        SetCurrent(0, EditColumnFor(m_sortCol));
    if (!EditLineVisible()) {
        // Raised so the scroll this causes does not run Scrolled, which could commit or hide the
        // box.
        ++m_quiet;
        m_grid->scrollTo(m_grid->currentIndex());
        --m_quiet;
        RememberRowOffset();
    }
    // A pending text is kept rather than overwritten by the cell's stored text.
    if (!m_pending)
        LoadBox();
    PlaceBox();
    m_txtInp->setFocus(Qt::OtherFocusReason);
}

void cntlEditGrid::InitSort(int column, int order)
{
    m_sortCol = column;
    m_sortOrder = order;
    for (QPushButton *b : m_buttons)
        b->setProperty(TagProperty, QString());
    // Only the sort column's button carries a code; HeaderPressed reads it to decide the next
    // order.
    m_buttons[column]->setProperty(TagProperty, QString::number(order));
}

void cntlEditGrid::SetupColumns(const QVector<ColumnSpec> &columns)
{
    m_model->setColumnCount(int(columns.size()));
    m_widths.clear();
    m_widening = -1;
    for (int i = 0; i < columns.size(); ++i) {
        // A heading wider than its column at this font widens the column.
        int width = columns[i].width;
        // Example: a heading 60 pixels wide needs (60 + 12) pixels, converted to twips; if the
        // declared width is smaller, this replaces it. A width of 0 stays 0 and hides the column.
        if (width != 0)
            width = qMax(width, (m_buttons[i]->fontMetrics().horizontalAdvance(columns[i].heading) + 12) * TwipsPerPixel);
        m_widths << width;
        m_grid->setColumnHidden(i, width == 0);
        if (width)
            m_grid->setColumnWidth(i, width / TwipsPerPixel);
        m_model->setAlignment(i, columns[i].alignment);
        m_buttons[i]->setText(columns[i].heading);
        // If several columns ask to widen, the last one wins.
        if (columns[i].widens)
            m_widening = i;
    }
    // Reapplied after the headings are set, since InitSort may have run before the columns
    // existed.
    m_buttons[m_sortCol]->setProperty(TagProperty, QString::number(m_sortOrder));
    LayoutHeaderButtons();
}

void cntlEditGrid::LayoutHeaderButtons()
{
    mGetSet::FitColumns(m_grid, m_buttons, m_widths, m_widening);
}

QSize cntlEditGrid::sizeHint() const
{
    int twips = 25 + 250;
    for (int w : m_widths)
        twips += w;
    const int width = twips / TwipsPerPixel + 2 * m_grid->frameWidth()
        + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_grid);
    // Tall enough for the heading band plus twelve rows.
    return {width, GridTop / TwipsPerPixel + 12 * m_grid->verticalHeader()->defaultSectionSize()};
}

void cntlEditGrid::Fill(QVector<QVector<QString>> columns, const QVector<QPoint> &struckCells)
{
    // Quiet and hidden so the sort and the new current cell do not reach CurrentChanged; any
    // pending text is dropped, not committed.
    ++m_quiet;
    m_pending = false;
    m_editRow = m_editCol = -1;
    m_txtInp->hide();
    m_grid->hide();
    m_model->setColumns(std::move(columns));
    for (const QPoint &cell : struckCells)
        m_model->setStruckCell(cell.x(), cell.y(), true);
    Sort();
    if (Rows() > 0)
        SetCurrent(0, EditColumnFor(m_sortCol));
    m_grid->show();
    --m_quiet;
    // The first line is current, so its screen row is the top one.
    m_rowOffset = 0;
    // With OpensBoxOnFill false, m_editRow stays -1, so FollowCell will not place the box until a
    // cell becomes current.
    if (Rows() > 0 && OpensBoxOnFill()) {
        LoadBox();
        PlaceBox();
    }
}

void cntlEditGrid::SetStruck(int line, int column, bool struck)
{
    m_model->setStruckCell(line, column, struck);
}

QString cntlEditGrid::Cell(int line, int column) const
{
    return m_model->cell(line, column);
}

void cntlEditGrid::SetCell(int line, int column, const QString &text)
{
    m_model->setCell(line, column, text);
}

void cntlEditGrid::Sort()
{
    // Any code other than Ascending sorts descending.
    const bool ascending = m_sortOrder == Ascending;
    const int column = m_sortCol;
    m_model->sortWith(column, [this, column, ascending](const QString &a, const QString &b) {
        return CompareCells(column, a, b, ascending);
    });
}

int cntlEditGrid::CompareCells(int, const QString &a, const QString &b, bool ascending) const
{
    // A blank or whitespace-only a goes after b before the order is considered, so blank cells end
    // up last in both orders.
    if (a.trimmed().isEmpty())
        return 1;
    if (b.trimmed().isEmpty())
        return -1;
    if (a == b)
        return 0;
    const bool less = QString::compare(a, b, Qt::CaseSensitive) < 0;
    // Example: "Abe" against "abe": 'A' is code 65 and 'a' is 97, so less is true; ascending
    // returns -1 and descending returns 1.
    return less == ascending ? -1 : 1;
}

bool cntlEditGrid::TabCell(int &, int &, bool) const
{
    // With no next cell, BoxKeyPress commits, and Tab leaves the grid when the text is accepted.
    return false;
}

bool cntlEditGrid::BoxKey(QKeyEvent *)
{
    return false;
}

bool cntlEditGrid::Accepts(int, int, const QString &, QString &) const
{
    return true;
}

void cntlEditGrid::Commit(int line, int column, const QString &text)
{
    SetCell(line, column, text);
}

void cntlEditGrid::HeaderPressed(int index)
{
    if (Rows() == 0) {
        SetFocus();
        return;
    }
    BusyCursor busy;
    // A press on a button past the last column only returns the focus.
    if (index == m_model->columnCount()) {
        SetFocus();
        return;
    }
    // The lines move under the box: its text goes to its own line first.
    if (!CommitPending())
        return;
    ++m_quiet;
    m_grid->hide();
    // The current line's key from column 0 is used to find that line again after the sort.
    const QString key = Cell(Row(), 0);
    m_sortCol = index;
    for (int i = 0; i <= 9; ++i)
        if (i != index)
            m_buttons[i]->setProperty(TagProperty, QString());
    // Only a tag equal to the ascending code flips to descending; any other tag, including one
    // just cleared on another column, gives ascending.
    const bool wasAscending = Basic::Val(m_buttons[index]->property(TagProperty).toString()) == Ascending;
    m_sortOrder = wasAscending ? Descending : Ascending;
    m_buttons[index]->setProperty(TagProperty, QString::number(m_sortOrder));
    Sort();
    FindRow(FindMode::Key, key);
    SetCurrent(Row(), EditColumnFor(m_sortCol));
    m_grid->show();
    --m_quiet;
    // CommitPending cleared m_pending, so SetFocus reloads the box with the cell under the new
    // edit column.
    SetFocus();
}

void cntlEditGrid::FindRow(FindMode mode, const QString &value)
{
    const int rows = Rows();
    if (rows == 0)
        return;
    BusyCursor busy;
    int found = 0;
    if (!value.isEmpty()) {
        if (mode == FindMode::Key) {
            for (int r = 1; r < rows; ++r)
                if (Cell(r, 0) == value) {
                    found = r;
                    break;
                }
        } else {
            const QString target = value.toUpper();
            // Example: for "sm", BROWN compares below (found 1) and SMITH matches its first two
            // letters (found 2, stop). If TAYLOR came instead, "TA" is above "SM", so the loop
            // stops and keeps 1.
            for (int r = 1; r < rows; ++r) {
                const int c = QString::compare(Cell(r, NameColumn()).toUpper().left(target.size()), target,
                                               Qt::CaseSensitive);
                if (c > 0)
                    break;
                found = r;
                if (c == 0)
                    break;
            }
        }
    }
    // Taken before the move so KeepGridRowVisible can put the found line on the same screen row
    // the old one had.
    const int offset = m_rowOffset;
    const int column = qMax(0, m_grid->currentIndex().column());
    ++m_quiet;
    SetCurrent(found, column);
    mGetSet::KeepGridRowVisible(m_grid, offset);
    --m_quiet;
    RememberRowOffset();
    // While hidden (inside HeaderPressed), the caller loads the box and no RowChange is emitted.
    if (!m_grid->isHidden()) {
        if (m_txtInp->isVisible()) {
            LoadBox();
            PlaceBox();
        }
        emit RowChange();
    }
}

void cntlEditGrid::SetCurrent(int line, int column)
{
    ++m_quiet;
    m_grid->setCurrentIndex(m_model->index(line, column));
    --m_quiet;
}

void cntlEditGrid::CurrentChanged(const QModelIndex &current)
{
    // Ignores changes raised by SetCurrent, Fill, sorting and scrolling the widget does itself.
    if (m_quiet || m_grid->isHidden() || !current.isValid())
        return;
    const int line = current.row();
    const int column = EditColumnFor(current.column());
    // Compares after EditColumnFor, so a click on a cell that edits the loaded cell counts as the
    // same cell.
    const bool sameCell = line == m_editRow && column == m_editCol;
    if (m_pending && !sameCell && !CommitPending()) {
        // A refused text pulls the current cell back to the edited one; SetCurrent is quiet, so
        // this does not re-enter.
        SetCurrent(m_editRow, m_editCol);
        return;
    }
    if (column != current.column())
        SetCurrent(line, column);
    RememberRowOffset();
    // A pending text on the same cell is kept; any other case reloads.
    if (!sameCell || !m_pending)
        LoadBox();
    PlaceBox();
    m_txtInp->setFocus(Qt::OtherFocusReason);
    emit RowChange();
}

bool cntlEditGrid::MoveTo(int line, int column)
{
    if (!CommitPending())
        return false;
    // Not quiet: CurrentChanged does the loading, placing and RowChange, and finds m_pending
    // already cleared.
    m_grid->setCurrentIndex(m_model->index(line, column));
    return true;
}

void cntlEditGrid::Scrolled()
{
    if (m_quiet || m_grid->isHidden())
        return;
    RememberRowOffset();
    if (m_pending && !CommitPending()) {
        // A refused text stays in view with its box.
        ++m_quiet;
        // Scrolls the refused cell back into view, quietly, so this handler does not run again.
        m_grid->scrollTo(m_model->index(m_editRow, m_editCol));
        --m_quiet;
        RememberRowOffset();
        PlaceBox();
        return;
    }
    if (EditLineVisible()) {
        PlaceBox();
    } else {
        // Read before hide, because hiding a focused widget moves the focus.
        const bool focused = m_txtInp->hasFocus();
        m_txtInp->hide();
        // The grid holds the focus until a cell move opens the box again.
        if (focused)
            m_grid->setFocus(Qt::OtherFocusReason);
    }
}

bool cntlEditGrid::EditLineVisible() const
{
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid())
        return false;
    const QRect cell = m_grid->visualRect(current);
    // Only a fully visible row counts; a partly scrolled-off row closes the box.
    return cell.isValid() && cell.top() >= 0 && cell.bottom() <= m_grid->viewport()->height();
}

void cntlEditGrid::PlaceBox()
{
    const QModelIndex current = m_grid->currentIndex();
    if (Rows() == 0 || !current.isValid() || m_grid->isHidden() || !EditLineVisible()) {
        m_txtInp->hide();
        return;
    }
    const QRect cell = m_grid->visualRect(current);
    // The box is a child of this widget, not the view, so the cell's viewport coordinates are
    // mapped here.
    const QRect onControl(m_grid->viewport()->mapTo(this, cell.topLeft()),
                          QSize(qMax(0, cell.width()), cell.height()));
    m_txtInp->setGeometry(InputBoxRect(onControl));
    m_txtInp->show();
    m_txtInp->raise();
}

void cntlEditGrid::LoadBox()
{
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid())
        return;
    m_editRow = current.row();
    m_editCol = current.column();
    const auto alignment = m_model->data(current, Qt::TextAlignmentRole).value<Qt::Alignment>();
    // Keeps the cell's horizontal alignment and always centres vertically.
    m_txtInp->setAlignment((alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
    m_txtInp->setText(EditText(m_editRow, m_editCol));
    m_txtInp->selectAll();
    // Set even for unchanged text, so every later move runs the Accepts and Commit hooks.
    m_pending = true;
}

bool cntlEditGrid::CommitPending()
{
    if (!m_pending)
        return true;
    const QString text = m_txtInp->text();
    QString why;
    bool accepted = false;
    // A store that fails is shown and treated as a refusal: the host has
    // taken its records back, and the text stays in the box, not stored.
    const bool committed = ShowingFailure([&] {
        accepted = Accepts(m_editRow, m_editCol, text, why);
        if (!accepted)
            return;
        // Cleared before Commit; if the store fails, it is set again below so the text stays
        // pending.
        m_pending = false;
        ShowStatus(QString());
        Commit(m_editRow, m_editCol, text);
    });
    if (committed && accepted)
        return true;
    m_pending = true;
    // Only a failed check beeps here; a failed store was already shown by ShowingFailure.
    if (!accepted)
        Refuse(why);
    m_txtInp->selectAll();
    if (!m_txtInp->hasFocus())
        QTimer::singleShot(0, m_txtInp, [box = m_txtInp] {
            if (box->isVisible())
                box->setFocus(Qt::OtherFocusReason);
        });
    return false;
}

void cntlEditGrid::DiscardPending()
{
    // The box's text is left as it is; only the commit is dropped.
    m_pending = false;
}

void cntlEditGrid::Refuse(const QString &why)
{
    QApplication::beep();
    ShowStatus(why);
}

void cntlEditGrid::ShowStatus(const QString &text)
{
    if (!m_statusBar)
        return;
    if (text.isEmpty())
        m_statusBar->clearMessage();
    else
        m_statusBar->showMessage(text);
}

void cntlEditGrid::RememberRowOffset()
{
    const int offset = mGetSet::RowOffset(m_grid);
    // A negative offset means none could be read, so the last one is kept.
    if (offset >= 0)
        m_rowOffset = offset;
}

bool cntlEditGrid::BoxKeyPress(QKeyEvent *key)
{
    const int line = m_grid->currentIndex().row();
    if (line < 0)
        return false;
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        // Ctrl or Alt with Tab is left to Qt.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        const bool forwards = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
        if (!TabMovesCells()) {
            if (CommitPending()) {
                m_txtInp->hide();
                m_grid->setFocus(Qt::OtherFocusReason);
            }
            return true;
        }
        int toLine = m_editRow, toColumn = m_editCol;
        // MoveTo's result is ignored: a refused text keeps the box where it is.
        if (TabCell(toLine, toColumn, forwards)) {
            MoveTo(toLine, toColumn);
            return true;
        }
        // The grid's first or last editable cell: the focus leaves the grid
        // once the cell is committed.
        return !CommitPending();
    }
    case Qt::Key_Down:
        if (line < Rows() - 1)
            MoveTo(line + 1, m_editCol);
        return true;
    case Qt::Key_Up:
        if (line > 0)
            MoveTo(line - 1, m_editCol);
        return true;
    default:
        return BoxKey(key);
    }
}

void cntlEditGrid::BoxFocusOut(Qt::FocusReason reason)
{
    if (LeavesCell(reason))
        CommitPending();
}

bool cntlEditGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_txtInp) {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (BoxKeyPress(static_cast<QKeyEvent *>(event)))
                return true;
            break;
        case QEvent::FocusIn:
            // Reloads only when no text is pending and the focus did not come back from another
            // window or a menu.
            if (!m_pending && LeavesCell(static_cast<QFocusEvent *>(event)->reason()))
                LoadBox();
            break;
        case QEvent::FocusOut:
            BoxFocusOut(static_cast<QFocusEvent *>(event)->reason());
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void cntlEditGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The view fills the width and everything below the heading band, never a negative height.
    m_grid->resize(width(), qMax(0, height() - GridTop / TwipsPerPixel));
    LayoutHeaderButtons();
    FollowCell();
}

void cntlEditGrid::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    LayoutHeaderButtons();
    FollowCell();
}

// The box moves with its cell; a box never loaded for the current cell
// (a grid that opens it only when a cell is chosen) stays closed, so the
// cell shows its own text.
void cntlEditGrid::FollowCell()
{
    const QModelIndex current = m_grid->currentIndex();
    if (current.isValid() && current.row() == m_editRow && current.column() == m_editCol)
        PlaceBox();
}
