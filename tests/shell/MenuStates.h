#pragma once

#include "WindowTest.h"

#include <QAction>
#include <QString>

// Which of the main window's five changing items are enabled, in the order
// copy, delete, refresh grades, remove players, batch match: "1" enabled,
// "0" not.
inline QString menuStates(QWidget &main)
{
    QString s;
    for (const char *name : {"mnuFileCopy", "mnuFileDelete", "mnuTRefreshGrades", "mnuTRemoveAllPlayers",
                             "mnuTBCFMaster"})
        s += WindowTest::find<QAction>(&main, name)->isEnabled() ? '1' : '0';
    return s;
}
