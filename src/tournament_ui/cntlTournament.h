#pragma once

#include "ui/cntlDetailPanel.h"

#include <memory>

class cTournament;
class QComboBox;
class QLabel;
class QLineEdit;

// The tournament details panel: one tournament as read-only labels (view
// and delete) or as edit fields (new, update, copy). It works on the very
// record it is given; nothing reaches the record before Update.
class cntlTournament : public cntlDetailPanel
{
    Q_OBJECT

public:
    explicit cntlTournament(QWidget *parent = nullptr);

    std::shared_ptr<cTournament> Tournament() const { return m_tournament; }
    void SetTournament(std::shared_ptr<cTournament> tournament) { m_tournament = std::move(tournament); }

    void Display() override;
    // New, update, copy: the dates and numbers must read as such, a title or
    // an event must be given, and no value may be longer than its field
    // allows. Delete: the record's own question.
    bool Valid() override;
    // Creates (new, copy), saves (update) or deletes (delete) the record.
    void Update() override;

    // The type list's entries, in order.
    static const QStringList TypeLiterals;

protected:
    Frame FrameForMode(int mode) const override;

private:
    void CollectFields();
    void Fill(QLineEdit *field, const QString &value);

    std::shared_ptr<cTournament> m_tournament;

    QLabel *lblTitle, *lblTourn, *lblFDate, *lblTDate, *lblType, *lblRounds, *txtCurrRound, *lblDefGrade;
    QLabel *lblText[6];
    QLineEdit *txtTitle, *txtTourn, *txtFDate, *txtTDate, *txtRounds, *txtDefGrade;
    QLineEdit *txtText[6];
    QComboBox *txtType;

    struct Limit {
        QLineEdit *field;
        QString caption;
        int length;
    };
    QList<Limit> m_limits;
};
