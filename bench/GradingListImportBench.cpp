// Taking in a grading list of 500,000 rows from a dBase file, with its
// progress window, against the engine's own limits measured in the same
// iteration: the sqlite3 shell's CSV .import of the same rows (into a table
// without checks, and into the real table), the fastest prepared insert,
// and the same insert with the column checks and with the index, so what
// each costs shows apart. Without /usr/bin/sqlite3 the shell is left out.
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
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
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
#include <sys/resource.h>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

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

// A stored row as the engine takes it: per column Null, a number, or UTF-8
// text, made once outside the timing.
struct Cell {
    enum Kind { Null, Number, Text } kind = Null;
    double number = 0;
    QByteArray text;
};
using Row = std::vector<Cell>;

std::vector<Row> cellRows(const QList<QVariantList> &rows)
{
    std::vector<Row> cells;
    cells.reserve(rows.size());
    for (const QVariantList &row : rows) {
        Row r(row.size());
        for (int c = 0; c < row.size(); ++c) {
            const QVariant &v = row[c];
            if (v.isNull() && v.typeId() != QMetaType::QString)
                r[c].kind = Cell::Null;
            else if (v.typeId() == QMetaType::Double)
                r[c] = {Cell::Number, v.toDouble(), {}};
            else
                r[c] = {Cell::Text, 0, v.toString().toUtf8()};
        }
        cells.push_back(std::move(r));
    }
    return cells;
}

const char *const Columns = "Ref, Name, Sex, Age, DOB, Grade, Cat, RGrade, RCat, Grade1, Cat1, RGrade1, RCat1, "
                            "Club1, Club2, Club3, Club4, Club5, Club6, FIDECode";

// The list's table as the file defines it, read from a made database: its
// CREATE TABLE and its indexes' CREATE INDEX.
struct TableSql {
    QString table;
    QStringList indexes;
};

TableSql realTableSql()
{
    auto db = freshDatabase("schema");
    TableSql sql;
    sql.table = db->Db().scalar("SELECT sql FROM sqlite_master WHERE type='table' AND name='BCFMast'").toString();
    const QVector<QVector<QString>> indexes =
        db->Db().queryText("SELECT sql FROM sqlite_master WHERE type='index' AND tbl_name='BCFMast' AND sql IS NOT NULL");
    if (!indexes.isEmpty())
        sql.indexes = QStringList(indexes[0].begin(), indexes[0].end());
    return sql;
}

// The same columns and declared types, without the column checks.
const char *const PlainTable =
    "CREATE TABLE BCFMast (Ref TEXT(8), Name TEXT(26), Sex TEXT(4), Age TEXT(5), Cat TEXT(1), Grade DOUBLE, "
    "Cat1 TEXT(1), Grade1 DOUBLE, RCat TEXT(1), RGrade DOUBLE, RCat1 TEXT(1), RGrade1 DOUBLE, DOB DATE, "
    "Club1 TEXT(4), Club2 TEXT(4), Club3 TEXT(4), Club4 TEXT(4), Club5 TEXT(4), Club6 TEXT(4), FIDECode DOUBLE)";

// A new database file holding only the list's table, as `tableSql` makes it.
std::unique_ptr<SqlConnection> fileWithTable(const QString &name, const QString &tableSql, const QStringList &indexSql = {})
{
    const QString path = g_dir->filePath(name + ".db");
    QFile::remove(path);
    QFile::remove(path + "-journal");
    auto db = std::make_unique<SqlConnection>();
    db->createNew(path);
    db->exec(tableSql);
    for (const QString &index : indexSql)
        db->exec(index);
    return db;
}

// The fastest insert the engine offers: one prepared statement, values
// bound as they are stored (UTF-8 text without a copy), one transaction.
// As a bulk load (the import's way), the indexes are made once the rows are
// in, with the import's page cache; otherwise the engine keeps them as each
// row goes in.
void preparedInsert(SqlConnection &db, const std::vector<Row> &rows, bool bulk)
{
    Transaction t(db);
    std::optional<BulkLoad> load;
    if (bulk)
        load.emplace(db, "BCFMast");
    Statement insert = db.prepare(QStringLiteral("INSERT INTO BCFMast (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                                 "?, ?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(Columns));
    for (const Row &row : rows) {
        for (int c = 0; c < int(row.size()); ++c) {
            const Cell &cell = row[c];
            if (cell.kind == Cell::Null)
                insert.bindNull(c + 1);
            else if (cell.kind == Cell::Number)
                insert.bindDouble(c + 1, cell.number);
            else
                insert.bindText(c + 1, cell.text);
        }
        insert.run();
    }
    if (load)
        load->finish();
    t.commit();
}

// The rows as CSV for the shell. The shell takes every field as text (the
// column's type then makes a number of it) and has no Null: a Null goes in
// as the empty text, or with `filled` as a value of its column's type that
// the checks take (a table with checks refuses the empty text there).
void writeCsv(const std::vector<Row> &rows, const QString &path, bool filled)
{
    // Age, DOB, the four grades and the FIDE code: the columns that hold Null.
    static const QHash<int, QByteArray> filler{{3, "0"}, {4, "1900-01-01"}, {5, "0"}, {7, "0"},
                                               {9, "0"}, {11, "0"}, {19, "0"}};
    // The shell fills the table's columns in their order in the table.
    static const int tableOrder[] = {0, 1, 2, 3, 6, 5, 10, 9, 8, 7, 12, 11, 4, 13, 14, 15, 16, 17, 18, 19};
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    QByteArray line;
    for (const Row &row : rows) {
        line.clear();
        for (int c : tableOrder) {
            if (c != tableOrder[0])
                line += ',';
            const Cell &cell = row[c];
            if (cell.kind == Cell::Number) {
                line += QByteArray::number(cell.number, 'g', 17);
            } else if (cell.kind == Cell::Text) {
                if (cell.text.contains(',') || cell.text.contains('"') || cell.text.contains('\n')) {
                    QByteArray quoted = cell.text;
                    quoted.replace("\"", "\"\"");
                    line += '"' + quoted + '"';
                } else {
                    line += cell.text;
                }
            } else if (filled) {
                line += filler.value(c);
            }
        }
        line += '\n';
        out.write(line);
    }
}

const QString Shell = "/usr/bin/sqlite3";

// The shell's own CSV import into the file's table; the seconds it took, or
// a negative number when it could not run or stored other rows than expected.
double childCpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double shellImport(const QString &dbPath, const QString &csv, long expected, QString *error, double *cpu)
{
    QProcess run;
    const auto start = std::chrono::steady_clock::now();
    const double startCpu = childCpuSeconds();
    run.start(Shell, {dbPath, ".mode csv", ".import " + csv + " BCFMast"});
    const bool finished = run.waitForFinished(600000);
    const double took = seconds(std::chrono::steady_clock::now() - start);
    *cpu += childCpuSeconds() - startCpu;
    const QByteArray errors = run.readAllStandardError();
    if (!finished || run.exitCode() != 0 || !errors.isEmpty()) {
        *error = "the shell's import failed: " + run.errorString() + " " + QString::fromLocal8Bit(errors.left(300));
        return -1;
    }
    SqlConnection db;
    db.openExisting(dbPath);
    const long stored = db.scalar("SELECT count(*) FROM BCFMast").toLongLong();
    if (stored != expected) {
        *error = QString("the shell's import stored %1 rows, not %2").arg(stored).arg(expected);
        return -1;
    }
    return took;
}

void BM_GradingListImport(benchmark::State &state)
{
    const QString folder = listFolder();
    if (folder.isEmpty()) {
        state.SkipWithError(g_error.toStdString().c_str());
        return;
    }
    const std::vector<Row> rows = cellRows(plainRows(folder));
    const TableSql real = realTableSql();
    const bool haveShell = QFileInfo(Shell).isExecutable();
    const QString plainCsv = g_dir->filePath("rows.csv"), filledCsv = g_dir->filePath("rows-filled.csv");
    if (haveShell) {
        writeCsv(rows, plainCsv, false);
        writeCsv(rows, filledCsv, true);
    } else {
        std::printf("%s is not installed: the shell's import is not measured\n", qPrintable(Shell));
    }
    // The real progress window (offscreen), as the command shows it.
    frmProgress window;
    installProgress(&window);

    // What each run measures, by name, in the order printed.
    enum Run { Import, ShellPlain, ShellChecked, Fastest, Checked, Bare, IndexAfter, FilledChecked, Runs };
    static const char *const names[Runs] = {
        "the import (dBase file, as the command runs it)",
        "shell .import, table without checks or index",
        "shell .import, the real table (checks, index)",
        "fastest insert: no checks, no index",
        "insert: column checks, no index",
        "bare insert: the real table, index kept row by row",
        "insert: the real table, index made after (bulk)",
        "insert: the shell's filled rows, checks, no index",
    };
    double total[Runs] = {}, cpu[Runs] = {};
    double existsTotal = 0, countTotal = 0;
    QString shellError;
    long stored = 0;
    int iteration = 0;
    for (auto _ : state) {
        std::unique_ptr<cDatabase> imported;
        std::unique_ptr<SqlConnection> target;
        auto timed = [&](Run r, const std::function<void()> &work) {
            const auto start = std::chrono::steady_clock::now();
            const double c = cpuSeconds();
            work();
            total[r] += seconds(std::chrono::steady_clock::now() - start);
            cpu[r] += cpuSeconds() - c;
        };
        auto shell = [&](Run r, const QString &tableSql, const QStringList &indexes, const QString &csv) {
            if (!haveShell || !shellError.isEmpty())
                return;
            const QString path = g_dir->filePath(QString("shell%1.db").arg(int(r)));
            fileWithTable(QString("shell%1").arg(int(r)), tableSql, indexes).reset();
            const double took = shellImport(path, csv, long(rows.size()), &shellError, &cpu[r]);
            total[r] += took;
        };
        // Each run's turn to go first comes round: a run meets the disk still
        // writing back the file of the one before it.
        const std::function<void()> runs[Runs] = {
            [&] {
                imported = freshDatabase("import");
                timed(Import, [&] { imported->CopyBCFMastList(folder, "Players.dbf"); });
                stored = imported->Db().scalar("SELECT count(*) FROM BCFMast").toLongLong();
                // What start-up asks of the list (is there one?) against counting it.
                auto start = std::chrono::steady_clock::now();
                for (int i = 0; i < 20; ++i)
                    benchmark::DoNotOptimize(imported->BCFMasterIsEmpty());
                existsTotal += seconds(std::chrono::steady_clock::now() - start) / 20;
                start = std::chrono::steady_clock::now();
                for (int i = 0; i < 20; ++i)
                    benchmark::DoNotOptimize(imported->Db().scalar("SELECT count(*) FROM BCFMast").toLongLong());
                countTotal += seconds(std::chrono::steady_clock::now() - start) / 20;
                imported.reset();
            },
            [&] { shell(ShellPlain, PlainTable, {}, plainCsv); },
            [&] { shell(ShellChecked, real.table, real.indexes, filledCsv); },
            [&] {
                target = fileWithTable("fastest", PlainTable);
                timed(Fastest, [&] { preparedInsert(*target, rows, true); });
            },
            [&] {
                target = fileWithTable("checked", real.table);
                timed(Checked, [&] { preparedInsert(*target, rows, true); });
            },
            [&] {
                target = fileWithTable("bare", real.table, real.indexes);
                timed(Bare, [&] { preparedInsert(*target, rows, false); });
            },
            [&] {
                target = fileWithTable("after", real.table, real.indexes);
                timed(IndexAfter, [&] { preparedInsert(*target, rows, true); });
            },
            [&] {
                // The shell's rows, Nulls filled, through the fastest insert:
                // what filling them adds to the shell's figure.
                std::vector<Row> filled = rows;
                for (Row &row : filled)
                    for (int c : {3, 5, 7, 9, 11, 19})
                        if (row[c].kind == Cell::Null)
                            row[c] = c == 3 ? Cell{Cell::Text, 0, "0"} : Cell{Cell::Number, 0, {}};
                for (Row &row : filled)
                    if (row[4].kind == Cell::Null)
                        row[4] = Cell{Cell::Text, 0, "1900-01-01"};
                target = fileWithTable("filled", real.table);
                timed(FilledChecked, [&] { preparedInsert(*target, filled, true); });
            },
        };
        const double importBefore = total[Import];
        for (int i = 0; i < Runs; ++i)
            runs[(i + iteration) % Runs]();
        ++iteration;
        target.reset();
        state.SetIterationTime(total[Import] - importBefore);
        if (stored != long(rows.size()))
            state.SkipWithError("the import stored another number of rows than the bare insert");
    }
    installProgress(nullptr);

    const double n = double(state.iterations());
    state.counters["rows"] = double(stored);
    state.counters["import_s"] = total[Import] / n;
    state.counters["bare_insert_s"] = total[Bare] / n;
    state.counters["ratio"] = total[Import] / total[Bare];
    std::printf("grading list of %ld rows, mean of %d runs each (wall and CPU seconds; ratios to the shell's "
                ".import into the table without checks / into the real table):\n",
                stored, int(n));
    const bool shellMeasured = haveShell && shellError.isEmpty();
    if (!shellError.isEmpty())
        std::printf("  %s: the shell's figures are left out\n", qPrintable(shellError));
    for (int r = 0; r < Runs; ++r) {
        std::printf("  %-52s %7.3f s  cpu %6.3f s", names[r], total[r] / n, cpu[r] / n);
        if (shellMeasured)
            std::printf("  %5.2fx / %5.2fx   cpu %5.2fx / %5.2fx", total[r] / total[ShellPlain],
                        total[r] / total[ShellChecked], cpu[r] / cpu[ShellPlain], cpu[r] / cpu[ShellChecked]);
        std::printf("\n");
    }
    std::printf("  CPU: the column checks add %.0f%% to the fastest insert; the index %.0f%% kept row by row, "
                "%.0f%% made after; the shell's filled Nulls add %.0f%%\n",
                100 * (cpu[Checked] / cpu[Fastest] - 1), 100 * (cpu[Bare] / cpu[Checked] - 1),
                100 * (cpu[IndexAfter] / cpu[Checked] - 1), 100 * (cpu[FilledChecked] / cpu[Checked] - 1));
    if (shellMeasured)
        std::printf("  the import against the shell's .import into the real table, its filled Nulls taken out: "
                    "%.2fx (CPU %.2fx)\n",
                    total[Import] / (total[ShellChecked] * total[Checked] / total[FilledChecked]),
                    cpu[Import] / (cpu[ShellChecked] * cpu[Checked] / cpu[FilledChecked]));
    std::printf("  targets: the import at most 1.15x the shell's .import into the real table, 3 s\n");
    std::printf("start-up check of the grading list: one row asked for %.3f ms, the list counted %.3f ms\n",
                existsTotal / n * 1000, countTotal / n * 1000);
}

BENCHMARK(BM_GradingListImport)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(3);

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
