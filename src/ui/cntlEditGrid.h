#pragma once

#include <QPoint>
#include <QVector>
#include <QWidget>

class DataListModel;
class QKeyEvent;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QStatusBar;
class QTableView;

// The editable grid that the keyboard-entry lists stand on: lines of text
// cells (column 0 the hidden line key) under a band of heading buttons, and
// one input box floated over the current cell.
//
// Heading buttons sort ascending on the first click and descending on the
// next; the sort column's button carries the order code as its "Tag"
// property ("7" ascending, "8" descending), the other buttons an empty tag.
// The line that was current stays current and keeps its place on screen.
//
// Keys are caught in the input box before Qt's focus chain sees them: Tab
// and Shift+Tab move along the grid's Tab cycle and leave the grid only at
// its first and last editable cell; Up and Down keep the column. Any move,
// a click on another cell, a scroll or the box losing the focus first checks
// the box's text and commits it to the cell it was loaded from; a refused
// text beeps, is selected, keeps the box where it is and puts the reason in
// the host's status bar. The grid itself never takes the focus from the box
// by a click; it holds the focus only while the edited line is scrolled out
// of view, and a cell move there opens the box again.
//
// A grid built on this one states its columns (SetupColumns), fills its
// lines (Fill, then SetStruck), and answers the hooks below. Each hook's
// default is the plain behaviour, so a grid overrides only where it differs:
//   CompareCells   the order of two cells of the sort column (default: empty
//                  cells last in both orders, else by character code)
//   EditColumnFor  which cell a current cell edits (a name edits its pin)
//   InputBoxRect   where the box stands over that cell (default: on it)
//   TabCell        the next or previous cell of the Tab cycle, or none at
//                  the grid's edges (default: none, so Tab leaves the grid)
//   TabMovesCells  false makes Tab and Shift+Tab commit the box and close it
//                  on the same line instead of moving (the player grid);
//                  Up and Down still move between lines
//   EditText       the text the box is loaded with (default: the cell's)
//   BoxKey         a key typed into the box that the grid turns into an
//                  entry itself (true: the key is dropped)
//   Accepts        whether a text may be committed, and why not
//   Commit         stores an accepted text (default: into the cell)
//   NameColumn     the column FindRow's name mode searches
//   OpensBoxOnFill false leaves the box closed after Fill until a cell
//                  becomes current (the player grid)
// Grid() gives the view itself, for what a grid adds around it (whole-line
// selection, double clicks, a type-ahead search while the view holds the
// focus).
class cntlEditGrid : public QWidget
{
    Q_OBJECT
public:
    explicit cntlEditGrid(QWidget *parent = nullptr);

    int Rows() const;
    // The current line, or -1 without lines.
    int Row() const;
    void Refresh();
    // The focus goes to the input box over the current cell.
    void SetFocus();

    // Wide enough for every column and the scroll bar.
    QSize sizeHint() const override;

    // Where refusals say why; none by default.
    void SetStatusBar(QStatusBar *bar) { m_statusBar = bar; }

    // Checks the input box's text and commits it to its cell. False when
    // the text is refused (the box keeps it, beeps, and says why); hosts
    // call this before they act on the grid's lines (OK, a change of round).
    bool CommitPending();
    // Forgets the box's text: the host is closing and the lines it was
    // typed for are gone.
    void DiscardPending();

    // The sort column and its order code (7 or 8).
    int SortColumn() const { return m_sortCol; }
    int SortOrder() const { return m_sortOrder; }

    enum class FindMode { Key, Name };

signals:
    // The current line or cell changed while the grid is shown, or FindRow
    // ended with the grid shown.
    void RowChange();

protected:
    struct ColumnSpec {
        QString heading;   // the caption of the column's heading button
        int width;         // twips, widened to the heading; 0 hides the column and its button
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
        // Takes the room the grid has beyond its columns' widths (one column).
        bool widens = false;
    };

    // The sort that a new grid starts with: column and order code.
    void InitSort(int column, int order);
    void SetupColumns(const QVector<ColumnSpec> &columns);

    // Replaces every line (one inner vector a column) with the given cells
    // in italic, struck-through type (line as given, column), sorts them in
    // the current order, makes the first line current in the sort column
    // and loads the input box there. The grid is hidden meanwhile.
    void Fill(QVector<QVector<QString>> columns, const QVector<QPoint> &struckCells = {});
    // Italic, struck-through type for one cell (a line as shown).
    void SetStruck(int line, int column, bool struck);
    QString Cell(int line, int column) const;
    void SetCell(int line, int column, const QString &text);

    // The cell whose text the input box holds.
    int EditRow() const { return m_editRow; }
    int EditCol() const { return m_editCol; }
    QLineEdit *InputBox() const { return m_txtInp; }
    QTableView *Grid() const { return m_grid; }

    // Key mode: the first line from line 1 on whose key equals the value.
    // Name mode: the first line whose name starts with the value in any
    // case, else the last line that sorts before it (lines sorted by name).
    // Line 0 when nothing matches.
    void FindRow(FindMode mode, const QString &value);

    // A refusal that is not a check of the box: beep and say why.
    void Refuse(const QString &why);

    virtual int CompareCells(int column, const QString &a, const QString &b, bool ascending) const;
    virtual int EditColumnFor(int column) const { return column; }
    virtual QRect InputBoxRect(const QRect &cell) const { return cell; }
    // Moves (line, column) one step along the Tab cycle; false when the
    // step would leave the grid.
    virtual bool TabCell(int &line, int &column, bool forwards) const;
    virtual bool TabMovesCells() const { return true; }
    virtual QString EditText(int line, int column) const { return Cell(line, column); }
    virtual bool BoxKey(QKeyEvent *key);
    virtual bool Accepts(int line, int column, const QString &text, QString &why) const;
    virtual void Commit(int line, int column, const QString &text);
    virtual int NameColumn() const { return 2; }
    virtual bool OpensBoxOnFill() const { return true; }

    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void LayoutHeaderButtons();
    void HeaderPressed(int index);
    void Sort();
    void CurrentChanged(const QModelIndex &current);
    void Scrolled();
    // Makes the cell current; false when the box's text was refused.
    bool MoveTo(int line, int column);
    void SetCurrent(int line, int column);
    void PlaceBox();
    void FollowCell();
    void LoadBox();
    bool BoxKeyPress(QKeyEvent *key);
    void BoxFocusOut(Qt::FocusReason reason);
    bool EditLineVisible() const;
    void RememberRowOffset();
    void ShowStatus(const QString &text);

    QTableView *m_grid;
    DataListModel *m_model;
    QPushButton *m_buttons[11];
    QLineEdit *m_txtInp;
    QStatusBar *m_statusBar = nullptr;
    QVector<int> m_widths;   // twips
    int m_widening = -1;

    int m_sortCol = 1;
    int m_sortOrder = 7;
    int m_editRow = -1;
    int m_editCol = -1;
    int m_rowOffset = 0;
    // The box holds a loaded text not yet committed.
    bool m_pending = false;
    // Set while the grid moves or fills itself: cell changes and scrolls
    // it causes are not the user's.
    int m_quiet = 0;
};
