#pragma once

#include "TestEnv.h"
#include "WindowTest.h"

#include "../journey/Congress.h"

#include "common/Notes.h"
#include "data/Globals.h"
#include "data/cControl.h"
#include "records/cPlayer.h"
#include "records/cPlayers.h"
#include "records/cResult.h"
#include "records/cResults.h"
#include "records/cTournament.h"
#include "shell/frmMain.h"
#include "tournament_ui/frmPairings.h"
#include "tournament_ui/frmTournament.h"
#include "ui/cntlDataList.h"

#include <QApplication>
#include <QLineEdit>
#include <QStatusBar>
#include <QTableView>

// Check reports as the notes window would show them.
class NotesRecorder : public NotesSink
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

// A tournament of three rounds with entrants whose pins are 1, 2, 3...
// and whose player ids are 100 more, so that a pin taken for an id shows.
// Surnames run "Adams", "Baker", ...; the last entrant is withdrawn.
class PairingsFixture : public TestEnv
{
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        createDatabase();
        gControl = &m_control;
        installNotes(&m_notes);
        cTournament t;
        t.SetTitle("Club");
        t.SetTourn("Open");
        t.SetTType("B");
        t.SetRounds("3");
        t.Create();
        m_tid = t.TournId();
    }
    void TearDown() override
    {
        installNotes(nullptr);
        m_control.SetTournament(nullptr);
        gControl = nullptr;
        TestEnv::TearDown();
    }

    SqlConnection &db() { return database().Db(); }

    static QString surname(int pin)
    {
        static const QStringList names = {"Adams", "Baker", "Clark", "Dunn",  "Evans", "Fox",  "Grant", "Hill",
                                          "Irwin", "Jones", "King",  "Lee",   "Moss",  "Nash", "Owen",  "Pike"};
        return pin <= names.size() ? names[pin - 1] : QStringLiteral("Player%1").arg(pin);
    }
    static QString name(int pin) { return surname(pin) + ", " + surname(pin).left(1); }
    static int id(int pin) { return pin + 100; }

    void addEntrants(int count)
    {
        for (int pin = 1; pin <= count; ++pin)
            db().exec("INSERT INTO Player (TId, PId, Pin, Surname, Forename, Grade, Withdrawn) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?)",
                      {m_tid.toInt(), id(pin), pin, surname(pin), surname(pin).left(1), 200 - pin,
                       pin == count ? 1 : 0});
    }
    // A stored pairing row; pins, 0 for none.
    void storeRow(int round, int board, int whitePin, int blackPin, const QString &result)
    {
        db().exec("INSERT INTO Result (TId, \"Round\", Board, White, Black, Result) VALUES (?, ?, ?, ?, ?, ?)",
                  {m_tid.toInt(), round, board, whitePin ? id(whitePin) : 0, blackPin ? id(blackPin) : 0, result});
    }
    // The congress of the journey, finished: fourteen entrants, its five
    // rounds stored with the boards numbered in the order the games were
    // typed.
    void finishedCongress()
    {
        addEntrants(14);
        db().exec("UPDATE Garvick SET Rounds = 5, CurrRound = 5 WHERE TId = ?", {m_tid.toInt()});
        for (int round = 1; round <= 5; ++round) {
            int board = 0;
            for (const Congress::Game &g : Congress::Rounds[size_t(round - 1)])
                storeRow(round, ++board, g.white, g.black, QString(QChar::fromLatin1(g.result)));
        }
    }
    // Every entrant's figures by pin, "pin: score games gpoints tiebreak",
    // as stored (the tie-break rounded to a whole number).
    QStringList storedFigures()
    {
        QStringList figures;
        RecordSet rs = db().query("SELECT Pin, Score, NumGames, GPoints, ACount FROM Player WHERE TId = ? ORDER BY Pin",
                                  {m_tid.toInt()});
        for (; !rs.eof(); rs.moveNext())
            figures << QStringLiteral("%1: %2 %3 %4 %5")
                           .arg(rs.text("Pin"), rs.text("Score"), rs.text("NumGames"), rs.text("GPoints"),
                                rs.text("ACount"));
        return figures;
    }
    // Opens the tournament as the program does, scores recalculated.
    void openTournament()
    {
        auto t = std::make_shared<cTournament>();
        m_control.SetTournament(t);
        t->Load(m_tid);
        t->Players()->LoadAllPlayers();
        t->Results()->LoadAllResults();
        t->Players()->RecalcAll(3);
    }

    // The stored rows of a round as "board:white-black:result" with pins.
    QStringList stored(int round)
    {
        QStringList rows;
        RecordSet rs = db().query("SELECT Board, White, Black, Result FROM Result WHERE TId = ? AND \"Round\" = ? "
                                  "ORDER BY Board, rowid",
                                  {m_tid.toInt(), round});
        for (; !rs.eof(); rs.moveNext()) {
            const auto pin = [](const QVariant &v) { return v.toInt() ? QString::number(v.toInt() - 100) : "-"; };
            rows << QStringLiteral("%1:%2-%3:%4")
                        .arg(rs.value(0).isNull() ? "?" : rs.value(0).toString(), pin(rs.value(1)),
                             pin(rs.value(2)), rs.value(3).toString());
        }
        return rows;
    }
    // Every entrant's stored score by pin, "pin=score".
    QStringList storedScores()
    {
        QStringList scores;
        RecordSet rs = db().query("SELECT Pin, Score FROM Player WHERE TId = ? ORDER BY Pin", {m_tid.toInt()});
        for (; !rs.eof(); rs.moveNext())
            scores << rs.value(0).toString() + "=" + (rs.value(1).isNull() ? "" : rs.value(1).toString());
        return scores;
    }
    // The open tournament's rows of a round in memory, as stored() writes them.
    static QStringList inMemory(int round)
    {
        QStringList rows;
        for (const auto &row : *OpenTournament().Results())
            if (row->Round() == QString::number(round) && (row->White() || row->Black()))
                rows << QStringLiteral("%1:%2-%3:%4")
                            .arg(row->Board().isEmpty() ? "?" : row->Board(),
                                 row->White() ? row->White()->Pin() : "-", row->Black() ? row->Black()->Pin() : "-",
                                 row->Result());
        return rows;
    }

    // Keys go where the focus is, as a user's would.
    static QWidget *focused() { return QApplication::focusWidget(); }
    static void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        ASSERT_NE(focused(), nullptr);
        QTest::keyClick(focused(), k, m);
    }
    static void type(const QString &text)
    {
        ASSERT_NE(focused(), nullptr);
        QTest::keyClicks(focused(), text);
    }
    static QLineEdit *box(QWidget &w) { return WindowTest::find<QLineEdit>(&w, "txtInp"); }
    static QTableView *grid(QWidget &w) { return WindowTest::find<QTableView>(&w, "lstData"); }
    // The cell the input box edits, as "line,column".
    static QString cell(QWidget &w)
    {
        const QModelIndex i = grid(w)->currentIndex();
        return QStringLiteral("%1,%2").arg(i.row()).arg(i.column());
    }
    static QString text(QWidget &w, int line, int column)
    {
        return grid(w)->model()->index(line, column).data().toString();
    }
    static QStringList columnOf(QWidget &w, int column)
    {
        QStringList cells;
        for (int r = 0; r < grid(w)->model()->rowCount(); ++r)
            cells << text(w, r, column).trimmed();
        return cells;
    }
    static QString status(QWidget &w) { return WindowTest::find<QStatusBar>(&w, "sbMsg")->currentMessage(); }

    cControl m_control;
    NotesRecorder m_notes;
    QString m_tid;
};

// The same, reached as the organiser gets there: through the real main
// window.
class PairingsThroughMainTest : public PairingsFixture
{
protected:
    void TearDown() override
    {
        m_main.reset();
        PairingsFixture::TearDown();
    }

    // As the organiser gets there: the main window, the tournament opened
    // through the open dialog, then Pairing && Results. The steps run once
    // the dialog has the focus and close it. Returns whether it closed by OK.
    bool runDialog(const std::function<void(QDialog &)> &steps)
    {
        if (!openThroughDialog()) {
            ADD_FAILURE() << "the tournament did not open";
            return false;
        }
        return runPairings(steps);
    }

    // The main window, made and shown the first time.
    frmMain &mainWindow()
    {
        if (!m_main) {
            m_main = std::make_unique<frmMain>();
            m_main->show();
        }
        return *m_main;
    }

    // The tournament chosen in the open dialog of the main window; whether
    // its view shows. A dialog that could not open it is cancelled.
    bool openThroughDialog()
    {
        QApplication::setActiveWindow(&mainWindow());
        WindowTest::onNextModal([&](QWidget &d) {
            auto *list = WindowTest::find<cntlDataList>(&d, "lstGarvick");
            list->SetSelName("Club");
            WindowTest::click(&d, "cmdOk");
            if (QApplication::activeModalWidget() == &d)
                WindowTest::click(&d, "cmdCancel");
        });
        m_main->ToolbarButton("OpenTournament")->trigger();
        return m_main->TournamentWindow() && m_main->TournamentWindow()->isVisible();
    }

    // Pairing && Results of the tournament view shown, the steps run as
    // runDialog runs them.
    bool runPairings(const std::function<void(QDialog &)> &steps)
    {
        bool ok = false;
        WindowTest::onNextModal([&](QWidget &w) {
            auto *d = qobject_cast<frmPairings *>(&w);
            if (!d) {
                ADD_FAILURE() << "Pairing && Results opened " << WindowTest::describe(&w).toStdString();
                return;
            }
            QApplication::setActiveWindow(d);
            if (!QTest::qWaitForWindowActive(d))
                ADD_FAILURE() << "the dialog never became active";
            steps(*d);
            ok = !d->mCancel;
        });
        WindowTest::click(m_main->TournamentWindow(), "cmdTPairResult");
        return ok;
    }

    std::unique_ptr<frmMain> m_main;
};
