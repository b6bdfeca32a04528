#pragma once

#include <QString>

class PrintControl;
class QWidget;

// The windows the output services open: the print preview, the printer
// set-up dialog and the web page viewer. The program installs the Qt ones;
// without any installed nothing is shown, so a test never waits on a
// window it did not ask for.
class PrintWindows
{
public:
    virtual ~PrintWindows() = default;
    // Shows the control's document until the user closes the preview.
    virtual void preview(PrintControl &control) = 0;
    // Lets the user choose the control's printer and paper; true when
    // the choice was confirmed.
    virtual bool printerSetup(PrintControl &control) = 0;
    // Shows an HTML file until the user closes the window.
    virtual void webPreview(const QString &address, QWidget *owner) = 0;
};

// The installed windows, or null.
PrintWindows *printWindows();
void installPrintWindows(PrintWindows *windows);
