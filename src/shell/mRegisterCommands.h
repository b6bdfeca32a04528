#pragma once

class QWidget;

// The main window's commands on the register, the federation lists, the
// settings and the database file (Tools menu): the list imports, Options,
// Tidy, Backup and Restore.
namespace mRegisterCommands {

// Steps through the register in name order with the grading-list match
// dialog: a player with a federation code takes the grades of the list's
// entry with that code at once; a player without one waits for the user's
// Match, Next >>> or Stop.
void BatchMatch(QWidget *owner);

// Chooses a list file, then replaces the stored list with it in one
// transaction: a file that is missing, damaged or empty leaves the stored
// list as it was and says why.
void LoadBCFMasterList(QWidget *owner);
void LoadClubList(QWidget *owner);

void Options(QWidget *owner);

void Tidy();
void Backup();
void Restore();

// After the database file has been replaced under the program: the settings
// row, the current register player and the open tournament read again from
// the new file, and the windows that show them refreshed (the tournament
// view closes when the file no longer holds its tournament), so nothing on
// screen or in memory comes from the replaced file.
void ReloadDatabase();

}
