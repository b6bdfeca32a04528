/*
 * Gives the entrants pins and checks them. Each allocation builds a list of entrants, decides the
 * pin for each slot, and hands both to AllocatePins. AllocatePins sets the pins, saves every
 * entrant as one unit, and puts the old pins back if the save throws. The sorted allocations and
 * PinsValidate reorder the member array and rebuild the id index; PinsClear and PinsByRandom work
 * on a local list in collection order.
 */
#include "records/cPlayers.h"

#include "platform/Basic.h"
#include "records/cPlayer.h"

#include <QRandomGenerator>

bool cPlayers::ValidPin(const QString &pin) const
{
    // Pins are stored trimmed and matched as text: " 7" finds pin "7", but "07" does not.
    const QString wanted = pin.trimmed();
    for (const auto &p : m_players)
        if (p->Pin() == wanted)
            return true;
    return false;
}

void cPlayers::PinsClear()
{
    if (Count() == 0)
        return;
    mPlayerArray::PlayerArray inOrder;
    mPlayerArray::LoadPlayerArray(*this, inOrder);
    AllocatePins(inOrder, [](int) { return QString(); });
}

void cPlayers::PinsByGrade() { PinsBySort(1); }
void cPlayers::PinsByName() { PinsBySort(2); }
void cPlayers::PinsByOrder() { PinsBySort(3); }

void cPlayers::PinsBySort(int mode)
{
    using namespace mPlayerArray;
    if (Count() == 0)
        return;
    LoadPlayerArray(*this, m_playerArray);
    SortPlayers(mode, m_playerArray);
    BuildIdIndex(*this, m_playerArray, m_idIndex);
    AllocatePins(m_playerArray, [](int slot) { return QString::number(slot); });
}

void cPlayers::PinsByRandom()
{
    const int n = Count();
    if (n == 0)
        return;
    // Each draw claims a random free slot, looking onward (and round to the
    // first) from where it lands; the entrant at a position takes the
    // number of the draw that claimed that slot.
    std::vector<int> drawOfSlot(static_cast<size_t>(n), 0);
    QRandomGenerator *random = QRandomGenerator::global();
    for (int k = 1; k <= n; ++k) {
        // generateDouble stays below 1, so s runs from 0 to n-1. With n = 3 and draws landing on
        // 1, 1 and 2, draw 1 takes slot 1, draw 2 steps on to slot 2, and draw 3 wraps to slot 0;
        // the entrants in collection order then take pins 3, 1, 2.
        int s = static_cast<int>(random->generateDouble() * n);
        // A free slot always exists, since draw k finds only k-1 slots taken.
        while (drawOfSlot[static_cast<size_t>(s)] != 0)
            s = (s + 1) % n;
        drawOfSlot[static_cast<size_t>(s)] = k;
    }
    mPlayerArray::PlayerArray inOrder;
    mPlayerArray::LoadPlayerArray(*this, inOrder);
    AllocatePins(inOrder, [&drawOfSlot](int j) { return QString::number(drawOfSlot[static_cast<size_t>(j - 1)]); });
}

void cPlayers::AllocatePins(const mPlayerArray::PlayerArray &players, const std::function<QString(int slot)> &pinOf)
{
    QStringList before;
    for (size_t k = 0; k < players.size(); ++k) {
        before << players[k]->Pin();
        players[k]->SetPin(pinOf(static_cast<int>(k) + 1));
    }
    try {
        SavePlayers(players);
    } catch (...) {
        for (size_t k = 0; k < players.size(); ++k)
            players[k]->SetPin(before[static_cast<qsizetype>(k)]);
        throw;
    }
}

QString cPlayers::PinsValidate()
{
    using namespace mPlayerArray;
    if (Count() == 0)
        return {};
    LoadPlayerArray(*this, m_playerArray);
    SortPlayers(4, m_playerArray);
    BuildIdIndex(*this, m_playerArray, m_idIndex);

    const QString eol = QStringLiteral("\r\n");
    QString report;
    int previousPin = 0;
    QString previousName;
    for (const auto &p : m_playerArray) {
        const double pin = Basic::Val(p->Pin());
        const QString name = p->DisplayName(false);
        // Pin 0 counts as no pin; a withdrawn entrant without one is not reported.
        if (pin == 0) {
            if (!p->Withdrawn())
                report += QStringLiteral("No Pin number for ") + name + '.' + eol;
        } else {
            // Each pin is compared only with the one before it, so shares and gaps show only
            // between neighbours in the sorted array. Pins 1, 2, 2, 5 report pin 2 shared by its
            // two holders, then pins 3 to 4 not allocated, since 5 is more than 2 + 2.
            if (pin == previousPin)
                report += QStringLiteral("Pin: ") + p->Pin() + QStringLiteral(" Shared by ") + previousName +
                          QStringLiteral(" and ") + name + '.' + eol;
            if (pin > previousPin + 1) {
                if (pin == previousPin + 2)
                    report += QStringLiteral("Pin number ") + QString::number(previousPin + 1) +
                              QStringLiteral(" not allocated.") + eol;
                else
                    report += QStringLiteral("Pin numbers ") + QString::number(previousPin + 1) +
                              QStringLiteral(" to ") + Basic::NumberText(Basic::CDbl(p->Pin()) - 1) +
                              QStringLiteral(" not allocated.") + eol;
            }
        }
        previousPin = Basic::CInt(pin);
        previousName = name;
    }
    return report;
}
