#pragma once

// The files a writer leaves when it is killed in the middle of a change:
// the database holding part of the change, and the journal that undoes it.

#include "TestEnv.h"

#include "platform/SqlConnection.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

inline void leaveChangeCutShort(const QString &database)
{
    const QString image = database + ".killed";
    {
        SqlConnection writer;
        writer.openExisting(database);
        writer.exec("PRAGMA cache_size = 2");   // the change reaches the file before it ends
        writer.exec("BEGIN");
        writer.exec("CREATE TABLE Junk (Line TEXT)");
        for (int i = 0; i < 400; ++i)
            writer.exec("INSERT INTO Junk VALUES (?)", {QString(1000, 'j')});
        ASSERT_TRUE(QFile::copy(database, image));
        ASSERT_TRUE(QFile::copy(database + "-journal", image + "-journal"));
        writer.exec("ROLLBACK");
    }
    ASSERT_TRUE(QFile::remove(database));
    ASSERT_TRUE(QFile::rename(image, database));
    ASSERT_TRUE(QFile::rename(image + "-journal", database + "-journal"));
}
