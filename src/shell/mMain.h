#pragma once

// The main program's module: its start-up and the state of the main
// window's menus.
namespace mMain {

// Enables the tournament commands from the open tournament (copy and
// delete when one is open, refresh grades and remove players only while it
// is unlocked) and the batch match while a grading list is stored. Does
// nothing before the main window is loaded.
void RefreshMainMenus();

}
