#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The About box: the program's version, and System Info.
class frmAbout : public QDialog
{
    Q_OBJECT

public:
    explicit frmAbout(QWidget *owner = nullptr);

    // Linux has no system-information tool to start: this says so.
    void StartSysInfo();

public slots:
    // Esc lands here as well as Close.
    void reject() override;

private:
    void CloseBox();

    QLabel *m_lblPlatform;
    QLabel *m_lblVersion;
    QPushButton *m_cmdSysInfo;
    QPushButton *m_cmdOK;
};
