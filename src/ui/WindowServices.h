#pragma once

// What the windows supply to the core, installed by each program at start:
// the busy pointer behind mCommon::BusyOn/BusyOff, the progress window
// behind progress() and the notes window behind notes(); and the key rule
// every window keeps: Enter on a focused push button presses that button.
// The prompt is installed by the programs themselves.
// Needs a QApplication; removed again when it quits.
void InstallWindowServices();
// Puts back the silent defaults and destroys the progress window.
void RemoveWindowServices();
