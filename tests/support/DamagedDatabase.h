#pragma once

// A database file with one damaged page, as a failing disk or a torn copy
// leaves it: its tables and columns are all there, and only reading the rows
// (or keys) on that page shows the damage.

#include "platform/SqlConnection.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

// Overwrites the header of the page on which `object`, a small table or
// index of the closed database `file`, keeps its rows or keys.
inline void damagePageOf(const QString &file, const QString &object)
{
    qint64 offset = 0;
    {
        SqlConnection db;
        db.openExisting(file);
        const qint64 page = db.scalar("SELECT rootpage FROM sqlite_master WHERE name = ?", {object}).toLongLong();
        ASSERT_GT(page, 1) << object.toStdString();
        offset = (page - 1) * db.scalar("PRAGMA page_size").toLongLong();
    }
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(offset + 1));
    ASSERT_EQ(f.write(QByteArray(7, '\xff')), 7);
}

// A copy of the open database `db` at `file` with the page of `object` damaged.
inline QString damagedCopyOf(SqlConnection &db, const QString &file, const QString &object)
{
    QFile::remove(file);
    db.exec("VACUUM INTO ?", {file});
    damagePageOf(file, object);
    return file;
}
