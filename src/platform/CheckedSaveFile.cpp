#include "platform/CheckedSaveFile.h"

#include "platform/AppError.h"

#include <QDir>

#include <cerrno>
#include <unistd.h>

namespace {

// Written out in blocks: the exports hand over a line at a time.
constexpr qsizetype BlockSize = 64 * 1024;

}

CheckedSaveFile::CheckedSaveFile(const QString &path, const QString &source)
    : m_file(path)
    , m_source(source)
{
    if (!m_file.open(QIODevice::WriteOnly))
        Fail(m_file.errorString());
}

void CheckedSaveFile::Write(QByteArrayView bytes)
{
    m_pending.append(bytes);
    if (m_pending.size() >= BlockSize)
        Drain();
}

// Straight to the file's descriptor, so the system's reason for a failure is
// the one reported, also when a write goes through only in part.
void CheckedSaveFile::Drain()
{
    const char *at = m_pending.constData();
    qsizetype left = m_pending.size();
    while (left > 0) {
        const ssize_t written = ::write(m_file.handle(), at, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            FailWithSystemError(errno);
        }
        at += written;
        left -= written;
    }
    m_pending.clear();
}

void CheckedSaveFile::Commit()
{
    Drain();
    // A full disk can also first show at the sync.
    if (::fsync(m_file.handle()) != 0)
        FailWithSystemError(errno);
    if (!m_file.commit())
        Fail(m_file.errorString());
}

void CheckedSaveFile::FailWithSystemError(int error)
{
    Fail(error == ENOSPC ? QStringLiteral("disk full") : qt_error_string(error));
}

void CheckedSaveFile::Fail(const QString &reason)
{
    m_file.cancelWriting();
    throw AppError(ErrorNumber::PathFileAccess, m_source,
                   QStringLiteral("'%1' could not be written (%2); the file that was there is unchanged.")
                       .arg(QDir::toNativeSeparators(m_file.fileName()), reason));
}
