#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// The twin dialogs that choose the dBase file of a new federation list:
// a path box with the list's default name, a "..." button that browses
// and checks the file through the dBase reader, OK and Cancel. They choose
// only; the menu command loads. Made for one use and closed by OK or Cancel.
class frmLoadList : public QDialog
{
    Q_OBJECT

public:
    // After OK: the path box's text.
    QString mAction;
    // True after Cancel (also Esc and the close box), false after OK.
    bool mCancel = true;

    void reject() override;

protected:
    struct Texts {
        const char *objectName;
        QString caption;
        QString instruction;
        QString boxDefault;      // what the path box starts with
        QString browseDefault;   // the file dialog's starting name
    };
    frmLoadList(const Texts &texts, QWidget *parent);

private:
    void cmdBrowse_Click();
    void cmdOK_Click();

    QString m_browseName;
    QLineEdit *txtSelectDb;
    QPushButton *cmdBrowse;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;
};

// A new federation grading list ("Players.dbf").
class frmLoadBCFList : public frmLoadList
{
    Q_OBJECT
public:
    explicit frmLoadBCFList(QWidget *parent = nullptr);
};

// A new federation club list ("clubs.dbf").
class frmLoadClubList : public frmLoadList
{
    Q_OBJECT
public:
    explicit frmLoadClubList(QWidget *parent = nullptr);
};
