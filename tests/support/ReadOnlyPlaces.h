#pragma once

// Places where no file can be made, for the tests of what the programs say
// then. Root may write anywhere, so both work around that.

#include <QDir>
#include <QFile>
#include <QString>

#include <optional>

#include <sys/fsuid.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

// While it lives, this thread works on files as an ordinary user would even
// when the tests run as root: a file-system user id other than root's drops
// root's right to read and write anywhere (and one outside root's group, the
// folders' group). The folders above `path` are left open to that user.
class AsOrdinaryUser
{
public:
    explicit AsOrdinaryUser(const QString &path)
    {
        for (QDir up(path); up.cdUp() && !up.isRoot();) {
            struct stat info {};
            const QByteArray name = QFile::encodeName(up.path());
            if (::stat(name.constData(), &info) == 0 && (info.st_mode & 05) != 05)
                ::chmod(name.constData(), info.st_mode | 05);
        }
        if (::geteuid() == 0) {
            m_savedUser = ::setfsuid(65534);
            m_savedGroup = ::setfsgid(65534);
        }
    }
    ~AsOrdinaryUser()
    {
        if (::geteuid() == 0) {
            ::setfsgid(m_savedGroup);
            ::setfsuid(m_savedUser);
        }
    }
    AsOrdinaryUser(const AsOrdinaryUser &) = delete;
    AsOrdinaryUser &operator=(const AsOrdinaryUser &) = delete;

private:
    int m_savedUser = 0;
    int m_savedGroup = 0;
};

// While it lives, `folder` may be read but not written (AsOrdinaryUser).
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const QString &folder)
        : m_folder(folder)
    {
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
        m_user.emplace(folder);
    }
    ~ReadOnlyFolder()
    {
        m_user.reset();
        QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

private:
    QString m_folder;
    std::optional<AsOrdinaryUser> m_user;
};

// While it lives, the file `file` can be neither read nor written
// (AsOrdinaryUser); its permissions are put back after.
class UnreadableFile
{
public:
    explicit UnreadableFile(const QString &file)
        : m_file(file)
        , m_permissions(QFile::permissions(file))
    {
        QFile::setPermissions(file, {});
        m_user.emplace(file);
    }
    ~UnreadableFile()
    {
        m_user.reset();
        QFile::setPermissions(m_file, m_permissions);
    }
    UnreadableFile(const UnreadableFile &) = delete;
    UnreadableFile &operator=(const UnreadableFile &) = delete;

private:
    QString m_file;
    QFile::Permissions m_permissions;
    std::optional<AsOrdinaryUser> m_user;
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
