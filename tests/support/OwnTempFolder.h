#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>

// Points the temp folder (TMPDIR) at `folder` while it lives. The main
// program's one-copy lock lives in the temp folder, so a test that starts a
// copy or holds the lock gets a lock of its own.
class OwnTempFolder
{
public:
    explicit OwnTempFolder(const QString &folder)
        : m_saved(qgetenv("TMPDIR"))
    {
        QDir().mkpath(folder);
        qputenv("TMPDIR", folder.toUtf8());
    }
    ~OwnTempFolder()
    {
        if (m_saved.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_saved);
    }
    OwnTempFolder(const OwnTempFolder &) = delete;
    OwnTempFolder &operator=(const OwnTempFolder &) = delete;

private:
    QByteArray m_saved;
};
