#pragma once

#include "RecordsFixture.h"
#include "GradeText.h"
#include "RecordingProgress.h"

#include "common/Notes.h"
#include "common/Progress.h"

// Check reports as the notes window would show them.
class RecordingNotes : public NotesSink
{
public:
    void ShowNotes(const QString &title, const QString &text) override
    {
        titles << title;
        texts << text;
    }
    QStringList titles;
    QStringList texts;
};

// An open tournament ("Spring Congress", "Open") with progress and notes
// recorded.
class ScoringTest : public RecordsTest
{
protected:
    void SetUp() override
    {
        RecordsTest::SetUp();
        installProgress(&m_progress);
        installNotes(&m_notes);
    }
    void TearDown() override
    {
        installProgress(nullptr);
        installNotes(nullptr);
        RecordsTest::TearDown();
    }

    // An entrant of the open tournament, stored, with a long-play grade
    // and letter ("150A"; "" for none) and a pin.
    std::shared_ptr<cPlayer> entrant(const QString &surname, const QString &forename, const QString &grade = "",
                                     const QString &pin = "")
    {
        cTournament &t = *m_control.Tournament();
        cPlayer p;
        p.SetTournId(t.TournId());
        p.SetSurname(surname);
        p.SetForename(forename);
        SetLongPlayText(p, grade);
        p.SetPin(pin);
        p.Create();
        return t.Players()->Load(t.TournId(), p.PlayerId());
    }

    // Surnames (", forename" when set) in the order given.
    template <class Players>
    static QStringList names(const Players &players)
    {
        QStringList n;
        for (const auto &p : players)
            n << p->DisplayName(false);
        return n;
    }

    QString storedText(const QString &column, const QString &playerId)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM Player WHERE TId = ? AND PId = ?").arg(column),
                           {m_control.Tournament()->TournId(), playerId})
            .toString();
    }

    RecordingProgress m_progress;
    RecordingNotes m_notes;
};
