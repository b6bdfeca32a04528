/*
 * Shows a register player's tournament history as a one-column tree. Display clears the name and
 * the tree, then runs Fill, clearing the tree again if Fill fails. Fill reads the tournaments the
 * player entered, newest first, and for each adds a root line of dates and name, a score line, and
 * one line per game from a query that brings the opponent with it. The name label gains a dot per
 * tournament while loading and is reset to the bare name at the end.
 */
#include "register_ui/cntlMasterrHistory.h"

#include "common/BusyCursor.h"
#include "data/Globals.h"
#include "data/cDatabase.h"
#include "platform/Basic.h"
#include "platform/CaseFold.h"
#include "records/PersonFields.h"
#include "records/cMaster.h"
#include "records/cPlayer.h"
#include "records/cResult.h"
#include "records/cTournament.h"
#include "ui/SaveOrUndo.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Sizes below are given in twips and divided by 15 to get pixels.
constexpr int TwipsPerPixel = 15;
const QString Indent = QStringLiteral("     ");

}

cntlMasterrHistory::cntlMasterrHistory(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("cntlMasterrHistory"));
    m_lblName = new QLabel(this);
    m_lblName->setObjectName(QStringLiteral("lblName"));
    // 285 / 15 gives a label at least 19 pixels high.
    m_lblName->setMinimumHeight(285 / TwipsPerPixel);
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("treHist"));
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    m_tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The column sizes to its longest line and does not stretch, so a long line widens the column
    // rather than being cut to the view's width.
    m_tree->header()->setStretchLastSection(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(75 / TwipsPerPixel);
    layout->addWidget(m_lblName);
    layout->addWidget(m_tree, 1);
    // 4695 / 15 and 4455 / 15 give a starting size of 313 by 297 pixels.
    resize(4695 / TwipsPerPixel, 4455 / TwipsPerPixel);
}

void cntlMasterrHistory::Display()
{
    BusyCursor busy;
    m_lblName->clear();
    // repaint paints at once, since Fill runs its queries without returning to the event loop.
    m_lblName->repaint();
    m_tree->clear();
    // A history read only in part would pass for the whole one.
    UndoOnFailure([this] { Fill(); }, [this] { m_tree->clear(); });
}

void cntlMasterrHistory::Fill()
{
    // With no player the label and tree stay empty.
    if (!m_master)
        return;
    const QString name = m_master->DisplayName(false);
    m_lblName->setText(name);
    m_lblName->repaint();
    const QString masterId = m_master->MasterId();
    // An empty master id runs no query: the tree stays empty, without even the "No Tournaments
    // played" line.
    if (!masterId.isEmpty()) {
        SqlConnection &db = gDatabase->Db();
        RecordSet tournaments = db.query(
            QStringLiteral("SELECT TId FROM Garvick WHERE TId IN (SELECT TId FROM Player WHERE MasterId = ?)"
                           " ORDER BY TDate DESC, TEnd DESC, Title COLLATE %1, Tourn COLLATE %1")
                .arg(QLatin1String(CaseFold::Collation)),
            {masterId});
        // The opponent comes with each game, so a long history costs three
        // queries a tournament, not one more for every game.
        const QString gamesSql = QStringLiteral(
            "SELECT r.\"Round\" AS GameRound, r.Board, r.White, r.Result, o.PId AS OpponentId,"
            " o.Surname AS OpponentSurname, o.Forename AS OpponentForename"
            " FROM Result r LEFT JOIN Player o ON o.TId = r.TId"
            "  AND o.PId = (CASE WHEN r.White = ? THEN r.Black ELSE r.White END)"
            " WHERE r.TId = ? AND (r.White = ? OR r.Black = ?) ORDER BY r.\"Round\"");
        // Counts the tournaments read, for the line shown when there are none.
        int count = 0;
        for (; !tournaments.eof(); tournaments.moveNext()) {
            ++count;
            const QString tournId = tournaments.text(QStringLiteral("TId"));
            cTournament tournament;
            tournament.Load(tournId);
            auto entry = std::make_shared<cPlayer>();
            entry->Load(tournId, QString(), masterId);

            // One dot per tournament as progress; on the third the label reads the name followed
            // by three dots.
            m_lblName->setText(m_lblName->text() + '.');
            m_lblName->repaint();

            auto *root = new QTreeWidgetItem(m_tree);
            root->setData(0, Qt::UserRole, QStringLiteral("I") + tournament.TournId());
            root->setText(0, tournament.TDate() + QStringLiteral(" - ") + tournament.TEnd() + ' '
                                 + tournament.DisplayName());
            const QString games = entry->Games();
            // With a games count of 5 the line reads "Result: score/5   Performance Grade: grade
            // (points/5)"; a count of zero gives "No games played".
            new QTreeWidgetItem(root, {Basic::Val(games) > 0
                                           ? QStringLiteral("Result: ") + entry->DisplayScore() + '/' + games
                                                 + QStringLiteral("   Performance Grade: ") + entry->PerformanceGrade()
                                                 + QStringLiteral(" (") + entry->GPoints() + '/' + games + ')'
                                           : QStringLiteral("No games played")});

            const QString playerId = entry->PlayerId();
            const QString entryName = entry->DisplayName(false);
            // The first placeholder picks the opponent by colour in the join, the second limits
            // rows to this tournament, and the last two match the player at either colour.
            RecordSet rows = db.query(gamesSql, {playerId, tournId, playerId, playerId});
            for (; !rows.eof(); rows.moveNext()) {
                auto opponent = std::make_shared<cPlayer>();
                opponent->SetPlayerId(rows.text(QStringLiteral("OpponentId")));
                opponent->SetSurname(rows.text(QStringLiteral("OpponentSurname")));
                opponent->SetForename(rows.text(QStringLiteral("OpponentForename")));
                const bool white = rows.text(QStringLiteral("White")) == playerId;
                cResult game;
                game.Load(rows.text(QStringLiteral("GameRound")), rows.text(QStringLiteral("Board")),
                          white ? entry : opponent, white ? opponent : entry, rows.text(QStringLiteral("Result")));
                const QString result = game.DisplayResult();
                // The left join keeps a game with no opponent row, whose empty OpponentId marks a
                // bye.
                const bool bye = opponent->PlayerId().isEmpty();
                QString line;
                // White's side is always written first: as white the player's name comes before
                // the result, as black after it.
                if (white)
                    line = Indent + game.Round() + QStringLiteral(": ") + name + QStringLiteral("  ") + result
                        + QStringLiteral("  ") + (bye ? QStringLiteral("Bye") : opponent->DisplayName(false));
                else if (bye)
                    line = Indent + game.Round() + QStringLiteral(": Bye  ") + result + QStringLiteral("  ") + entryName;
                else
                    line = Indent + game.Round() + QStringLiteral(": ") + opponent->DisplayName(false)
                        + QStringLiteral("  ") + result + QStringLiteral("  ") + name;
                new QTreeWidgetItem(root, {line});
            }
        }
        if (count == 0) {
            auto *none = new QTreeWidgetItem(m_tree, {QStringLiteral("No Tournaments played")});
            none->setData(0, Qt::UserRole, QStringLiteral("I0"));
        }
    }
    // The bare name replaces the progress dots.
    m_lblName->setText(name);
    m_lblName->repaint();
    // Expands the first top-level item, the newest tournament.
    if (m_tree->topLevelItemCount() > 0)
        m_tree->topLevelItem(0)->setExpanded(true);
}
