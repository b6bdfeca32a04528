#pragma once

#include <QWidget>

class QPushButton;
class QTabWidget;
class cntlContactDetails;
class cntlMasterList;
class cntlMasterrHistory;

// The contacts window, laid out as the register window: a list on the left,
// a contact's details and history on tabs at the right, and the register's
// buttons. No command opens it and it does nothing of its own yet: its list
// stays empty and its buttons have no action.
class frmContact : public QWidget
{
    Q_OBJECT
public:
    explicit frmContact(QWidget *parent = nullptr);

    cntlMasterList *List() const { return m_lstContact; }
    QTabWidget *Tabs() const { return m_tbContact; }
    cntlContactDetails *Details() const { return m_details; }
    cntlMasterrHistory *History() const { return m_history; }

    QPushButton *cmdNew, *cmdUpdate, *cmdDelete, *cmdView, *cmdMatch;

private:
    cntlMasterList *m_lstContact;
    QTabWidget *m_tbContact;
    cntlContactDetails *m_details;
    cntlMasterrHistory *m_history;
};
