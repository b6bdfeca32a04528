#pragma once

#include "data/cDatabase.h"
#include "platform/ScriptedPrompt.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

// Every test gets its own home, data folder and settings store, a scripted
// prompt, and never touches the user's files.
class TestEnv : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The temporary home folder, with a final "/".
    QString home() const;
    QString path(const QString &name) const { return home() + name; }
    // The data folder the database object defaults to.
    QString dataDir() const;

    // A new database object on a freshly created, opened database at
    // version "1.00", installed as gDatabase.
    cDatabase &createDatabase();
    cDatabase &database() { return *m_database; }

    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<ScriptedPrompt> m_prompt;
    std::unique_ptr<cDatabase> m_database;
};

// Writes a text file (UTF-8); creates missing folders.
void writeFile(const QString &path, const QByteArray &content);
QByteArray readFile(const QString &path);
// Sets a file's modification time `ageMs` into the past.
void ageFile(const QString &path, qint64 ageMs);
