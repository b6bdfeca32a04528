// From a process's start to its main window drawn: Lorvath!'s own start-up
// (the services main installs, mMain::Main, on a database that exists with
// a register of LORVATH_REGISTER_PLAYERS players, default 5,000, and the
// federation lists stored: LORVATH_LIST_ROWS grading-list rows, default
// 500,000, and 2,000 clubs) against the anchor, a bare Qt Widgets window (a
// QMainWindow with a menu bar). Each start is a new process, since a process
// makes its QApplication once: this program runs itself again as the child
// "--child=bare" or "--child=lorvath", which writes one line when its main
// window's first paint is done and then ends; the time is from the spawn to
// that line. The two are started in turn, first one then the other, so a
// busy machine slows both alike. Target: Lorvath! within 1.5x the bare window.
// The bare child is this same program, so it also maps Lorvath!'s libraries;
// a bare window built as a program of its own starts no faster (1.02x).
//
// Both children draw on the offscreen platform unless QT_QPA_PLATFORM names
// another (xcb under xvfb-run, say).
#include "data/Globals.h"
#include "data/cControl.h"
#include "data/cDatabase.h"
#include "shell/frmMain.h"
#include "shell/mMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include "BenchHome.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace {

constexpr const char *ChildFlag = "--child=";
constexpr const char *PaintedLine = "painted";

// ---- the children -------------------------------------------------------

// Sees every event as it is delivered. The main window's first paint is
// done when the outermost delivery that held its paint event returns: the
// whole window (its children included) is then drawn and flushed.
class WatchingApplication : public QApplication
{
public:
    using QApplication::QApplication;

    std::function<QWidget *()> window;
    bool reported = false;

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (!m_painted && event->type() == QEvent::Paint && window && receiver == window())
            m_painted = true;
        ++m_depth;
        const bool result = QApplication::notify(receiver, event);
        --m_depth;
        if (m_painted && m_depth == 0 && !reported) {
            reported = true;
            std::printf("%s\n", PaintedLine);
            std::fflush(stdout);
            QTimer::singleShot(0, this, &QCoreApplication::quit);
        }
        return result;
    }

private:
    bool m_painted = false;
    int m_depth = 0;
};

int BareChild(int argc, char **argv)
{
    WatchingApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare"));
    QMenuBar *bar = window.menuBar();
    for (const char *menu : {"&File", "&Edit", "&View", "&Help"})
        bar->addMenu(QLatin1String(menu))->addAction(QStringLiteral("Item"));
    app.window = [&window] { return &window; };
    window.show();
    return app.exec();
}

// As the program's own main: the application, then the whole run.
int LorvathChild(int argc, char **argv)
{
    WatchingApplication app(argc, argv);
    app.window = [] { return static_cast<QWidget *>(frmMain::Instance()); };
    return mMain::Run();
}

// ---- the parent ---------------------------------------------------------

struct Scratch {
    QString error;
    long registerPlayers = 0;
    long gradingRows = 0;
    long clubs = 0;
};

QTemporaryDir *g_home = nullptr;
Scratch g_scratch;

// The database a user starts on: a register, a grading list and a club list.
Scratch MakeDatabase(const QString &listFolder)
{
    Scratch made;
    cControl control;
    gControl = &control;
    {
        cDatabase db;
        gDatabase = &db;
        db.Create();
        db.CheckVersion();
        control.Load(QStringLiteral("All"));

        static const char *stems[] = {"Smith", "Jones", "Müller", "Brown", "Taylor", "Öztürk", "Wilson", "Evans",
                                      "Thomas", "Roberts", "Johnson", "Walker", "Wright", "Robinson", "Zhang"};
        const int players = qEnvironmentVariableIntValue("LORVATH_REGISTER_PLAYERS") > 0
            ? qEnvironmentVariableIntValue("LORVATH_REGISTER_PLAYERS")
            : 5000;
        QRandomGenerator rng(7);
        {
            Transaction t(db.Db());
            Statement insert = db.Db().prepare(QStringLiteral(
                "INSERT INTO Master (MasterId, Surname, Forename, Address4) VALUES (?,?,?,'')"));
            for (int i = 1; i <= players; ++i) {
                QString surname = QString::fromUtf8(stems[rng.bounded(15)]);
                surname[0] = QChar('A' + rng.bounded(26));
                insert.exec({i, surname + QString::number(i % 97), QStringLiteral("Pat")});
            }
            t.commit();
        }

        const FederationLists lists = MakeFederationLists(listFolder);
        if (!lists.made) {
            made.error = QStringLiteral("could not run ") + lists.tool + QStringLiteral(": ") + lists.processError
                + QStringLiteral(" ") + lists.errorOutput;
        } else {
            db.ReplaceBCFMastList(listFolder, QStringLiteral("Players.dbf"));
            db.ReplaceClubTable(listFolder, QStringLiteral("Club.dbf"));
        }
        made.registerPlayers = db.Db().scalar(QStringLiteral("SELECT count(*) FROM Master")).toLongLong();
        made.gradingRows = db.Db().scalar(QStringLiteral("SELECT count(*) FROM BCFMast")).toLongLong();
        made.clubs = db.Db().scalar(QStringLiteral("SELECT count(*) FROM Club")).toLongLong();
        gDatabase = nullptr;
    }
    gControl = nullptr;
    return made;
}

// Milliseconds from the child's spawn to its line; negative when it failed.
double TimeChild(const char *kind)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer clock;
    clock.start();
    child.start(QCoreApplication::applicationFilePath(), {QLatin1String(ChildFlag) + QLatin1String(kind)});
    double ms = -1;
    QByteArray out;
    while (child.waitForReadyRead(30000)) {
        out += child.readAllStandardOutput();
        if (out.contains(PaintedLine)) {
            ms = clock.nsecsElapsed() / 1e6;
            break;
        }
    }
    if (!child.waitForFinished(30000)) {
        child.kill();
        child.waitForFinished();
    }
    if (ms < 0 || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        std::fprintf(stderr, "%s child failed (exit %d): %s\n", kind, child.exitCode(),
                     child.readAllStandardError().constData());
        return -1;
    }
    return ms;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// One iteration starts both, the order swapped each time; the manual time
// is Lorvath!'s, the counters give the anchor's and the ratio (medians over
// the iterations).
void BM_StartupAgainstBareWindow(benchmark::State &state)
{
    if (!g_scratch.error.isEmpty()) {
        state.SkipWithError(g_scratch.error.toStdString().c_str());
        return;
    }
    // Disk cache and the dynamic loader warmed for both.
    TimeChild("bare");
    TimeChild("lorvath");
    std::vector<double> bare, lorvath, ratios;
    bool swap = false;
    for (auto _ : state) {
        double b, l;
        if (swap) {
            l = TimeChild("lorvath");
            b = TimeChild("bare");
        } else {
            b = TimeChild("bare");
            l = TimeChild("lorvath");
        }
        swap = !swap;
        if (b < 0 || l < 0) {
            state.SkipWithError("a child did not draw its window");
            return;
        }
        bare.push_back(b);
        lorvath.push_back(l);
        ratios.push_back(l / b);
        state.SetIterationTime(l / 1000);
    }
    state.counters["bare_ms"] = Median(bare);
    state.counters["lorvath_ms"] = Median(lorvath);
    state.counters["ratio"] = Median(ratios);
    state.counters["register"] = double(g_scratch.registerPlayers);
    state.counters["grading_rows"] = double(g_scratch.gradingRows);
    state.counters["clubs"] = double(g_scratch.clubs);
    std::printf("start-up to the main window drawn: Lorvath! %.1f ms, bare window %.1f ms, %.2fx "
                "(min %.1f / %.1f ms; %zu pairs)\n",
                Median(lorvath), Median(bare), Median(ratios), *std::min_element(lorvath.begin(), lorvath.end()),
                *std::min_element(bare.begin(), bare.end()), bare.size());
}
BENCHMARK(BM_StartupAgainstBareWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

}

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], ChildFlag, std::strlen(ChildFlag)) == 0) {
            // The children inherit the parent's scratch home and platform.
            const char *kind = argv[i] + std::strlen(ChildFlag);
            return std::strcmp(kind, "bare") == 0 ? BareChild(argc, argv) : LorvathChild(argc, argv);
        }

    QTemporaryDir home;
    g_home = &home;
    IsolateHome(home);
    UseOffscreenUnlessSet();
    QApplication app(argc, argv);
    g_scratch = MakeDatabase(home.filePath(QStringLiteral("lists")));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
