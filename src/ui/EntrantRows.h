#pragma once

#include <QString>
#include <QVector>

class cPlayers;

// The open tournament's entrants as the two player lists show them, one
// line each in collection order: player id, pin right-aligned in three
// characters, "Surname, Forename", grade, score "/" games (empty before a
// game), and "True" or "False" for withdrawn.
struct EntrantRows {
    QVector<QVector<QString>> columns;   // one inner vector a column
    QVector<int> withdrawn;              // lines of withdrawn entrants
};

EntrantRows MakeEntrantRows(const cPlayers &players);

// A pin as the lists show it: right-aligned in three characters.
QString PinCell(const QString &pin);
