/*
 * Turns the player collection into six parallel text columns for a list, noting the line index of
 * each withdrawn entrant.
 */
#include "ui/EntrantRows.h"

#include "platform/Basic.h"
#include "records/cPlayer.h"
#include "records/cPlayers.h"

QString PinCell(const QString &pin)
{
    // Pads on the left to three characters, so "7" becomes "  7", and a longer pin is returned
    // unchanged.
    return pin.size() < 3 ? QString(3 - pin.size(), ' ') + pin : pin;
}

EntrantRows MakeEntrantRows(const cPlayers &players)
{
    EntrantRows rows;
    rows.columns.resize(6);
    for (auto &column : rows.columns)
        column.reserve(players.Count());
    for (const std::shared_ptr<cPlayer> &player : players) {
        const QString games = player->Games();
        if (player->Withdrawn())
            rows.withdrawn << int(rows.columns[0].size());
        rows.columns[0] << player->PlayerId();
        rows.columns[1] << PinCell(player->Pin());
        rows.columns[2] << player->DisplayName(false);
        rows.columns[3] << player->DisplayGrade();
        rows.columns[4] << (Basic::Val(games) > 0 ? player->DisplayScore() + '/' + games : QString());
        rows.columns[5] << (player->Withdrawn() ? QStringLiteral("True") : QStringLiteral("False"));
    }
    return rows;
}
