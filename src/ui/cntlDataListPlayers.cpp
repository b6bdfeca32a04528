// The players' list: the open tournament's entrants in collection order.
#include "ui/DataListModel.h"
#include "ui/cntlDataList.h"
#include "data/Globals.h"
#include "data/cControl.h"
#include "platform/AppError.h"
#include "platform/Basic.h"
#include "records/cPlayer.h"
#include "records/cPlayers.h"
#include "records/cTournament.h"

void cntlDataList::LoadPlayers()
{
    const std::shared_ptr<cTournament> tournament = gControl ? gControl->Tournament() : nullptr;
    if (!tournament)
        throw AppError(ErrorNumber::InvalidUseOfNull, QStringLiteral("cntlDataList"),
                       QStringLiteral("No tournament is open."));
    QVector<QVector<QString>> cells(6);
    QVector<int> withdrawn;
    for (const std::shared_ptr<cPlayer> &player : *tournament->Players()) {
        const QString pin = player->Pin();
        const QString games = player->Games();
        if (player->Withdrawn())
            withdrawn << int(cells[0].size());
        cells[0] << player->PlayerId();
        cells[1] << (pin.size() < 3 ? QString(3 - pin.size(), ' ') + pin : pin);
        cells[2] << player->DisplayName(false);
        cells[3] << player->DisplayGrade();
        cells[4] << (Basic::Val(games) > 0 ? player->DisplayScore() + '/' + games : QString());
        cells[5] << (player->Withdrawn() ? QStringLiteral("True") : QStringLiteral("False"));
    }
    m_model->setColumns(std::move(cells));
    for (int row : withdrawn)
        m_model->setStruck(row, true);
}
