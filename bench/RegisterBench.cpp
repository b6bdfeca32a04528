// The register view on a large club: a register of 20,000 players and a
// grading list of 500,000 rows (made by the federation-list generator,
// LORVATH_LIST_TOOL, by default /work/shared/tools/make-federation-lists).
// Switching letter tab, one key of a name search, and the history panel of a
// player with 200 tournaments. Targets: 100 ms (50 ms for a letter of the
// grading list), 16 ms, 100 ms.
#include "data/Globals.h"
#include "data/cControl.h"
#include "data/cDatabase.h"
#include "records/cMaster.h"
#include "register_ui/cntlMasterList.h"
#include "register_ui/cntlMasterrHistory.h"

#include <QLineEdit>
#include <QRandomGenerator>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "BenchHome.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

// Register 1 plays in each of the Tournaments, one game in each of the Rounds, among FieldSize
// entrants. So the history panel holds 200 × 7 = 1,400 games.
constexpr int RegisterPlayers = 20000;
constexpr int Tournaments = 200;
constexpr int Rounds = 7;
constexpr int FieldSize = 16;

// Dereferenced in loadGradingList, so it must point at a directory before club() first runs; main
// hands it to RunInScratchHome.
QTemporaryDir *g_dir = nullptr;

// One database shared by every benchmark. error holds why the grading list could not be made, and
// gradingRows stays 0 in that case.
struct Club {
    cControl control;
    cDatabase db;
    QString error;
    long gradingRows = 0;

    // The globals are set and the database is created and version-checked before the control loads
    // and the three tables are filled. Each fill step goes through db.Db().
    Club()
    {
        gControl = &control;
        db.Create();
        gDatabase = &db;
        db.CheckVersion();
        control.Load("All");
        fillRegister();
        fillHistory();
        loadGradingList();
    }

    void fillRegister()
    {
        // Fifteen stems, matching rng.bounded(15). Two of them keep non-ASCII letters after the
        // first character is replaced.
        static const char *stems[] = {"Smith", "Jones", "Müller", "Brown", "Taylor", "Öztürk", "Wilson", "Evans",
                                      "Thomas", "Roberts", "Johnson", "Walker", "Wright", "Robinson", "Zhang"};
        // The fixed seed gives the same register on every run, so timings compare across runs.
        QRandomGenerator rng(11);
        Transaction t(db.Db());
        Statement insert = db.Db().prepare("INSERT INTO Master (MasterId, Surname, Forename, Address4) VALUES (?,?,?,'')");
        for (int i = 1; i <= RegisterPlayers; ++i) {
            QString surname = QString::fromUtf8(stems[rng.bounded(15)]);
            // The stem's first letter is swapped for a random capital, which spreads names over
            // all 26 tabs. For example, "Smith" with 'J' and i = 100 gives "Jmith3", since 100 %
            // 97 = 3.
            surname[0] = QChar('A' + rng.bounded(26));
            insert.exec({i, surname + QString::number(i % 97), "Pat"});
        }
        t.commit();
    }

    // Player 1 of the register plays in every tournament, a game a round.
    void fillHistory()
    {
        Transaction t(db.Db());
        Statement tournament = db.Db().prepare("INSERT INTO Garvick (TId, Title, Tourn, TDate, TEnd) VALUES (?,?,?,?,?)");
        Statement player = db.Db().prepare(
            "INSERT INTO Player (TId, PId, MasterId, Surname, Forename, Score, NumGames, GPoints) VALUES (?,?,?,?,?,?,?,?)");
        Statement game = db.Db().prepare("INSERT INTO Result (TId, \"Round\", Board, White, Black, Result) VALUES (?,?,?,?,?,?)");
        for (int id = 1; id <= Tournaments; ++id) {
            // Tournaments start 30 days apart, the first on 2000-01-31, and each ends two days
            // after its start.
            const QDate first = QDate(2000, 1, 1).addDays(id * 30);
            tournament.exec({id, QString("Congress %1").arg(id), "Open", first.toString(Qt::ISODate),
                             first.addDays(2).toString(Qt::ISODate)});
            for (int pid = 1; pid <= FieldSize; ++pid)
                player.exec({id, pid, pid == 1 ? QVariant(1) : QVariant(1000 + pid), QString("Entrant%1").arg(pid), "Sam",
                             3.5, Rounds, 1050});
            for (int round = 1; round <= Rounds; ++round)
                game.exec({id, round, 1, round % 2 ? 1 : round + 1, round % 2 ? round + 1 : 1, "D"});
        }
        t.commit();
    }

    void loadGradingList()
    {
        const QString folder = g_dir->filePath("lists");
        const FederationLists made = MakeFederationLists(folder);
        // On failure the club is still usable for the history panel. The grading-list benchmarks
        // see error and skip.
        if (!made.made) {
            error = "could not run " + made.tool + ": " + made.errorOutput;
            return;
        }
        db.CopyBCFMastList(folder, "Players.dbf");
        gradingRows = db.Db().scalar("SELECT count(*) FROM BCFMast").toLongLong();
    }
};

Club &club()
{
    // A function-local static, so the database is built once on the first call and reused by all
    // later benchmarks.
    static Club c;
    return c;
}

double ms(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// A user's click on each letter tab in turn, A to Z twice over; each click
// refills the list. Prints the average, the worst letter, and with
// `perLetter` each letter's worst time and rows.
void LetterTab(benchmark::State &state, int displayType, const char *what, int target, bool perLetter)
{
    if (!club().error.isEmpty()) {
        state.SkipWithError(club().error.toStdString().c_str());
        return;
    }
    cntlMasterList list(displayType);
    list.show();
    list.DisplayList();
    auto *grid = list.findChild<QTableView *>("lstData");
    // Indexed by letter number 1 to 26. Slot 0 is never written and is skipped by max_element.
    double worstOf[27] = {};
    int rowsOf[27] = {};
    double total = 0;
    int i = 0;
    for (auto _ : state) {
        // With the 52 iterations registered below, each letter is clicked twice.
        const int letter = 1 + i++ % 26;
        auto *tab = list.findChild<QToolButton *>(QString("tabChar_%1").arg(letter));
        const auto start = std::chrono::steady_clock::now();
        QTest::mouseClick(tab, Qt::LeftButton);
        const double took = ms(std::chrono::steady_clock::now() - start);
        // Seconds for UseManualTime, so only the click is timed and not the findChild before it.
        state.SetIterationTime(took / 1000);
        worstOf[letter] = std::max(worstOf[letter], took);
        // Overwritten on every click, so it holds the rows from the letter's latest visit.
        rowsOf[letter] = grid->model()->rowCount();
        total += took;
    }
    // Ties go to the earliest letter. The index is the letter number, so 26 prints as 'Z'.
    const int worst = int(std::max_element(worstOf + 1, worstOf + 27) - worstOf);
    std::printf("%s letter tab: %.1f ms on average, %.1f ms at worst (\"%c\", %d rows) (target %d ms)\n", what,
                total / double(state.iterations()), worstOf[worst], 'A' + worst - 1, rowsOf[worst], target);
    if (perLetter) {
        for (int letter = 1; letter <= 26; ++letter)
            std::printf("  %c %6d rows %6.1f ms%s", 'A' + letter - 1, rowsOf[letter], worstOf[letter],
                        letter % 4 == 0 ? "\n" : "  ");
        std::printf("\n");
    }
}

void RegisterLetterTab(benchmark::State &state) { LetterTab(state, 0, "register of 20,000", 100, false); }
void GradingListLetterTab(benchmark::State &state) { LetterTab(state, 4, "grading list of 500,000", 50, true); }
BENCHMARK(RegisterLetterTab)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(52);
BENCHMARK(GradingListLetterTab)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(52);

// One key of a name search: typed into the search box, and typed into the
// list of a letter tab of the grading list, which finds the name as it goes.
void SearchKey(benchmark::State &state)
{
    if (!club().error.isEmpty()) {
        state.SkipWithError(club().error.toStdString().c_str());
        return;
    }
    cntlMasterList list(4);
    list.show();
    list.DisplayList();
    auto *box = list.findChild<QLineEdit *>("txtSearch");
    // The tab is clicked once, before timing, so every list key lands in the "S" rows.
    QTest::mouseClick(list.findChild<QToolButton *>("tabChar_19"), Qt::LeftButton);   // "S"
    auto *grid = list.findChild<QTableView *>("lstData");
    const char keys[] = "SMITHJ";
    double worstBox = 0, worstList = 0, totalBox = 0, totalList = 0;
    int i = 0;
    for (auto _ : state) {
        // The keys spell "SMITHJ". Ten passes of six fill the 60 iterations.
        const char key = keys[i++ % 6];
        // At the start of each pass (i is 1, 7, 13 and so on after the increment), the box is
        // cleared and Escape goes to the grid. This happens before the clock starts.
        if (i % 6 == 1) {
            box->clear();
            QTest::keyClick(grid, Qt::Key_Escape);
        }
        auto start = std::chrono::steady_clock::now();
        QTest::keyClick(box, key);
        const double inBox = ms(std::chrono::steady_clock::now() - start);
        start = std::chrono::steady_clock::now();
        QTest::keyClick(grid, key);
        const double inList = ms(std::chrono::steady_clock::now() - start);
        // The slower of the two keys becomes the iteration's time, so the reported figure is never
        // better than either.
        state.SetIterationTime(std::max(inBox, inList) / 1000);
        worstBox = std::max(worstBox, inBox);
        worstList = std::max(worstList, inList);
        totalBox += inBox;
        totalList += inList;
    }
    const double n = double(state.iterations());
    std::printf("search key: %.2f ms in the search box (worst %.2f), %.2f ms in the grading list's \"S\" tab "
                "(worst %.2f) (target 16 ms)\n",
                totalBox / n, worstBox, totalList / n, worstList);
}
BENCHMARK(SearchKey)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

// The search itself, once the text is typed: the grading list's names
// beginning with it, folded for case in any alphabet.
void SearchButton(benchmark::State &state)
{
    if (!club().error.isEmpty()) {
        state.SkipWithError(club().error.toStdString().c_str());
        return;
    }
    cntlMasterList list(4);
    list.show();
    auto *box = list.findChild<QLineEdit *>("txtSearch");
    // The text is set once. Each Return runs the same search again without typing.
    box->setText("smi");
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QTest::keyClick(box, Qt::Key_Return);
        const double took = ms(std::chrono::steady_clock::now() - start);
        state.SetIterationTime(took / 1000);
        total += took;
    }
    std::printf("search \"smi\" in the grading list of %ld rows: %.1f ms\n", club().gradingRows,
                total / double(state.iterations()));
}
BENCHMARK(SearchButton)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void HistoryPanel(benchmark::State &state)
{
    // Called only to build the database. This benchmark does not check error, since it reads only
    // the tables filled by fillHistory.
    club();
    cntlMasterrHistory panel;
    panel.show();
    auto master = std::make_shared<cMaster>();
    // Register player 1 is the one entered in all the tournaments.
    master->Load("1");
    panel.SetMaster(master);
    double total = 0, worst = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        panel.Display();
        const double took = ms(std::chrono::steady_clock::now() - start);
        state.SetIterationTime(took / 1000);
        total += took;
        worst = std::max(worst, took);
    }
    std::printf("history panel of %d tournaments (%d games): %.1f ms on average, %.1f ms at worst (target 100 ms)\n",
                Tournaments, Tournaments * Rounds, total / double(state.iterations()), worst);
}
BENCHMARK(HistoryPanel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}

int main(int argc, char **argv)
{
    // No cleanup callback is passed. The Club lives as a function static until the program exits.
    return RunInScratchHome(argc, argv, g_dir);
}
