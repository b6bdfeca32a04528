// The players' list: the open tournament's entrants in collection order.
#include "ui/DataListModel.h"
#include "ui/EntrantRows.h"
#include "ui/cntlDataList.h"
#include "data/Globals.h"
#include "data/cControl.h"
#include "platform/AppError.h"
#include "records/cPlayers.h"
#include "records/cTournament.h"

// Fills the model from the open tournament's players with the columns MakeEntrantRows builds, then
// strikes through each row it lists as withdrawn.
void cntlDataList::LoadPlayers()
{
    const std::shared_ptr<cTournament> tournament = gControl ? gControl->Tournament() : nullptr;
    // Both a missing control and no open tournament throw AppError before the model is touched.
    if (!tournament)
        throw AppError(ErrorNumber::InvalidUseOfNull, QStringLiteral("cntlDataList"),
                       QStringLiteral("No tournament is open."));
    EntrantRows rows = MakeEntrantRows(*tournament->Players());
    m_model->setColumns(std::move(rows.columns));
    // Striking comes after setColumns, on the rows just set.
    for (int row : rows.withdrawn)
        m_model->setStruck(row, true);
}
