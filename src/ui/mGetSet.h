#pragma once

#include <QString>

class QComboBox;
class QTableView;

// Helpers for list controls.
namespace mGetSet {

// Selects the last entry exactly equal to text; with none, nothing changes.
void SelectComboText(const QString &text, QComboBox *combo);

// Keeps the grid's current row on screen with n rows above it.
void KeepGridRowVisible(QTableView *grid, int n);

}
