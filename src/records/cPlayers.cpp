/*
 * Keeps a tournament's entrants in memory in step with the Player and Result tables. New ids and
 * pins come from the highest stored value. Entrants come in from the master list, or from one
 * query for the whole field. Removals delete rows inside a transaction before memory changes for
 * good. RemoveHeld takes a Kept snapshot of the collection, the entrants' figures and the open
 * tournament's pairing rows first, and calls Keep only after the commit, so a throw anywhere in
 * between puts memory back. The pairing rows in memory are touched only when this collection
 * belongs to the open tournament.
 */
#include "records/cPlayers.h"

#include "data/Globals.h"
#include "data/cControl.h"
#include "data/cDatabase.h"
#include "platform/Basic.h"
#include "records/cMaster.h"
#include "records/cPlayer.h"
#include "records/cResults.h"
#include "records/cTournament.h"

namespace {

// Reads the column's maximum over the open tournament's rows, whatever tournament the collection
// holds, and adds one: a highest pin of 41 gives "42". Max is NULL when the tournament has no rows
// or none with a value in that column, so numbering then starts at "1".
QString NextAfterHighest(const QString &column)
{
    const QVariant highest = gDatabase->Db().scalar(
        QStringLiteral("SELECT Max(%1) FROM Player WHERE TId = ?").arg(column), {OpenTournament().TournId()});
    if (highest.isNull())
        return QStringLiteral("1");
    return QString::number(highest.toLongLong() + 1);
}

}

QString cPlayers::NextPlayerId()
{
    return NextAfterHighest(QStringLiteral("PId"));
}

QString cPlayers::NextPin()
{
    return NextAfterHighest(QStringLiteral("Pin"));
}

std::shared_ptr<cPlayer> cPlayers::AddFromMaster(const QString &tournId, const cMaster &master)
{
    auto player = std::make_shared<cPlayer>();
    player->CreateFromMaster(tournId, master);
    // Keyed by the id CreateFromMaster has just stored, so item() by that id finds it.
    Add(player, player->PlayerId());
    return player;
}

std::shared_ptr<cPlayer> cPlayers::EnterFromMaster(const QString &tournId, const cMaster &master)
{
    if (master.MasterId().isEmpty() || !ValidAddPlayer(master.MasterId()))
        return nullptr;
    return AddFromMaster(tournId, master);
}

void cPlayers::LoadGradesFromMaster()
{
    struct Grades {
        std::shared_ptr<cPlayer> player;
        QString longPlay, longPlayLett, rapidPlay, rapidPlayLett, fide;
    };
    std::vector<Grades> before;
    SqlConnection &db = gDatabase->Db();
    try {
        Transaction t(db);
        for (const auto &p : m_players) {
            if (p->MasterId().isEmpty())
                continue;
            cMaster master;
            master.Load(p->MasterId());
            // A person no longer on the master list leaves the entrant's
            // grades as they are: an empty record would wipe them.
            if (master.MasterId().isEmpty())
                continue;
            // Only entrants actually changed are recorded, so the rollback restores exactly those
            // and no others.
            before.push_back({p, p->LongPlay(), p->LongPlayLett(), p->RapidPlay(), p->RapidPlayLett(), p->FIDE()});
            p->UpdateGradesFromMaster(master);
        }
        t.commit();
    } catch (...) {
        // Nothing was stored: the entrants show what the tables hold.
        for (const Grades &g : before) {
            g.player->SetLongPlay(g.longPlay);
            g.player->SetLongPlayLett(g.longPlayLett);
            g.player->SetRapidPlay(g.rapidPlay);
            g.player->SetRapidPlayLett(g.rapidPlayLett);
            g.player->SetFIDE(g.fide);
        }
        throw;
    }
}

bool cPlayers::ValidAddPlayer(const QString &masterId) const
{
    for (const auto &p : m_players)
        if (p->MasterId() == masterId)
            return false;
    return true;
}

void cPlayers::LoadAllPlayers()
{
    // One query for the whole field: a congress has over a thousand entrants.
    RecordSet rs = gDatabase->Db().query(
        QStringLiteral("SELECT %1 FROM Player WHERE TId = ? ORDER BY Pin, Surname, Forename")
            .arg(cPlayer::SelectColumns()),
        {OpenTournament().TournId()});
    // Read whole before any entrant joins: a read that fails part-way
    // leaves the entrants as they were.
    std::vector<std::shared_ptr<cPlayer>> stored;
    for (; !rs.eof(); rs.moveNext()) {
        auto player = std::make_shared<cPlayer>();
        player->LoadRow(rs);
        stored.push_back(std::move(player));
    }
    // The keys are the stored player ids, and the query's order becomes the collection order.
    for (auto &player : stored)
        Add(player, player->PlayerId());
}

std::shared_ptr<cPlayer> cPlayers::Load(const QString &tournId, const QString &playerId)
{
    auto player = std::make_shared<cPlayer>();
    player->Load(tournId, playerId, QString());
    // Keyed by the id asked for, not by what was read, so an id without a row still finds the
    // empty entrant.
    Add(player, playerId);
    return player;
}

void cPlayers::Add(std::shared_ptr<cPlayer> player, const QString &key)
{
    m_players.Add(std::move(player), key);
}

std::shared_ptr<cPlayer> cPlayers::item(const QString &key) const
{
    if (key.isEmpty() || key == QLatin1String("0"))
        return nullptr;
    return m_players.Item(key);
}

std::shared_ptr<cPlayer> cPlayers::item(int position) const
{
    return m_players.Item(position);
}

void cPlayers::Remove(const QString &key)
{
    RemoveHeld(m_players.Item(key), [this, &key] { m_players.Remove(key); });
}

void cPlayers::Remove(int position)
{
    RemoveHeld(m_players.Item(position), [this, position] { m_players.Remove(position); });
}

void cPlayers::RemoveHeld(const std::shared_ptr<cPlayer> &player, const std::function<void()> &takeOut)
{
    const QString id = player->PlayerId();
    const std::shared_ptr<cTournament> open = OwningOpenTournament();
    // The snapshot is made before the transaction opens, so on a throw it is destroyed after the
    // transaction and restores memory; Keep follows the commit and nothing else.
    Kept kept(*this);
    {
        Transaction t(gDatabase->Db());
        player->DeleteStored();
        // Taken out of the collection before the recalculation, which saves every entrant, so the
        // entrant whose row has just gone is neither counted nor saved.
        takeOut();
        DropPairingsOf(*player, id);
        // The opponents' games against the entrant went with it.
        if (open)
            RecalcAll(Basic::CInt(Basic::Val(open->Rounds())));
        t.commit();
    }
    kept.Keep();
    // Cleared only after Keep, so a failed removal leaves the entrant's fields whole in the
    // restored collection.
    player->Clear();
}

void cPlayers::RemoveAll()
{
    SqlConnection &db = gDatabase->Db();
    const QString tournId = OpenTournament().TournId();
    {
        Transaction t(db);
        // Both deletions share one unit, so the pairing rows and the entrants go together or not
        // at all.
        db.exec(QStringLiteral("DELETE FROM Result WHERE TId = ?"), {tournId});
        db.exec(QStringLiteral("DELETE FROM Player WHERE TId = ?"), {tournId});
        t.commit();
    }
    // Memory is emptied only after the commit; taking position 1 each time walks a collection that
    // shrinks from the front.
    while (m_players.Count() > 0) {
        const std::shared_ptr<cPlayer> player = m_players.Item(1);
        m_players.Remove(1);
        DropPairingsOf(*player, player->PlayerId());
    }
}

// The pairing rows in memory follow the table at once: a score
// recalculation or a report before the next load must not count games
// that no longer exist.
void cPlayers::DropPairingsOf(const cPlayer &entrant, const QString &playerId)
{
    if (const std::shared_ptr<cTournament> open = OwningOpenTournament())
        open->Results()->RemoveRowsOf(entrant, playerId);
}

std::shared_ptr<cTournament> cPlayers::OwningOpenTournament() const
{
    const std::shared_ptr<cTournament> open = gControl ? gControl->Tournament() : nullptr;
    // Null when there is no control or no open tournament, and also when this object is not the
    // open tournament's own collection.
    return open && open->Players().get() == this ? open : nullptr;
}

cPlayers::Kept::Kept(cPlayers &players)
    : m_players(players), m_collection(players.m_players), m_playerArray(players.m_playerArray),
      m_idIndex(players.m_idIndex)
{
    // Figures are kept one by one because the collection holds the entrants by shared pointer:
    // putting the collection back alone would not undo a changed score inside an entrant.
    m_figures.reserve(static_cast<size_t>(players.Count()));
    for (const auto &p : players)
        m_figures.push_back({p, p->Score(), p->TieBreak(), p->Games(), p->GPoints(), p->ColourPreference(),
                             p->ColourSeeker()});
    if (const std::shared_ptr<cTournament> open = players.OwningOpenTournament()) {
        m_results = open->Results();
        m_rows = m_results->All();
    }
}

cPlayers::Kept::~Kept()
{
    if (m_keep)
        return;
    m_players.m_players = std::move(m_collection);
    m_players.m_playerArray = std::move(m_playerArray);
    m_players.m_idIndex = std::move(m_idIndex);
    for (const Figures &f : m_figures) {
        f.player->SetScore(f.score);
        f.player->SetTieBreak(f.tieBreak);
        f.player->SetGames(f.games);
        f.player->SetGPoints(f.gPoints);
        f.player->SetColourPreference(f.colourPreference);
        f.player->SetColourSeeker(f.colourSeeker);
    }
    if (m_results)
        m_results->SetAll(std::move(m_rows));
}

int cPlayers::StoredPairingsOf(const QString &playerId) const
{
    // A row in which the entrant is both White and Black counts once.
    return gDatabase->Db()
        .scalar(QStringLiteral("SELECT Count(*) FROM Result WHERE TId = ? AND (White = ? OR Black = ?)"),
                {OpenTournament().TournId(), playerId, playerId})
        .toInt();
}
