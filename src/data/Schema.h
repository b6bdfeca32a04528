#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The database file's format: every table with its columns in order, their
// types, sizes and zero-length rules, and its one plain index. The engine
// enforces the column rules through CHECK constraints.
namespace Schema {

enum class Type { Text, Integer, Long, Double, Date, Boolean };

struct Column {
    QString name;
    Type type;
    int size = 0;              // Text only
    bool zeroLength = true;    // Text only: the empty text is allowed
};

struct Table {
    QString name;
    QList<Column> columns;
    QString indexName;         // empty: no index
    QStringList indexFields;
    // The schema version whose upgrade adds the table to an older file;
    // empty for the tables every version has. A new file has them all.
    QString addedIn = {};
};

// Every table of the current version, in order of creation: the one list
// that creation, the upgrade and the checks of a file read.
const QList<Table> &Tables();
const Table &TableNamed(const QString &name);

// An index a table has for reading speed alone, beside its one plain index.
// A new file has it, and the check at start adds it to any file without it,
// whatever the file's version: the engine keeps it up to date for an older
// program too, so the version need not move.
struct SpeedIndex {
    QString name;
    QString table;
    QString columns;   // as written between the statement's brackets
};
const QList<SpeedIndex> &SpeedIndexes();

// Cntrl's tenth column, appended by the upgrade to "1.02"; a new database
// is made without it and gains it in the same run.
const Column &SurnameCaseColumn();

// The column as it stands in a CREATE TABLE or ALTER TABLE statement.
QString ColumnDefinition(const Column &column);
// The declared type written for a type, and back.
QString DeclaredType(const Column &column);
Type TypeOfDeclared(const QString &declared, int *size = nullptr);

// "Name" in double quotes: several column names are SQL words ("Union",
// "Round", "Desc").
QString Quoted(const QString &identifier);

}
