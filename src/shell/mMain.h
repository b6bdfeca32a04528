#pragma once

// The main program's module: its start-up and the state of the main
// window's menus.
namespace mMain {

// The start-up: splash, the one-copy check, the settings and database
// objects (gControl, gDatabase), the first-run dialog when there is no
// database yet, the database opened and upgraded, the settings loaded and the
// main window shown. True once the main window shows: the caller then runs
// the event loop and calls EndRun after it. False when the program ends in
// order before that (another copy runs, or the first-run dialog was left
// without a choice); the run is then already ended. Any error ends in the
// fatal report (mCommon::ReportFatalError), after the partial start is
// undone.
bool Main();

// The whole run on the application already made: the Qt prompt, the window
// services and the print windows installed, Main, the event loop, EndRun,
// and the services taken down again. The program's exit code.
int Run();

// Ends the run: the windows still loaded, the settings and database
// objects and the one-copy lock. Safe to call more than once.
void EndRun();

// Enables the tournament commands from the open tournament (copy and
// delete when one is open, refresh grades and remove players only while it
// is unlocked) and the batch match while a grading list is stored. Does
// nothing before the main window is loaded.
void RefreshMainMenus();

// The register view's buttons by its current player (Update and Delete need
// one; Match needs one and is hidden while no grading list is stored), then
// the main menus. Makes the register view, unshown, when it does not exist.
void RefreshMasterButtons();

// Sets the tournament view's buttons from the open tournament (all but
// Lock/Unlock disabled while it is locked; the entrant buttons need a
// selected entrant, Next Round a round to go to, Pairing && Results two
// entrants), then refreshes the main menus.
void RefreshTournamentButtons();

}
