#pragma once

#include <QWidget>

#include <memory>

class QGridLayout;
class QLabel;
class cBCFMaster;
class cMaster;

// Read-only panels of the grading-list match dialog: the register player
// on the left, the selected grading-list entry on the right. Each is one
// frame (frmLabel) of captions and value labels that fills the panel.
class cntlMasterSummary : public QWidget
{
    Q_OBJECT
public:
    explicit cntlMasterSummary(QWidget *parent = nullptr);
    std::shared_ptr<cMaster> Master() const { return m_master; }
    void SetMaster(std::shared_ptr<cMaster> master) { m_master = std::move(master); }
    void Display();

private:
    std::shared_ptr<cMaster> m_master;
};

class cntlBCFMasterDetails : public QWidget
{
    Q_OBJECT
public:
    explicit cntlBCFMasterDetails(QWidget *parent = nullptr);
    std::shared_ptr<cBCFMaster> BCFMaster() const { return m_entry; }
    void SetBCFMaster(std::shared_ptr<cBCFMaster> entry) { m_entry = std::move(entry); }
    // The entry, or with none an empty panel.
    void Display();

private:
    std::shared_ptr<cBCFMaster> m_entry;
};
