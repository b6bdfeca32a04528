#include "platform/SqlConnection.h"

#include <limits>
#include <utility>

#include "platform/AppError.h"
#include "platform/CaseFold.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlRecord>
#include <QUrl>
#include <QSqlDriver>

#include <sqlite3.h>

namespace {

QAtomicInt g_connectionCount;

[[noreturn]] void raise(const QSqlError &error, const QString &sql = {})
{
    bool ok = false;
    const int native = error.nativeErrorCode().toInt(&ok);
    QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    if (!sql.isEmpty())
        text += QStringLiteral(" [") + sql + QStringLiteral("]");
    throw AppError(ErrorNumber::Database + (ok ? native : 0), QStringLiteral("Database"), text);
}

// Null is an empty QVariant. A text is always a text: Qt would bind a
// null QString as Null, so it goes in as the empty text.
void bindAll(QSqlQuery &q, const QVariantList &params)
{
    static const QVariant emptyText = QVariant(QStringLiteral(""));
    for (int i = 0; i < params.size(); ++i) {
        const QVariant &v = params[i];
        if (v.typeId() == QMetaType::QString && v.toString().isNull())
            q.bindValue(i, emptyText);
        else
            q.bindValue(i, v);
    }
}

// The engine's own handle under the Qt connection, for the bulk paths
// that bind and read without Qt's per-value bookkeeping.
sqlite3 *engineOf(const QSqlDatabase &db)
{
    const QVariant h = db.isOpen() ? db.driver()->handle() : QVariant();
    sqlite3 *engine = h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3 *const *>(h.constData())
                                                                             : nullptr;
    if (!engine)
        throw AppError(ErrorNumber::Database, QStringLiteral("Database"), QStringLiteral("The database is not open."));
    return engine;
}

[[noreturn]] void raiseEngine(sqlite3 *db, int code, const QString &sql)
{
    throw AppError(ErrorNumber::Database + code, QStringLiteral("Database"),
                   QString::fromUtf8(sqlite3_errmsg(db)) + QStringLiteral(" [") + sql + ']');
}

// As bindAll: Null is an empty QVariant, a text (even a null one) is text.
// Texts are bound without a copy: the caller's values outlive the step.
int bindEngine(sqlite3_stmt *stmt, int index, const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::QString: {
        const QString &text = *static_cast<const QString *>(v.constData());
        return text.isNull() ? sqlite3_bind_text(stmt, index, "", 0, SQLITE_STATIC)
                             : sqlite3_bind_text16(stmt, index, text.utf16(), int(text.size() * sizeof(char16_t)), SQLITE_STATIC);
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool:
        return sqlite3_bind_int64(stmt, index, v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(stmt, index, v.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray &bytes = *static_cast<const QByteArray *>(v.constData());
        return sqlite3_bind_blob(stmt, index, bytes.constData(), int(bytes.size()), SQLITE_STATIC);
    }
    default:
        if (!v.isValid() || v.isNull())
            return sqlite3_bind_null(stmt, index);
        const QString text = v.toString();
        return sqlite3_bind_text16(stmt, index, text.utf16(), int(text.size() * sizeof(char16_t)), SQLITE_TRANSIENT);
    }
}

}

struct StatementHandle {
    sqlite3 *db = nullptr;
    sqlite3_stmt *stmt = nullptr;
    QString sql;
    int changes = 0;   // rows the last run changed
    void finish()
    {
        sqlite3_finalize(stmt);
        stmt = nullptr;
    }
    ~StatementHandle() { finish(); }
};

SqlConnection::SqlConnection()
    : m_name(QStringLiteral("lorvath-%1").arg(g_connectionCount.fetchAndAddRelaxed(1)))
{
    // The engine's count of the memory it holds takes a lock around every
    // allocation, a dozen a row in a bulk copy; nothing here reads it. It
    // can only be turned off before the engine's first use in the process
    // (afterwards the call is refused and changes nothing).
    static const int memoryCountOff = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    Q_UNUSED(memoryCountOff);
}

SqlConnection::~SqlConnection()
{
    close();
}

QSqlDatabase SqlConnection::handle() const
{
    return QSqlDatabase::database(m_name, false);
}

bool SqlConnection::isOpen() const
{
    return QSqlDatabase::contains(m_name) && handle().isOpen();
}

void SqlConnection::openFile(const QString &path)
{
    close();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        // The URI form with mode=rw opens an existing file only: SQLite would
        // otherwise make an empty file for a missing one.
        db.setDatabaseName(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded)
                           + QStringLiteral("?mode=rw"));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open()) {
            const QSqlError error = db.lastError();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_name);
            raise(error);
        }
    }
    // The handle above is let go first: closing a connection whose handle
    // is still held would warn that it is in use.
    m_path = path;
    // A file that is not a database fails here, on its first read.
    try {
        scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        // Names compare without regard to case in every alphabet.
        sqlite3 *engine = engineOf(handle());
        if (const int rc = CaseFold::Register(engine); rc != SQLITE_OK)
            raiseEngine(engine, rc, QStringLiteral("LIKE"));
    } catch (...) {
        close();
        throw;
    }
}

void SqlConnection::openExisting(const QString &path)
{
    if (!QFileInfo(path).isFile())
        throw AppError(ErrorNumber::Database + 24, QStringLiteral("Database"),
                       QStringLiteral("Could not find file '%1'.").arg(path));
    openFile(path);
}

void SqlConnection::createNew(const QString &path)
{
    close();
    QFile file(path);
    // NewOnly refuses atomically when anything stands at the path.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        if (QFileInfo::exists(path))
            throw AppError(ErrorNumber::Database + 204, QStringLiteral("Database"),
                           QStringLiteral("Database '%1' already exists.").arg(path));
        throw AppError(ErrorNumber::Database + 44, QStringLiteral("Database"),
                       QStringLiteral("'%1' isn't a valid path: %2").arg(path, file.errorString()));
    }
    file.close();
    openFile(path);
}

void SqlConnection::close()
{
    // The engine refuses to close while a statement of ours is unfinished.
    for (const std::weak_ptr<StatementHandle> &w : m_statements)
        if (const auto h = w.lock())
            h->finish();
    m_statements.clear();
    if (!QSqlDatabase::contains(m_name))
        return;
    {
        QSqlDatabase db = handle();
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
    m_path.clear();
    m_savepoints = 0;
}

int SqlConnection::exec(const QString &sql, const QVariantList &params)
{
    QSqlQuery q(handle());
    if (!q.prepare(sql))
        raise(q.lastError(), sql);
    bindAll(q, params);
    if (!q.exec())
        raise(q.lastError(), sql);
    return q.numRowsAffected();
}

RecordSet SqlConnection::query(const QString &sql, const QVariantList &params)
{
    QSqlQuery q(handle());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        raise(q.lastError(), sql);
    bindAll(q, params);
    if (!q.exec())
        raise(q.lastError(), sql);
    return RecordSet(std::move(q));
}

QVariant SqlConnection::scalar(const QString &sql, const QVariantList &params)
{
    RecordSet rs = query(sql, params);
    return rs.eof() ? QVariant() : rs.value(0);
}

namespace {

// The engine's report of a failed statement, which is finalized.
[[noreturn]] void FailStep(sqlite3 *db, sqlite3_stmt *stmt, int code, const QString &sql)
{
    const QString text = QString::fromUtf8(sqlite3_errmsg(db)) + QStringLiteral(" [") + sql + ']';
    sqlite3_finalize(stmt);
    throw AppError(ErrorNumber::Database + code, QStringLiteral("Database"), text);
}

// The statement prepared straight on the engine, its parameters bound, for
// reading many rows without a QVariant per cell. Finalized by the caller.
sqlite3_stmt *PrepareBound(sqlite3 *db, const QString &sql, const QVariantList &params)
{
    sqlite3_stmt *stmt = nullptr;
    auto fail = [&](int code) { FailStep(db, stmt, code, sql); };
    int rc = sqlite3_prepare16_v2(db, sql.utf16(), int(sql.size() * sizeof(char16_t)), &stmt, nullptr);
    if (rc != SQLITE_OK)
        fail(rc);
    for (int i = 0; i < params.size(); ++i) {
        const QVariant &v = params[i];
        if (v.isNull() && v.typeId() != QMetaType::QString) {
            rc = sqlite3_bind_null(stmt, i + 1);
        } else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) {
            rc = sqlite3_bind_int64(stmt, i + 1, v.toLongLong());
        } else if (v.typeId() == QMetaType::Double) {
            rc = sqlite3_bind_double(stmt, i + 1, v.toDouble());
        } else {
            const QString text = v.toString();
            rc = sqlite3_bind_text16(stmt, i + 1, text.utf16(), int(text.size() * sizeof(char16_t)),
                                     SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK)
            fail(rc);
    }
    return stmt;
}

}

QVector<QVector<QString>> SqlConnection::queryText(const QString &sql, const QVariantList &params,
                                                  qsizetype expectedRows)
{
    sqlite3 *db = engineOf(handle());
    sqlite3_stmt *stmt = PrepareBound(db, sql, params);
    int rc = SQLITE_OK;
    const int columns = sqlite3_column_count(stmt);
    QVector<QVector<QString>> cells(columns);
    if (expectedRows > 0)
        for (auto &c : cells)
            c.reserve(expectedRows);
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            const auto *text = static_cast<const QChar *>(sqlite3_column_text16(stmt, c));
            const int bytes = sqlite3_column_bytes16(stmt, c);
            cells[c].append(text ? QString(text, bytes / 2) : QString());
        }
    }
    if (rc != SQLITE_DONE)
        FailStep(db, stmt, rc, sql);
    sqlite3_finalize(stmt);
    return cells;
}

QVector<Utf8Column> SqlConnection::queryUtf8(const QString &sql, const QVariantList &params)
{
    sqlite3 *db = engineOf(handle());
    sqlite3_stmt *stmt = PrepareBound(db, sql, params);
    const int columns = sqlite3_column_count(stmt);
    QVector<Utf8Column> cells(columns);
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            // The file's own text: no conversion and no allocation a cell.
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, c));
            const int bytes = sqlite3_column_bytes(stmt, c);
            Utf8Column &column = cells[c];
            if (quint64(column.bytes.size()) + quint64(bytes) > std::numeric_limits<quint32>::max())
                FailStep(db, stmt, SQLITE_TOOBIG, sql);
            column.bytes.append(text, text ? bytes : 0);
            column.ends.append(quint32(column.bytes.size()));
        }
    }
    if (rc != SQLITE_DONE)
        FailStep(db, stmt, rc, sql);
    sqlite3_finalize(stmt);
    return cells;
}

Statement SqlConnection::prepare(const QString &sql)
{
    auto h = std::make_shared<StatementHandle>();
    h->db = engineOf(handle());
    h->sql = sql;
    const int rc = sqlite3_prepare16_v3(h->db, sql.utf16(), int(sql.size() * sizeof(char16_t)),
                                        SQLITE_PREPARE_PERSISTENT, &h->stmt, nullptr);
    if (rc != SQLITE_OK)
        raiseEngine(h->db, rc, sql);
    std::erase_if(m_statements, [](const std::weak_ptr<StatementHandle> &w) { return w.expired(); });
    m_statements.push_back(h);
    return Statement(std::move(h));
}

static QString quotedName(const QString &name)
{
    QString n = name;
    n.replace('"', QStringLiteral("\"\""));
    return '"' + n + '"';
}

void SqlConnection::insert(const QString &table, const FieldValues &values)
{
    QStringList names, marks;
    QVariantList params;
    for (const auto &[name, value] : values) {
        names << quotedName(name);
        marks << QStringLiteral("?");
        params << value;
    }
    exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
             .arg(quotedName(table), names.join(','), marks.join(',')),
         params);
}

static QString updateSql(const QString &table, const QStringList &columns, const QString &where)
{
    QStringList sets;
    for (const QString &name : columns)
        sets << quotedName(name) + QStringLiteral("=?");
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(quotedName(table), sets.join(','), where);
}

int SqlConnection::update(const QString &table, const FieldValues &values, const QString &where,
                          const QVariantList &whereParams)
{
    QStringList columns;
    QVariantList params;
    for (const auto &[name, value] : values) {
        columns << name;
        params << value;
    }
    params << whereParams;
    return exec(updateSql(table, columns, where), params);
}

Statement SqlConnection::prepareUpdate(const QString &table, const QStringList &columns, const QString &where)
{
    return prepare(updateSql(table, columns, where));
}

QStringList SqlConnection::tables()
{
    QStringList names;
    RecordSet rs = query(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY rowid"));
    for (; !rs.eof(); rs.moveNext())
        names << rs.text(QStringLiteral("name"));
    return names;
}

QList<ColumnInfo> SqlConnection::columns(const QString &table)
{
    QList<ColumnInfo> cols;
    RecordSet rs = query(QStringLiteral("SELECT name, type FROM pragma_table_info(?) ORDER BY cid"), {table});
    for (; !rs.eof(); rs.moveNext())
        cols.append({rs.text(QStringLiteral("name")), rs.text(QStringLiteral("type"))});
    return cols;
}

QList<IndexInfo> SqlConnection::indexes(const QString &table)
{
    QList<IndexInfo> list;
    RecordSet rs = query(QStringLiteral(
        "SELECT name, \"unique\" FROM pragma_index_list(?) WHERE origin='c' ORDER BY name"), {table});
    for (; !rs.eof(); rs.moveNext())
        list.append({rs.text(QStringLiteral("name")), rs.value(1).toInt() != 0, {}});
    for (IndexInfo &info : list) {
        RecordSet f = query(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"), {info.name});
        for (; !f.eof(); f.moveNext())
            info.fields << f.text(QStringLiteral("name"));
    }
    return list;
}

bool SqlConnection::hasColumn(const QString &table, const QString &column)
{
    const QList<ColumnInfo> cols = columns(table);
    for (const ColumnInfo &c : cols)
        if (c.name.compare(column, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// ---------------------------------------------------------------- RecordSet

RecordSet::RecordSet(QSqlQuery query)
    : m_query(std::move(query))
{
    Step();
}

void RecordSet::moveNext()
{
    Step();
}

// A step that fails (a read of the file, say) also ends the rows in Qt's
// query: only its error tells the two apart, and rows cut short must never
// pass for all of them.
void RecordSet::Step()
{
    m_onRow = m_query.next();
    if (!m_onRow && m_query.lastError().isValid())
        raise(m_query.lastError(), m_query.lastQuery());
}

int RecordSet::indexOf(const QString &field) const
{
    const int i = m_query.record().indexOf(field);
    if (i < 0)
        throw AppError(ErrorNumber::Database + 265, QStringLiteral("Database"),
                       QStringLiteral("Item '%1' not found in this collection.").arg(field));
    return i;
}

QVariant RecordSet::value(const QString &field) const
{
    return m_query.value(indexOf(field));
}

QVariant RecordSet::value(int index) const
{
    return m_query.value(index);
}

QString RecordSet::text(const QString &field) const
{
    const QVariant v = value(field);
    return v.isNull() ? QString() : v.toString();
}

int RecordSet::fieldCount() const
{
    return m_query.record().count();
}

QString RecordSet::fieldName(int index) const
{
    return m_query.record().fieldName(index);
}

// ---------------------------------------------------------------- Statement

Statement::Statement(std::shared_ptr<StatementHandle> handle)
    : m_handle(std::move(handle))
{
}

Statement::~Statement() = default;

void Statement::exec(const QVariantList &params)
{
    StatementHandle &h = *m_handle;
    if (h.stmt && params.size() != sqlite3_bind_parameter_count(h.stmt))
        throw AppError(ErrorNumber::Database, QStringLiteral("Database"),
                       QStringLiteral("Parameter count mismatch. [") + h.sql + ']');
    for (int i = 0; i < params.size(); ++i)
        bindValue(i + 1, params[i]);
    // Texts were bound without copies and params goes when this returns;
    // nothing reads them again: the next run binds every value anew.
    run();
}

namespace {

sqlite3_stmt *openStatement(StatementHandle &h)
{
    if (!h.stmt)
        throw AppError(ErrorNumber::Database, QStringLiteral("Database"),
                       QStringLiteral("The connection of this statement is closed. [") + h.sql + ']');
    return h.stmt;
}

void checkBind(StatementHandle &h, int rc)
{
    if (rc != SQLITE_OK) {
        sqlite3_clear_bindings(h.stmt);
        raiseEngine(h.db, rc, h.sql);
    }
}

}

void Statement::bindNull(int position)
{
    checkBind(*m_handle, sqlite3_bind_null(openStatement(*m_handle), position));
}

void Statement::bindText(int position, QByteArrayView utf8)
{
    // A null view is still text: the empty text, never Null.
    checkBind(*m_handle, sqlite3_bind_text(openStatement(*m_handle), position, utf8.isNull() ? "" : utf8.data(),
                                           int(utf8.size()), SQLITE_STATIC));
}

void Statement::bindDouble(int position, double value)
{
    checkBind(*m_handle, sqlite3_bind_double(openStatement(*m_handle), position, value));
}

void Statement::bindValue(int position, const QVariant &value)
{
    checkBind(*m_handle, bindEngine(openStatement(*m_handle), position, value));
}

void Statement::run()
{
    StatementHandle &h = *m_handle;
    openStatement(h);
    const int rc = sqlite3_step(h.stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        const QString text = QString::fromUtf8(sqlite3_errmsg(h.db));
        sqlite3_reset(h.stmt);
        sqlite3_clear_bindings(h.stmt);
        throw AppError(ErrorNumber::Database + rc, QStringLiteral("Database"), text + QStringLiteral(" [") + h.sql + ']');
    }
    h.changes = sqlite3_changes(h.db);
    sqlite3_reset(h.stmt);
}

int Statement::rowsAffected() const
{
    return m_handle->changes;
}


// -------------------------------------------------------------- Transaction

Transaction::Transaction(SqlConnection &db)
    : m_db(db), m_savepoint(QStringLiteral("sp%1").arg(db.nextSavepoint()))
{
    m_db.exec(QStringLiteral("SAVEPOINT ") + m_savepoint);
}

Transaction::~Transaction()
{
    if (m_done)
        return;
    try {
        m_db.exec(QStringLiteral("ROLLBACK TO ") + m_savepoint);
        m_db.exec(QStringLiteral("RELEASE ") + m_savepoint);
    } catch (...) {
        // The connection is gone; nothing more can be undone.
    }
}

void Transaction::commit()
{
    m_db.exec(QStringLiteral("RELEASE ") + m_savepoint);
    m_done = true;
}

// ---------------------------------------------------------------- BulkLoad

namespace {

// Enough for the list of a national federation (half a million rows, about
// 60 MB with its index) to be written and sorted without spilling to disk.
const int BulkCacheKiB = 128 * 1024;

}

BulkLoad::BulkLoad(SqlConnection &db, const QString &table)
    : m_db(db)
{
    // Dropped outside a transaction, an index would be lost with a failure.
    if (sqlite3_get_autocommit(engineOf(db.handle())))
        throw AppError(ErrorNumber::Database, QStringLiteral("Database"),
                       QStringLiteral("A bulk load into '%1' needs a transaction.").arg(table));
    m_cacheSize = db.scalar(QStringLiteral("PRAGMA cache_size"));
    db.exec(QStringLiteral("PRAGMA cache_size = -%1").arg(BulkCacheKiB));
    // The indexes the engine makes for a table's own constraints have no
    // SQL and cannot be dropped; they stay.
    const QVector<QVector<QString>> indexes = db.queryText(QStringLiteral(
        "SELECT name, sql FROM sqlite_master WHERE type='index' AND tbl_name=? COLLATE NOCASE AND sql IS NOT NULL "
        "ORDER BY rowid"), {table});
    for (qsizetype i = 0; i < indexes[0].size(); ++i) {
        db.exec(QStringLiteral("DROP INDEX ") + quotedName(indexes[0][i]));
        m_indexSql << indexes[1][i];
    }
}

BulkLoad::~BulkLoad()
{
    try {
        m_db.exec(QStringLiteral("PRAGMA cache_size = ") + QString::number(m_cacheSize.toLongLong()));
    } catch (...) {
        // The connection is gone, and its cache with it.
    }
}

void BulkLoad::finish()
{
    for (const QString &sql : std::exchange(m_indexSql, {}))
        m_db.exec(sql);
}
