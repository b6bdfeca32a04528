// The player list window on a tournament of 1,200 entrants, with a register
// of 1,500 players of whom 300 are not yet entered. Targets: the window
// open (both lists filled) at most 300 ms; each search key and each pin
// committed (typed, then Down) at most 16 ms; ">>>" entering one register
// player at most 20 ms.
#include "Congress.h"

#include "tournament_ui/cntlPlayerList.h"
#include "tournament_ui/frmPlayerList.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Entrants = 1200;
constexpr int Waiting = 300;   // register players not yet entered, all under "Z"

QTemporaryDir *g_home = nullptr;
// Made on first use and kept for the run; let go of in main, before the
// application ends.
std::unique_ptr<Congress> g_congress;

Congress &congress()
{
    auto &c = g_congress;
    if (!c) {
        c = std::make_unique<Congress>(g_home->path() + "/congress", Entrants, 1);
        SqlConnection &db = gDatabase->Db();
        Transaction tx(db);
        Statement person = db.prepare("INSERT INTO Master (MasterId, Surname, Forename, DOB, Age, Grade, GLett) "
                                      "VALUES (?, ?, ?, '1980-05-17', 44, ?, 'B')");
        for (int id = 1; id <= Entrants; ++id)
            person.exec({id + 5000, QString("Surname%1").arg(id % 400), QString("Forename%1").arg(id), 80 + id % 150});
        for (int k = 1; k <= Waiting; ++k)
            person.exec({10000 + k, QString("Zed%1").arg(k, 4, 10, QChar('0')), "Waiting", 100 + k % 90});
        tx.commit();
        c->Open();
        c->Install();
    }
    return *c;
}

std::unique_ptr<frmPlayerList> openWindow()
{
    auto w = std::make_unique<frmPlayerList>();
    w->show();
    w->Load();
    w->activateWindow();
    (void)QTest::qWaitForWindowActive(w.get());
    return w;
}

void BM_OpenPlayerList(benchmark::State &state)
{
    congress();
    for (auto _ : state) {
        frmPlayerList w;
        QTimer::singleShot(0, &w, [&w] { w.reject(); });
        w.exec();
        benchmark::DoNotOptimize(w.PlayerGrid()->Rows());
    }
}
BENCHMARK(BM_OpenPlayerList)->Unit(benchmark::kMillisecond);

void BM_SearchKey(benchmark::State &state)
{
    congress();
    auto w = openWindow();
    cntlPlayerList *grid = w->PlayerGrid();
    auto *view = grid->findChild<QTableView *>();
    QTest::mouseClick(grid->findChild<QPushButton *>("cmdButton_2"), Qt::LeftButton);   // by name
    const char keys[] = "SZFA";
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        grid->SetFocus();
        QTest::keyClick(view, Qt::Key_L, Qt::ControlModifier);
        state.ResumeTiming();
        QTest::keyClick(view, keys[i++ % 4]);
        benchmark::DoNotOptimize(grid->SelKey());
    }
}
BENCHMARK(BM_SearchKey)->Unit(benchmark::kMillisecond);

void BM_PinCommit(benchmark::State &state)
{
    congress();
    auto w = openWindow();
    cntlPlayerList *grid = w->PlayerGrid();
    grid->SetSelKey("600");
    grid->cntlEditGrid::SetFocus();
    auto *box = grid->findChild<QLineEdit *>("txtInp");
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        box->selectAll();
        state.ResumeTiming();
        QTest::keyClicks(box, QString::number(1 + n % 1200));
        QTest::keyClick(box, n % 2 ? Qt::Key_Up : Qt::Key_Down);
        ++n;
    }
}
BENCHMARK(BM_PinCommit)->Unit(benchmark::kMillisecond);

void BM_AddFromRegister(benchmark::State &state)
{
    congress();
    auto w = openWindow();
    QTest::mouseClick(w->findChild<QWidget *>("tabChar_26"), Qt::LeftButton);   // "Z"
    auto *add = w->findChild<QPushButton *>("cmdAdd");
    auto *registerView = w->findChild<QWidget *>("lstMaster")->findChild<QTableView *>();
    for (auto _ : state) {
        if (!add->isEnabled()) {
            state.SkipWithError(">>> is not enabled");
            break;
        }
        QTest::mouseClick(add, Qt::LeftButton);
        state.PauseTiming();
        registerView->setFocus();
        QTest::keyClick(registerView, Qt::Key_Down);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddFromRegister)->Unit(benchmark::kMillisecond)->Iterations(Waiting - 1);

}

int main(int argc, char **argv)
{
    return RunInScratchHome(argc, argv, g_home, [] { g_congress.reset(); });
}
