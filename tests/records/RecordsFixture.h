#pragma once

#include "RegisterFixture.h"

#include "records/cPlayer.h"
#include "records/cPlayers.h"
#include "records/cResult.h"
#include "records/cResults.h"
#include "records/cTournament.h"

#include <QStringList>

// A fresh database with a settings object; tests open a tournament in it.
class RecordsTest : public RegisterFixture
{
protected:
    // Stores a tournament and makes it the open one.
    std::shared_ptr<cTournament> openTournament(const QString &type = "B", const QString &rounds = "5",
                                                const QString &defGrade = "");
    // Stores an entrant of the open tournament (and adds it to its players).
    std::shared_ptr<cPlayer> addEntrant(const QString &surname, const QString &longPlay = "",
                                        const QString &pin = "");
    // Stores a pairing row directly; 0 for no player, "" for a Null board.
    void storeRow(int round, const QString &board, int white, int black, const QString &result);
    // The open tournament's stored rows as "round/board/white/black/result"
    // in table order, "-" for Null.
    QStringList storedRows(int round = 0);
};
