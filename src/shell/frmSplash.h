#pragma once

#include <QWidget>

// The splash window shown while the main program starts: banner, platform
// and version, centred on the screen, without a title bar.
class frmSplash : public QWidget
{
    Q_OBJECT

public:
    explicit frmSplash(QWidget *parent = nullptr);
    ~frmSplash() override;

    // The loaded splash window, or nullptr: start-up shows it and the
    // first-run dialog hides and shows it again.
    static frmSplash *Instance();
    // Shows it and paints it at once: start-up gives the event loop no
    // turn until the main window is ready.
    void ShowNow();
};
