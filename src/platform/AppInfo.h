#pragma once

#include <QString>

// What the programs know of themselves: the title every message, caption and
// settings key carries, the program folder and the version.
namespace AppInfo {

inline const QString Title = QStringLiteral("Lorvath!");

// Folder of the running program (where "club.txt" ships), with a final "/".
QString programDir();
// Points programDir elsewhere (tests); the empty text gives the real one back.
void setProgramDir(const QString &folder);

struct Version {
    int major = 0;
    int minor = 0;
    int revision = 0;
};

// The running program's version; set by each program's main().
Version version();
void setVersion(Version v);
// From "major.minor.revision", as each program's build gives it.
void setVersionText(const QString &text);
// "major.minor.revision", as the About box and the fatal report show it.
QString versionText();

}
