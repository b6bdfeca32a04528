#pragma once

class cntlMasterList;
class frmMaster;

// The register view's procedures that the main window's commands share.
namespace mMaster {

// "Players" pressed, "Tournament" released, the register view shown (made
// on first use), then its buttons and the main menus refreshed.
void ShowMasterWindow();

// The panel on the selected tab (details or history) shows the current
// register player; the other tab waits until it is selected.
void RefreshMasterTab(frmMaster *frm);

// The register player of the list's selected row becomes the current one.
// A row that can't be read makes none current (the failure is shown), as no
// row selected: nothing half read is edited or saved, and the player
// current before never stands in for the row.
void MakeSelectedCurrent(cntlMasterList *list);

}
