#pragma once

// The congress the journey runs, and the figures it must end with, worked
// out by hand from the rules of scoring (not by the program): fourteen
// players in a five-round Swiss of type "BCF Standard" with default grade
// 95; the player with pin 7 withdraws after round 3, so rounds 4 and 5
// have six games and a bye each.

#include <QString>

#include <array>

namespace Congress {

// How a player reaches the tournament and where the grade comes from.
enum class Source {
    MatchOne,   // register, matched on its own from the register view
    MatchBatch, // register, matched by the batch match
    Register,   // register, not in the grading list: grade typed in
    Typed,      // typed straight into the tournament
};

struct Player {
    int pin;                // allocated by grade
    const char *surname;
    const char *forename;
    int grade;              // long play; 0 for none (the default grade counts)
    const char *letter;
    const char *code;       // grading-list reference after matching
    Source source;
};

// In pin order (grade descending). Grades and letters of the matched players
// are the ones the grading list in tests/journey/lists holds for them.
inline const std::array<Player, 14> Players = {{
    {1, "O'Brien", "Lucy", 265, "D", "100572A", Source::MatchOne},
    {2, "Mitchell", "David", 255, "C", "100046U", Source::MatchBatch},
    {3, "Mason", "Tom", 211, "D", "100002C", Source::MatchBatch},
    {4, "Rose", "Emma", 190, "C", "101062W", Source::MatchBatch},
    {5, "Ashworth", "Fiona", 178, "B", "", Source::Register},
    {6, "Underhill", "Ben", 152, "D", "", Source::Register},
    {7, "Quayle", "Daniel", 147, "C", "", Source::Register},
    {8, "M\xc3\xbcller", "Helen", 135, "A", "101345T", Source::MatchOne},
    {9, "Patel", "Gary", 124, "B", "100437V", Source::MatchBatch},
    {10, "Vance", "Olga", 120, "", "", Source::Typed},
    {11, "Rodr\xc3\xadguez", "Helen", 111, "D", "100683H", Source::MatchOne},
    {12, "Kerr", "Iain", 0, "", "", Source::Typed},
    {13, "Fairbanks", "Ruth", 88, "A", "", Source::Register},
    {14, "Wright", "Keith", 63, "C", "100307V", Source::MatchBatch},
}};

constexpr int DefaultGrade = 95;
constexpr int Withdrawn = 7;        // pin of the player who withdraws
constexpr int WithdrawnAfter = 3;   // ... after this round

struct Game {
    int white;        // pin
    int black;        // pin; 0 for a bye
    char result;      // 'W', 'D' or 'B'
};

// Each round's games in the order they are typed in (not board order).
inline const std::array<std::array<Game, 7>, 5> Rounds = {{
    {{{1, 8, 'W'}, {9, 2, 'B'}, {3, 10, 'D'}, {11, 4, 'B'}, {5, 12, 'W'}, {13, 6, 'W'}, {7, 14, 'W'}}},
    {{{12, 11, 'B'}, {14, 9, 'D'}, {10, 6, 'W'}, {8, 3, 'B'}, {13, 7, 'B'}, {2, 5, 'W'}, {4, 1, 'D'}}},
    {{{12, 8, 'D'}, {3, 4, 'D'}, {7, 2, 'D'}, {14, 6, 'B'}, {1, 10, 'W'}, {11, 9, 'W'}, {5, 13, 'B'}}},
    {{{12, 0, 'W'}, {8, 14, 'W'}, {4, 5, 'W'}, {2, 1, 'D'}, {6, 9, 'W'}, {11, 10, 'B'}, {13, 3, 'D'}}},
    {{{5, 14, 'W'}, {9, 0, 'W'}, {11, 8, 'W'}, {12, 10, 'D'}, {6, 3, 'B'}, {1, 13, 'W'}, {4, 2, 'W'}}},
}};

// The boards after Reorder Boards: pins of white, board 1 first (byes
// last), by the scores before the round, then the grades.
inline const std::array<std::array<int, 7>, 5> BoardOrder = {{
    {1, 9, 3, 11, 5, 13, 7},
    {4, 2, 13, 8, 10, 14, 12},
    {7, 1, 3, 5, 11, 14, 12},
    {2, 13, 11, 4, 6, 8, 12},
    {4, 1, 6, 12, 11, 5, 9},
}};

struct Figures {
    int pin;
    const char *score;     // as the lists show it, quarter glyphs as text
    int games;             // graded games
    int gradingPoints;
    int performance;
    const char *sum;       // tie-break: sum of opponents' scores
    const char *progressive;
    const char *sonneborn;
};

// Final figures after five rounds.
inline const std::array<Figures, 14> Final = {{
    {1, "4", 5, 1305, 261, "14", "12", "10\xc2\xbd"},
    {2, "3", 5, 1175, 235, "14", "11\xc2\xbd", "6\xc2\xbe"},
    {3, "3\xc2\xbd", 5, 974, 195, "13", "10", "8\xc2\xbc"},
    {4, "4", 5, 1149, 230, "15\xc2\xbd", "11\xc2\xbd", "11\xc2\xbe"},
    {5, "2", 5, 772, 154, "12", "6", "2\xc2\xbd"},
    {6, "2", 5, 610, 122, "11", "5", "2"},
    {7, "2\xc2\xbd", 3, 501, 167, "6", "5\xc2\xbd", "4\xc2\xbd"},
    {8, "1\xc2\xbd", 5, 551, 110, "13", "3\xc2\xbd", "1\xc2\xbd"},
    {9, "1\xc2\xbd", 4, 361, 90, "8\xc2\xbd", "3", "\xc2\xbc"},
    {10, "3", 5, 728, 146, "14\xc2\xbd", "9", "7\xc2\xbe"},
    {11, "3", 5, 675, 135, "12", "8", "5"},
    {12, "2", 4, 401, 100, "9\xc2\xbd", "4", "2\xc2\xbc"},
    {13, "2\xc2\xbd", 5, 640, 128, "14", "9", "5\xc2\xbe"},
    {14, "\xc2\xbd", 5, 315, 63, "9\xc2\xbd", "2", "\xc2\xbe"},
}};

// The results list's order (pins, first place first) by each tie-break:
// score, then the tie-break, then the name.
inline const std::array<int, 14> BySum = {4, 1, 3, 10, 2, 11, 13, 7, 5, 6, 12, 8, 9, 14};
inline const std::array<int, 14> ByProgressive = {1, 4, 3, 2, 10, 11, 13, 7, 5, 6, 12, 8, 9, 14};
inline const std::array<int, 14> BySonneborn = {4, 1, 3, 10, 2, 11, 13, 7, 5, 12, 6, 8, 9, 14};

inline const Player &ByPin(int pin) { return Players[size_t(pin - 1)]; }
inline QString Surname(int pin) { return QString::fromUtf8(ByPin(pin).surname); }

}
