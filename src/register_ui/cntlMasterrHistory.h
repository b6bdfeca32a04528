#pragma once

#include <QWidget>

#include <memory>

class QLabel;
class QTreeWidget;
class cMaster;

// A register player's tournaments, newest first: per tournament the score
// and performance stored at the last recalculation, then a line per game.
// Read-only; nothing shows until Display runs.
class cntlMasterrHistory : public QWidget
{
    Q_OBJECT
public:
    explicit cntlMasterrHistory(QWidget *parent = nullptr);

    std::shared_ptr<cMaster> Master() const { return m_master; }
    void SetMaster(std::shared_ptr<cMaster> master) { m_master = std::move(master); }

    // A read that fails leaves no line shown, and is raised.
    void Display();

private:
    void Fill();

    std::shared_ptr<cMaster> m_master;
    QLabel *m_lblName = nullptr;
    QTreeWidget *m_tree = nullptr;
};
