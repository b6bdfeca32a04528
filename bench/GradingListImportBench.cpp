// Taking in a grading list of 500,000 rows from a dBase file, with its
// progress window, against a bare insert of the same rows into the same
// table (one transaction, one prepared statement), measured side by side in
// each iteration.
//
// The list is made by the federation-list generator (LORVATH_LIST_TOOL, by
// default /work/shared/tools/make-federation-lists); LORVATH_LIST_ROWS
// changes the size.
#include "ui/frmProgress.h"
#include "data/Globals.h"
#include "data/cControl.h"
#include "data/cDatabase.h"
#include "platform/DbfTable.h"
#include "platform/SqlConnection.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTimer>
#include <QSettings>
#include <QTemporaryDir>

#include "BenchHome.h"
#include "shell/frmMain.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <memory>

namespace {

QTemporaryDir *g_dir = nullptr;
QString g_listFolder;
QString g_error;

QString listFolder()
{
    if (!g_listFolder.isEmpty() || !g_error.isEmpty())
        return g_listFolder;
    const QString folder = g_dir->filePath("lists");
    const FederationLists made = MakeFederationLists(folder);
    if (!made.made)
        g_error = "could not run " + made.tool + ": " + made.processError + " " + made.errorOutput;
    else
        g_listFolder = folder;
    return g_listFolder;
}

// The rows as the import stores them, read once, for the bare insert.
QList<QVariantList> plainRows(const QString &folder)
{
    static const char *text[] = {"Name", "Sex", "Cat", "RCat", "Cat1", "RCat1",
                                 "Club1", "Club2", "Club3", "Club4", "Club5", "Club6"};
    QList<QVariantList> rows;
    DbfTable t(folder, "Players.dbf");
    while (t.next()) {
        const QString ref = t.value("Ref").toString().trimmed();
        if (ref.isEmpty() || ref.toLongLong() != 0)
            continue;
        auto s = [&](const char *f) { return QVariant(t.value(f).toString().trimmed()); };
        auto n = [&](const char *f) { const QVariant v = t.value(f); return v.isNull() || v.toDouble() == 0 ? QVariant() : QVariant(v.toDouble()); };
        const QVariant age = t.value("Age"), dob = t.value("DOB"), fide = t.value("FIDECode");
        QVariantList row{ref, s(text[0]), s(text[1]), age.isNull() ? QVariant() : QVariant(age.toString().trimmed()),
                         dob.isNull() ? QVariant() : QVariant(dob.toDate().toString(Qt::ISODate)),
                         n("Grade"), s(text[2]), n("RGrade"), s(text[3]), n("Grade1"), s(text[4]), n("RGrade1"), s(text[5])};
        for (int c = 6; c < 12; ++c)
            row << s(text[c]);
        row << (fide.isNull() ? QVariant() : QVariant(fide.toDouble()));
        rows << row;
    }
    return rows;
}

std::unique_ptr<cDatabase> freshDatabase(const QString &name)
{
    const QString folder = g_dir->filePath(name) + '/';
    QDir(folder).removeRecursively();
    auto db = std::make_unique<cDatabase>();
    db->SetDataDir(folder);
    db->Create();
    return db;
}

// The anchor: the same rows into the same table, one transaction, one
// prepared statement.
void bareInsert(cDatabase &database, const QList<QVariantList> &rows)
{
    SqlConnection &db = database.Db();
    Statement insert = db.prepare(
        "INSERT INTO BCFMast (Ref, Name, Sex, Age, DOB, Grade, Cat, RGrade, RCat, Grade1, Cat1, RGrade1, RCat1, "
        "Club1, Club2, Club3, Club4, Club5, Club6, FIDECode) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    Transaction t(db);
    for (const QVariantList &row : rows)
        insert.exec(row);
    t.commit();
}

double seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// CPU time of this thread: on a busy machine it shows the work apart from
// the wait for a processor.
double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

void BM_GradingListImport(benchmark::State &state)
{
    const QString folder = listFolder();
    if (folder.isEmpty()) {
        state.SkipWithError(g_error.toStdString().c_str());
        return;
    }
    const QList<QVariantList> rows = plainRows(folder);
    // The real progress window (offscreen), as the command shows it.
    frmProgress window;
    installProgress(&window);

    double bareTotal = 0, importTotal = 0, bareCpu = 0, importCpu = 0, existsTotal = 0, countTotal = 0;
    long stored = 0;
    int iteration = 0;
    for (auto _ : state) {
        auto bare = freshDatabase("bare");
        auto imported = freshDatabase("import");

        // Each goes first every other time: the one that runs second meets
        // the disk still writing back the first one's file.
        double bareSeconds = 0, importSeconds = 0;
        auto runBare = [&] {
            const auto start = std::chrono::steady_clock::now();
            const double cpu = cpuSeconds();
            bareInsert(*bare, rows);
            bareSeconds = seconds(std::chrono::steady_clock::now() - start);
            bareCpu += cpuSeconds() - cpu;
        };
        auto runImport = [&] {
            const auto start = std::chrono::steady_clock::now();
            const double cpu = cpuSeconds();
            imported->CopyBCFMastList(folder, "Players.dbf");
            importSeconds = seconds(std::chrono::steady_clock::now() - start);
            importCpu += cpuSeconds() - cpu;
        };
        if (iteration++ % 2 == 0) {
            runBare();
            runImport();
        } else {
            runImport();
            runBare();
        }

        state.SetIterationTime(importSeconds);
        bareTotal += bareSeconds;
        importTotal += importSeconds;
        stored = imported->Db().scalar("SELECT count(*) FROM BCFMast").toLongLong();
        if (stored != rows.size())
            state.SkipWithError("the import stored another number of rows than the bare insert");

        // What start-up asks of the list (is there one?) against counting it.
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 20; ++i)
            benchmark::DoNotOptimize(imported->BCFMasterIsEmpty());
        existsTotal += seconds(std::chrono::steady_clock::now() - start) / 20;
        start = std::chrono::steady_clock::now();
        for (int i = 0; i < 20; ++i)
            benchmark::DoNotOptimize(imported->Db().scalar("SELECT count(*) FROM BCFMast").toLongLong());
        countTotal += seconds(std::chrono::steady_clock::now() - start) / 20;
    }
    installProgress(nullptr);

    const double n = double(state.iterations());
    state.counters["rows"] = double(stored);
    state.counters["import_s"] = importTotal / n;
    state.counters["bare_insert_s"] = bareTotal / n;
    state.counters["ratio"] = importTotal / bareTotal;
    state.counters["import_cpu_s"] = importCpu / n;
    state.counters["bare_insert_cpu_s"] = bareCpu / n;
    std::printf("grading list of %ld rows: import %.3f s, bare insert %.3f s, ratio %.2f (targets: 3 s, 1.10); "
                "CPU time: import %.3f s, bare insert %.3f s\n",
                stored, importTotal / n, bareTotal / n, importTotal / bareTotal, importCpu / n, bareCpu / n);
    std::printf("start-up check of the grading list: one row asked for %.3f ms, the list counted %.3f ms\n",
                existsTotal / n * 1000, countTotal / n * 1000);
}

BENCHMARK(BM_GradingListImport)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(4);

// The same list taken in as the organiser does it: Tools > Import > Import
// new BCF Master List..., the file typed into the dialog and OK, with the
// progress window; against the same bare insert.
void BM_GradingListImportFromMenu(benchmark::State &state)
{
    const QString folder = listFolder();
    if (folder.isEmpty()) {
        state.SkipWithError(g_error.toStdString().c_str());
        return;
    }
    const QList<QVariantList> rows = plainRows(folder);
    frmProgress window;
    installProgress(&window);

    double bareTotal = 0, importTotal = 0;
    long stored = 0;
    for (auto _ : state) {
        auto bare = freshDatabase("bare");
        auto imported = freshDatabase("import");
        imported->OpenDb();
        cControl control;
        gDatabase = imported.get();
        gControl = &control;
        control.Load("Version");
        imported->CheckVersion();
        control.Load("All");
        auto main = std::make_unique<frmMain>();

        auto start = std::chrono::steady_clock::now();
        bareInsert(*bare, rows);
        const double bareSeconds = seconds(std::chrono::steady_clock::now() - start);

        const QString file = folder + "/Players.dbf";
        QTimer::singleShot(0, [file] {
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog)
                return;
            dialog->findChild<QLineEdit *>("txtSelectDb")->setText(file);
            dialog->findChild<QAbstractButton *>("cmdOK")->click();
        });
        start = std::chrono::steady_clock::now();
        main->findChild<QAction *>("mnuLoadBCFMasterList")->trigger();
        const double importSeconds = seconds(std::chrono::steady_clock::now() - start);

        state.SetIterationTime(importSeconds);
        bareTotal += bareSeconds;
        importTotal += importSeconds;
        stored = imported->Db().scalar("SELECT count(*) FROM BCFMast").toLongLong();
        main.reset();
        gControl = nullptr;
        gDatabase = nullptr;
        if (stored != rows.size())
            state.SkipWithError("the menu import stored another number of rows than the bare insert");
    }
    installProgress(nullptr);

    const double n = double(state.iterations());
    state.counters["rows"] = double(stored);
    state.counters["import_s"] = importTotal / n;
    state.counters["ratio"] = importTotal / bareTotal;
    std::printf("grading list of %ld rows from the menu: import %.3f s, bare insert %.3f s, ratio %.2f "
                "(targets: 3 s, 2.00)\n",
                stored, importTotal / n, bareTotal / n, importTotal / bareTotal);
}

BENCHMARK(BM_GradingListImportFromMenu)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(3);

}

int main(int argc, char **argv)
{
    return RunInScratchHome(argc, argv, g_dir);
}
