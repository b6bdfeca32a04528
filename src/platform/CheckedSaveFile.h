#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QSaveFile>
#include <QString>

// A file written beside its destination and put in its place only once all
// of it is on the disk; until then, and after any failure, the file that was
// there stays as it was.
//
// Every write is checked as it is made, and the commit follows a sync that
// succeeded: Qt's own save-file can report a commit as done when its last
// buffered write failed, and a full disk then leaves an empty file in place
// of the earlier one. A failure is an AppError naming the file and why: "disk
// full" for a full disk, otherwise the system's own words.
class CheckedSaveFile
{
public:
    // `source` names the caller in the error.
    CheckedSaveFile(const QString &path, const QString &source);
    CheckedSaveFile(const CheckedSaveFile &) = delete;
    CheckedSaveFile &operator=(const CheckedSaveFile &) = delete;

    void Write(QByteArrayView bytes);
    // Puts the file in place; without it the destination is left untouched.
    void Commit();

    QString FileName() const { return m_file.fileName(); }

private:
    void Drain();
    [[noreturn]] void Fail(const QString &reason);
    [[noreturn]] void FailWithSystemError(int error);

    QSaveFile m_file;
    QString m_source;
    QByteArray m_pending;
};
