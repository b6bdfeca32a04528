#include "records/cPlayers.h"

#include "data/Globals.h"
#include "data/cDatabase.h"
#include "records/cPlayer.h"
#include "records/cTournament.h"

namespace {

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
    for (; !rs.eof(); rs.moveNext()) {
        auto player = std::make_shared<cPlayer>();
        player->LoadRow(rs);
        Add(player, player->PlayerId());
    }
}

std::shared_ptr<cPlayer> cPlayers::Load(const QString &tournId, const QString &playerId)
{
    auto player = std::make_shared<cPlayer>();
    player->Load(tournId, playerId, QString());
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

// The rows go first: a failure leaves the entrant both stored and held.
void cPlayers::Remove(const QString &key)
{
    m_players.Item(key)->Delete();
    m_players.Remove(key);
}

void cPlayers::Remove(int position)
{
    m_players.Item(position)->Delete();
    m_players.Remove(position);
}
