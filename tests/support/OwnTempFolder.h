#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>

// Points the temp folder (TMPDIR) at `folder` while it lives, as for a copy
// of the program started by another user or with another environment.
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
