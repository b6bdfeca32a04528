#pragma once

#include "ui/cntlEditGrid.h"

#include <memory>

class cResult;

// The pairings and results of one round of the open tournament, typed at
// speed: one line per pairing row (board, White's pin and name, result,
// Black's pin and name), line key = the row's position in the tournament's
// pairing rows. Tab runs Board, White, Result, Black, then the next line's
// Board; a name cell edits the pin on its left; W, D, B, Z, N and blank set
// the result at once. Every accepted cell changes the pairing row in memory
// at once; writing the round is the host's business.
class cntlResultList : public cntlEditGrid
{
    Q_OBJECT
public:
    explicit cntlResultList(QWidget *parent = nullptr);

    // Fills the grid with the round's pairing rows, in the current sort.
    void DisplayList(int round);
    int Round() const { return m_round; }

protected:
    int CompareCells(int column, const QString &a, const QString &b, bool ascending) const override;
    int EditColumnFor(int column) const override;
    bool TabCell(int &line, int &column, bool forwards) const override;
    QString EditText(int line, int column) const override;
    bool BoxKey(QKeyEvent *key) override;
    bool Accepts(int line, int column, const QString &text, QString &why) const override;
    void Commit(int line, int column, const QString &text) override;

private:
    std::shared_ptr<cResult> RowOf(int line) const;
    void CommitPin(int line, int column, const QString &text);

    int m_round = 0;
};
