#pragma once

// Places where no file can be made, for the tests of what the programs say
// then. Root may write anywhere, so both work around that.

#include <QDir>
#include <QFile>
#include <QString>

#include <sys/fsuid.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

// While it lives, `folder` may be read but not written, and this thread works
// on files as an ordinary user would even when the tests run as root: a
// file-system user id other than root's drops root's right to write anywhere.
// The folders above `folder` are left open to that user.
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const QString &folder)
        : m_folder(folder)
    {
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
        for (QDir up(folder); up.cdUp() && !up.isRoot();) {
            struct stat info {};
            const QByteArray name = QFile::encodeName(up.path());
            if (::stat(name.constData(), &info) == 0 && (info.st_mode & 05) != 05)
                ::chmod(name.constData(), info.st_mode | 05);
        }
        if (::geteuid() == 0)
            m_savedUser = ::setfsuid(65534);
    }
    ~ReadOnlyFolder()
    {
        if (::geteuid() == 0)
            ::setfsuid(m_savedUser);
        QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

private:
    QString m_folder;
    int m_savedUser = 0;
};

// An empty file system mounted read-only at `folder`: a tmpfs, which only
// root can mount (and not in every container). Check available() and skip
// the case when it is not.
class ReadOnlyDisk
{
public:
    explicit ReadOnlyDisk(const QString &folder)
        : m_folder(folder)
    {
        QDir().mkpath(folder);
        m_mounted = ::geteuid() == 0
                    && ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", MS_RDONLY, "size=64k") == 0;
    }
    ~ReadOnlyDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
    }
    ReadOnlyDisk(const ReadOnlyDisk &) = delete;
    ReadOnlyDisk &operator=(const ReadOnlyDisk &) = delete;

    bool available() const { return m_mounted; }

private:
    QString m_folder;
    bool m_mounted = false;
};
