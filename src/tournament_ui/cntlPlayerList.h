#pragma once

#include "ui/cntlEditGrid.h"

class QLabel;
class QTimer;

// The open tournament's entrants as an editable grid: pin, name, grade and
// score, withdrawn entrants italic and struck through. The pin is the one
// cell typed into: a row change opens it, Up and Down commit it and move a
// row, Tab and Shift+Tab commit it and stay. A pin goes to the entrant of
// the row it was typed on. Typing while the grid has the focus searches the
// names, five seconds without a key starting the search afresh; a search
// that lands on another entrant opens that entrant's pin.
class cntlPlayerList : public cntlEditGrid
{
    Q_OBJECT
public:
    explicit cntlPlayerList(QWidget *parent = nullptr);

    void DisplayList();
    // The player id of the current row; empty without rows. Writing finds
    // the row with that key (row 0 when there is none).
    QString SelKey() const;
    void SetSelKey(const QString &key);
    // The name of the current row; writing finds the first name beginning
    // with the text.
    QString SelName() const;
    void SetSelName(const QString &name);
    // The focus goes to the grid itself, where typing searches.
    void SetFocus();
    // Kept for the hosts; the grid lists every entrant whatever it holds.
    QString DisplayFilter() const { return m_filter; }
    QString SetDisplayFilter(const QString &filter);

    // The search typed so far.
    QString SearchText() const { return m_search; }

signals:
    void DblClick();

protected:
    int CompareCells(int column, const QString &a, const QString &b, bool ascending) const override;
    int EditColumnFor(int) const override { return 1; }
    bool TabMovesCells() const override { return false; }
    bool OpensBoxOnFill() const override { return false; }
    bool Accepts(int line, int column, const QString &text, QString &why) const override;
    void Commit(int line, int column, const QString &text) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class SearchKey { Add, Back, Clear };
    void TypeAhead(SearchKey kind, QChar c = {});

    QTimer *m_tmrQuery;
    QLabel *m_lblQStr;
    QString m_search;
    QString m_filter;
};
