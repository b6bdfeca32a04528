#pragma once

#include "FakePrintWindows.h"
#include "GradeText.h"
#include "TestEnv.h"

#include "data/Globals.h"
#include "data/cControl.h"
#include "records/cPlayer.h"
#include "records/cPlayers.h"
#include "records/cResults.h"
#include "records/cTournament.h"
#include "reports/mPrintCntrl.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

// A database with a settings object installed, A4 paper on the print
// control, fake output windows, and helpers that store a tournament the
// way the windows would leave it.
class ReportTest : public TestEnv
{
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        createDatabase();
        gControl = &m_control;
        QPrinter &printer = mPrintCntrl::spDoc().printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString());
        printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    }
    void TearDown() override
    {
        gControl = nullptr;
        TestEnv::TearDown();
    }

    // Stores a tournament of that many rounds and makes it the open one.
    cTournament &openTournament(const QString &rounds = QStringLiteral("3"))
    {
        auto t = std::make_shared<cTournament>();
        t->SetTitle(QStringLiteral("Spring Congress"));
        t->SetTourn(QStringLiteral("Open"));
        t->SetTType(QStringLiteral("B"));
        t->SetRounds(rounds);
        t->Create();
        m_control.SetTournament(t);
        return *t;
    }
    cTournament &tournament() { return *m_control.Tournament(); }

    // Stores an entrant of the open tournament; its player id as a number.
    // grade: "150A" (grade and letter), "" for none.
    int entrant(const QString &surname, const QString &forename, const QString &grade = QString(),
                bool withdrawn = false)
    {
        cPlayer p;
        p.SetTournId(tournament().TournId());
        p.SetSurname(surname);
        p.SetForename(forename);
        SetLongPlayText(p, grade);
        p.SetWithdrawn(withdrawn);
        p.Create();
        return p.PlayerId().toInt();
    }

    // A stored pairing row; 0 for no player.
    void row(int round, int board, int white, int black, const QString &result)
    {
        database().Db().exec(QStringLiteral("INSERT INTO Result (TId, \"Round\", Board, White, Black, Result) "
                                            "VALUES (?, ?, ?, ?, ?, ?)"),
                             {tournament().TournId().toInt(), round, board, white, black, result});
    }

    // What opening the tournament loads.
    void loadTournament()
    {
        cTournament &t = tournament();
        t.SetPlayers(nullptr);
        t.SetResults(nullptr);
        t.Players()->LoadAllPlayers();
        t.Results()->LoadAllResults();
    }

    QString storedColumn(const QString &column, int playerId)
    {
        return database()
            .Db()
            .scalar(QStringLiteral("SELECT %1 FROM Player WHERE TId = ? AND PId = ?").arg(column),
                    {tournament().TournId().toInt(), playerId})
            .toString();
    }

    // The report lines of the web page as written, between its opening
    // and closing lines.
    QStringList webLines()
    {
        QStringList lines = QString::fromUtf8(readFile(mPrintCntrl::WebPagePath())).split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.back().isEmpty())
            lines.removeLast();
        if (lines.size() >= 2) {
            lines.removeFirst();
            lines.removeLast();
        }
        return lines;
    }

    cControl m_control;
    FakePrintWindows m_windows;
};
