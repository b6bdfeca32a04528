// The pairings-and-results dialog on a round of 600 boards in a congress of
// 1,200 entrants and 7 rounds. Targets: the dialog open on the round at most
// 200 ms; each key in the grid (a pin committed by Tab with its look-up, a
// result key, Tab to the next cell, a digit typed) at most 16 ms; OK, which
// writes the round and recalculates and saves every entrant, at most 150 ms;
// choosing another round writes the round and the figures as OK does.
#include "Congress.h"

#include "tournament_ui/frmPairings.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Entrants = 1200;
constexpr int Rounds = 7;

QTemporaryDir *g_home = nullptr;
// Made on first use and kept for the run; let go of in main, before the
// application ends.
std::unique_ptr<Congress> g_congress;

Congress &congress()
{
    auto &c = g_congress;
    if (!c) {
        c = std::make_unique<Congress>(g_home->path() + "/congress", Entrants, Rounds);
        c->Open();
        c->Install();
    }
    return *c;
}

// The dialog shown and active, the focus in its grid.
std::unique_ptr<frmPairings> openDialog()
{
    auto dialog = std::make_unique<frmPairings>();
    dialog->show();
    dialog->activateWindow();
    (void)QTest::qWaitForWindowActive(dialog.get());
    return dialog;
}

QLineEdit *box(QWidget &w)
{
    return w.findChild<QLineEdit *>("txtInp");
}

QTableView *grid(QWidget &w)
{
    return w.findChild<QTableView *>("lstData");
}

void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), k, m);
}

void BM_OpenDialog(benchmark::State &state)
{
    congress();
    for (auto _ : state) {
        auto dialog = std::make_unique<frmPairings>();
        dialog->show();
        QApplication::processEvents();
        state.counters["lines"] = grid(*dialog)->model()->rowCount();
        state.PauseTiming();
        dialog->hide();
        dialog.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenDialog)->Unit(benchmark::kMillisecond);

// White's pin typed over and committed by Tab: the check, the look-up of
// the entrant, the cells and the move to the result.
void BM_TabCommittingPin(benchmark::State &state)
{
    congress();
    auto dialog = openDialog();
    auto *view = grid(*dialog);
    int line = 300, pin = 1;
    for (auto _ : state) {
        state.PauseTiming();
        view->setCurrentIndex(view->model()->index(line, 2));
        box(*dialog)->setText(QString::number(pin));
        box(*dialog)->setModified(true);
        emit box(*dialog)->textEdited(box(*dialog)->text());
        pin = pin % Entrants + 1;
        line = line % 590 + 1;
        state.ResumeTiming();
        key(Qt::Key_Tab);
    }
    dialog->hide();
}
BENCHMARK(BM_TabCommittingPin)->Unit(benchmark::kMillisecond);

void BM_ResultKey(benchmark::State &state)
{
    congress();
    auto dialog = openDialog();
    grid(*dialog)->setCurrentIndex(grid(*dialog)->model()->index(300, 4));
    const Qt::Key keys[] = {Qt::Key_W, Qt::Key_D, Qt::Key_B};
    int i = 0;
    for (auto _ : state)
        key(keys[i++ % 3]);
    dialog->hide();
}
BENCHMARK(BM_ResultKey)->Unit(benchmark::kMillisecond);

// Tab along the lines: board, pins and results committed unchanged, the
// grid scrolling as the box goes down.
void BM_TabToNextCell(benchmark::State &state)
{
    congress();
    auto dialog = openDialog();
    auto *view = grid(*dialog);
    for (auto _ : state) {
        if (view->currentIndex().row() >= 590) {
            state.PauseTiming();
            view->setCurrentIndex(view->model()->index(0, 1));
            state.ResumeTiming();
        }
        key(Qt::Key_Tab);
    }
    dialog->hide();
}
BENCHMARK(BM_TabToNextCell)->Unit(benchmark::kMillisecond);

void BM_DigitTyped(benchmark::State &state)
{
    congress();
    auto dialog = openDialog();
    grid(*dialog)->setCurrentIndex(grid(*dialog)->model()->index(300, 2));
    for (auto _ : state) {
        state.PauseTiming();
        box(*dialog)->clear();
        state.ResumeTiming();
        key(Qt::Key_7);
    }
    dialog->hide();
}
BENCHMARK(BM_DigitTyped)->Unit(benchmark::kMillisecond);

// Another round chosen: the round shown written with every entrant's
// figures worked out again, in one transaction, and the other round shown.
void BM_SwitchRound(benchmark::State &state)
{
    congress();
    auto dialog = openDialog();
    auto *rounds = dialog->findChild<QComboBox *>("cmbRound");
    int index = rounds->currentIndex();
    for (auto _ : state) {
        index = index == Rounds - 1 ? Rounds - 2 : Rounds - 1;
        rounds->setCurrentIndex(index);
        state.counters["lines"] = grid(*dialog)->model()->rowCount();
    }
    dialog->hide();
}
BENCHMARK(BM_SwitchRound)->Unit(benchmark::kMillisecond);

// OK: the round written in one transaction, every entrant's score over all
// rounds recalculated and saved.
void BM_Ok(benchmark::State &state)
{
    congress();
    for (auto _ : state) {
        state.PauseTiming();
        auto dialog = openDialog();
        state.ResumeTiming();
        key(Qt::Key_Return);
        state.PauseTiming();
        if (dialog->mCancel)
            state.SkipWithError("OK did not close the dialog");
        dialog.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Ok)->Unit(benchmark::kMillisecond);

}

int main(int argc, char **argv)
{
    return RunInScratchHome(argc, argv, g_home, [] { g_congress.reset(); });
}
