#pragma once

#include <QWidget>

// The splash window shown while the main program starts: banner, platform
// and version, centred on the screen, without a title bar.
class frmSplash : public QWidget
{
    Q_OBJECT

public:
    explicit frmSplash(QWidget *parent = nullptr);
};
