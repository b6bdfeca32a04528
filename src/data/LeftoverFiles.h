#pragma once

#include <QFileInfoList>
#include <QString>

// The files the program makes on the way to something and removes when it
// is done: what a crash leaves of them is cleared by a later start. Each is
// named after the file it belongs to, then the program's mark with a random
// part, then what it is:
//
//     Garvick.mdb.lorvath-k3x9q2.old
//
// No person names a file so, and names are matched exactly (the mark and the
// random part's letters and digits, in this case and order): a file the user
// made, whatever it is called, is never taken for one of these. They are
// plain files; a symbolic link is never one, whatever its name.
namespace LeftoverFiles {

enum class Kind {
    SetAside,    // "old": the database as it was, until the file that replaced it has opened
    Staged,      // "restore": a backup copied in to be checked before it replaces the database
    Compacted,   // "tmp": the tidy's compacted copy
    BackupPart,  // "part": a backup being written, beside the file chosen for it
    Building,    // "new": the first run's database while it is built
    Stray,       // "stray": a journal of no database, moved out of the way and kept
};

// A path beside `file`, named for it, at which no file stands now.
QString FreeName(const QString &file, Kind kind);
// A new, empty file there, readable and writable by its owner only; "" with
// the system's reason in `error` when none can be made.
QString Make(const QString &file, Kind kind, QString *error);

// Whether `fileName` (no folder) is such a file, of any file.
bool Is(const QString &fileName, Kind kind);
// The ones of `file` beside it.
QFileInfoList Of(const QString &file, Kind kind, bool journals = false);
// The ones of any file in `folder`.
QFileInfoList In(const QString &folder, Kind kind, bool journals = false);

}
