#pragma once

#include <QDialog>

class QAction;
class QTextBrowser;
class QToolBar;

// Shows the HTML page of a report and saves copies of it.
class frmWebPreview : public QDialog
{
    Q_OBJECT

public:
    explicit frmWebPreview(QWidget *parent = nullptr);

    // The file to show; set before the window is shown.
    QString mAddress;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();
    void SaveAs();

    QToolBar *tbCommands;
    QAction *m_saveAs;
    QTextBrowser *brwWebBrowser;
    bool m_loaded = false;
};
