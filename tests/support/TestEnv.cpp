/*
 * Gives each test its own temporary home and settings store: SetUp points HOME, the XDG data and
 * config folders and the INI settings path inside a fresh QTemporaryDir and makes a scripted
 * prompt, and TearDown releases them in reverse. File helpers create, read and back-date files for
 * the tests.
 */
#include "TestEnv.h"

#include "data/Globals.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

void TestEnv::SetUp()
{
    m_home = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(m_home->isValid());
    const QString h = m_home->path();
    qputenv("HOME", h.toUtf8());
    qputenv("XDG_DATA_HOME", (h + "/.local/share").toUtf8());
    qputenv("XDG_CONFIG_HOME", (h + "/.config").toUtf8());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, h + "/.config");
    m_prompt = std::make_unique<ScriptedPrompt>();
}

void TestEnv::TearDown()
{
    // Only clears gDatabase when it still points at this fixture's object, so one that other code
    // installed is left alone.
    if (gDatabase == m_database.get())
        gDatabase = nullptr;
    // The database goes before the home folder, which QTemporaryDir deletes when it is reset.
    m_database.reset();
    m_prompt.reset();
    m_home.reset();
}

QString TestEnv::home() const
{
    return m_home->path() + '/';
}

QString TestEnv::dataDir() const
{
    return home() + ".local/share/Lorvath!/";
}

cDatabase &TestEnv::createDatabase()
{
    m_database = std::make_unique<cDatabase>();
    m_database->Create();
    gDatabase = m_database.get();
    return *m_database;
}

void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // Throws rather than returning, so a test cannot go on without its file.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("can't write " + path.toStdString());
    f.write(content);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // A missing file reads as empty, the same as an empty one.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void ageFile(const QString &path, qint64 ageMs)
{
    QFile f(path);
    // Append opens the file without truncating it; setFileTime needs an open file. For example,
    // 60000 sets it to a minute ago.
    if (!f.open(QIODevice::Append)
        || !f.setFileTime(QDateTime::currentDateTime().addMSecs(-ageMs), QFileDevice::FileModificationTime))
        throw std::runtime_error("can't set the time of " + path.toStdString());
}
