#pragma once

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>
#include <vector>

class RecordSet;
class Statement;
struct StatementHandle;

// Named values for an inserted or updated row, in column order.
using FieldValues = QList<QPair<QString, QVariant>>;

// One column of a query's rows as the file holds its text (UTF-8), the
// cells side by side: cell i runs from the end of cell i - 1 (from 0 for
// the first) to ends[i]. Null reads as the empty text.
struct Utf8Column {
    QByteArray bytes;
    QVector<quint32> ends;

    qsizetype size() const { return ends.size(); }
    QByteArrayView at(qsizetype i) const
    {
        const quint32 from = i > 0 ? ends[i - 1] : 0;
        return QByteArrayView(bytes.constData() + from, qsizetype(ends[i] - from));
    }
    QString text(qsizetype i) const { return QString::fromUtf8(at(i)); }
};

struct ColumnInfo {
    QString name;
    QString declaredType;   // as written in the table's definition
};

struct IndexInfo {
    QString name;
    bool unique = false;
    QStringList fields;
};

// The one connection to the SQLite file that stands in for the original
// database engine. Every value reaches SQL as a bound parameter; engine
// errors come out as AppError. A Null is an empty QVariant; a QString
// (even a null one) is always bound as text.
class SqlConnection
{
public:
    SqlConnection();
    ~SqlConnection();
    SqlConnection(const SqlConnection &) = delete;
    SqlConnection &operator=(const SqlConnection &) = delete;

    // Opens a file that must already exist and be a SQLite database. Never
    // creates a file.
    void openExisting(const QString &path);
    // Makes a new database file; refused when any file stands at the path.
    void createNew(const QString &path);
    void close();
    bool isOpen() const;
    QString path() const { return m_path; }
    QString connectionName() const { return m_name; }
    QSqlDatabase handle() const;

    // Runs one statement; the rows it changed, counted by the engine as the
    // statement ends. The count means something only for an INSERT, UPDATE
    // or DELETE: after any other statement it is the previous statement's.
    int exec(const QString &sql, const QVariantList &params = {});
    RecordSet query(const QString &sql, const QVariantList &params = {});
    // Every row of a query as text, column by column (Null as the empty
    // text), read straight from the engine: for lists of many rows.
    // expectedRows, when known, saves regrowing the columns.
    QVector<QVector<QString>> queryText(const QString &sql, const QVariantList &params = {},
                                        qsizetype expectedRows = 0);
    // Every row of a query, column by column, as UTF-8 straight from the
    // file: for the longest lists, whose cells are made text only when
    // shown.
    QVector<Utf8Column> queryUtf8(const QString &sql, const QVariantList &params = {});
    // First column of the first row, or Null when there is no row.
    QVariant scalar(const QString &sql, const QVariantList &params = {});
    Statement prepare(const QString &sql);

    void insert(const QString &table, const FieldValues &values);
    // Updates the rows matching `where` (SQL with ? placeholders); how many
    // it changed (its own count: an UPDATE always has one).
    int update(const QString &table, const FieldValues &values, const QString &where,
               const QVariantList &whereParams);
    // The same UPDATE prepared once for many rows: the values of the
    // columns, in order, then the where-parameters.
    Statement prepareUpdate(const QString &table, const QStringList &columns, const QString &where);

    // Inspection, for the schema upgrade and the tests.
    QStringList tables();
    QList<ColumnInfo> columns(const QString &table);
    QList<IndexInfo> indexes(const QString &table);
    bool hasColumn(const QString &table, const QString &column);

    // Savepoint bookkeeping for Transaction.
    int nextSavepoint() { return ++m_savepoints; }

private:
    void openFile(const QString &path);
    QString m_name;
    QString m_path;
    int m_savepoints = 0;
    std::vector<std::weak_ptr<StatementHandle>> m_statements;
};

// A forward-only set of rows, read by field name. Null stays Null. A
// step that fails raises the engine's error.
class RecordSet
{
public:
    explicit RecordSet(QSqlQuery query);
    RecordSet(RecordSet &&) = default;
    RecordSet &operator=(RecordSet &&) = default;

    bool eof() const { return !m_onRow; }
    void moveNext();

    QVariant value(const QString &field) const;
    QVariant value(int index) const;
    bool isNull(const QString &field) const { return value(field).isNull(); }
    // Text of a field; Null gives the empty text.
    QString text(const QString &field) const;
    int fieldCount() const;
    QString fieldName(int index) const;

private:
    // Moves to the next row; a failed step is raised, never taken for the end.
    void Step();
    int indexOf(const QString &field) const;
    QSqlQuery m_query;
    bool m_onRow = false;
};

// A statement prepared once and run many times with new values (imports,
// rewrites of many rows). Values are bound straight into the engine, as
// exec() binds them. Closing the connection finishes its statements; one
// run after that fails.
class Statement
{
public:
    explicit Statement(std::shared_ptr<StatementHandle> handle);
    Statement(Statement &&) noexcept = default;
    Statement &operator=(Statement &&) noexcept = default;
    ~Statement();
    void exec(const QVariantList &params);
    // Rows the last exec changed.
    int rowsAffected() const;

    // The same run, one value at a time (positions from 1), for bulk copies
    // that hand over text as UTF-8 straight from their source, sparing the
    // engine a conversion of every value. Text is not copied: its bytes must
    // stay as they are until run() returns. Every position is bound anew
    // before each run.
    void bindNull(int position);
    void bindText(int position, QByteArrayView utf8);
    void bindDouble(int position, double value);
    // As exec binds a value.
    void bindValue(int position, const QVariant &value);
    void run();

private:
    std::shared_ptr<StatementHandle> m_handle;
};

// Everything done between construction and commit() lands as one unit; a
// guard destroyed without commit() rolls back. Guards nest.
class Transaction
{
public:
    explicit Transaction(SqlConnection &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit();

private:
    SqlConnection &m_db;
    QString m_savepoint;
    bool m_done = false;
};

// Many rows into one table at once, inside a transaction. The table's
// indexes, whatever they are, are set aside and made again by finish() once
// the rows are in: one sort each rather than a search of each index for
// every row. The page cache is widened meanwhile so that sort stays in
// memory, and set back when this goes. A failure before finish() leaves
// the indexes to the transaction's rollback, which brings them back as
// they were; outside a transaction it is refused.
class BulkLoad
{
public:
    BulkLoad(SqlConnection &db, const QString &table);
    ~BulkLoad();
    BulkLoad(const BulkLoad &) = delete;
    BulkLoad &operator=(const BulkLoad &) = delete;
    void finish();

private:
    SqlConnection &m_db;
    QStringList m_indexSql;
    QVariant m_cacheSize;
};
