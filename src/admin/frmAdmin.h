#pragma once

#include <QDialog>

#include <functional>

class QAction;

// The administration window: a menu of Backup, Restore, Tidy and About over
// gDatabase, shown modally by the start-up.
class frmAdmin : public QDialog
{
    Q_OBJECT

public:
    explicit frmAdmin(QWidget *owner = nullptr);

    void FileBackup();
    void FileRestore();
    void FileTidy();
    void HelpAbout();

    // What Restore and Tidy show while the main program runs: `action` is
    // "restore" or "tidy".
    static QString MainProgramRunningText(const QString &action);
    // What they show while another administration program restores or tidies.
    static QString OtherAdministrationText(const QString &action);

protected:
    // Esc would end the program: only Exit and the close box do.
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Runs `work` holding the main program's one-copy lock, so that neither
    // the main program nor another administration program runs now or starts
    // while the file is replaced.
    void WithMainProgramClosed(const QString &action, const std::function<void()> &work);
};
