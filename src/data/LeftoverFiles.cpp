#include "data/LeftoverFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace LeftoverFiles {

namespace {

const QString Mark = QStringLiteral(".lorvath-");

QString suffixOf(Kind kind)
{
    switch (kind) {
    case Kind::SetAside: return QStringLiteral("old");
    case Kind::Staged: return QStringLiteral("restore");
    case Kind::Compacted: return QStringLiteral("tmp");
    case Kind::BackupPart: return QStringLiteral("part");
    case Kind::Building: return QStringLiteral("new");
    case Kind::Stray: return QStringLiteral("stray");
    }
    return {};
}

// Three letters each followed by a digit: "k3x9q2".
QString randomPart()
{
    QString part;
    for (int i = 0; i < 3; ++i) {
        part += QChar(u'a' + QRandomGenerator::global()->bounded(26));
        part += QChar(u'0' + QRandomGenerator::global()->bounded(10));
    }
    return part;
}

// The whole name, in this case: the file's own name (any, when `of` is
// empty), the mark, three letters each followed by a digit, the kind, and
// perhaps a journal's ending.
QRegularExpression namePattern(Kind kind, const QString &of, bool journals)
{
    return QRegularExpression(
        QStringLiteral("\\A%1%2(?:[a-z][0-9]){3}\\.%3%4\\z")
            .arg(of.isEmpty() ? QStringLiteral(".+") : QRegularExpression::escape(of), QRegularExpression::escape(Mark),
                 suffixOf(kind), journals ? QStringLiteral("(?:-journal|-wal|-shm)?") : QString()),
        QRegularExpression::DotMatchesEverythingOption);
}

bool taken(const QString &path)
{
    const QFileInfo file(path);
    return file.exists() || file.isSymLink();
}

// The files of `folder` that are of `kind` for `of`. The program makes
// plain files only: a link, whatever its name and wherever it leads, is
// someone else's and is never one of these.
QFileInfoList found(const QString &folder, Kind kind, const QString &of, bool journals)
{
    QFileInfoList files;
    if (folder.isEmpty())
        return files;
    const QRegularExpression name = namePattern(kind, of, journals);
    for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks))
        if (name.match(file.fileName()).hasMatch())
            files << file;
    return files;
}

}

QString FreeName(const QString &file, Kind kind)
{
    for (;;) {
        const QString path = file + Mark + randomPart() + '.' + suffixOf(kind);
        if (!taken(path))
            return path;
    }
}

QString Make(const QString &file, Kind kind, QString *error)
{
    // A name taken between the look and the open is looked for again.
    for (;;) {
        const QString path = FreeName(file, kind);
        QFile made(path);
        if (made.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
            return path;
        if (!taken(path)) {
            if (error)
                *error = made.errorString();
            return {};
        }
    }
}

bool Is(const QString &fileName, Kind kind)
{
    return namePattern(kind, {}, false).match(fileName).hasMatch();
}

QFileInfoList Of(const QString &file, Kind kind, bool journals)
{
    const QFileInfo info(file);
    return found(info.absolutePath(), kind, info.fileName(), journals);
}

QFileInfoList In(const QString &folder, Kind kind, bool journals)
{
    return found(folder, kind, {}, journals);
}

}
