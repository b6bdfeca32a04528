#pragma once

#include <QString>
#include <QVector>

#include <functional>

class QComboBox;
class QPushButton;
class QTableView;
class QWidget;

// Helpers for list controls.
namespace mGetSet {

// Selects the last entry exactly equal to text; with none, nothing changes.
void SelectComboText(const QString &text, QComboBox *combo);

// Keeps the grid's current row on screen with n rows above it.
void KeepGridRowVisible(QTableView *grid, int n);

// The grid list controls: a band of heading buttons 240 twips high above
// the grid, a twip being a fifteenth of a pixel.
inline constexpr int TwipsPerPixel = 15;
inline constexpr int GridTopTwips = 240;

// The grid of a list control: no headings of its own (the buttons are
// them), one line or cell selected, no editing in place, Tab leaving it.
void SetUpListGrid(QTableView *grid);
// Eleven heading buttons, "cmdButton_0" to "cmdButton_10", outside the
// tab order and hidden until laid out; a click on button k calls pressed(k).
void MakeHeadingButtons(QWidget *owner, QPushButton *(&buttons)[11], const std::function<void(int)> &pressed);
// Button k over column k (widths in twips, a width of 0 hiding both), a
// 250-twip filler button after the last column, the others hidden.
void LayoutHeadingButtons(QPushButton *const (&buttons)[11], const QVector<int> &widthsTwips);
// Column k of the grid and heading button k at the widths given (twips,
// 0 hiding both), except that the room the grid has beyond them, with its
// scroll bar's room kept, widens the widening column (-1: none): a list
// shows what it can of its names at the font in use.
void FitColumns(QTableView *grid, QPushButton *const (&buttons)[11], const QVector<int> &widthsTwips,
                int wideningColumn);
// The current row's distance from the top visible row; -1 when the grid has
// no current row.
int RowOffset(const QTableView *grid);

}
