#pragma once

#include <QDialog>
#include <QStringList>

#include <optional>

class cntlDataList;
class QPushButton;

// The club picker: the federation's club list, from which the master and
// player details panels take a grade club. Loaded hidden at start-up and
// only hidden by its buttons, so it keeps its list, selection and size; it
// is loaded again after a club-list import so the new clubs show. The list
// is read on its first showing (or first use through List), so loading it
// costs the start-up nothing.
class frmGradeClub : public QDialog
{
    Q_OBJECT

public:
    // The program's one club picker, made hidden (over `owner`) when none is
    // loaded.
    static frmGradeClub &Load(QWidget *owner = nullptr);
    // The loaded picker, or null.
    static frmGradeClub *Instance();
    static void Unload();

    // What the details panels' "..." buttons do: the picker shown over
    // `owner`, standing on the first of `startNames` that is not empty. The
    // chosen club's code (empty for Clear), or nothing after Cancel.
    static std::optional<QString> PickFor(QWidget *owner, const QStringList &startNames);

    // In: a club name, or its beginning, to preselect. Out: the chosen
    // club's code, empty after Clear, unchanged after Cancel.
    QString mClub;
    // True after Cancel (also Esc and the close box), false after OK and
    // Clear.
    bool mCancel = true;

    // The club list, read first if it has not been yet.
    cntlDataList *List();

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    explicit frmGradeClub(QWidget *parent);
    ~frmGradeClub() override;
    void cmdOk_Click();
    void cmdClear_Click();
    void UpdateButtons();
    void ListClubs();

    cntlDataList *lstClub;
    QPushButton *cmdClear;
    QPushButton *cmdOk;
    QPushButton *cmdCancel;
    bool m_listed = false;
};
