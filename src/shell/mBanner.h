#pragma once

#include <QString>

class QFrame;
class QLabel;
class QWidget;

// What the About box and the splash window share: the banner across the
// top, the engraved lines and the version line.
namespace mBanner {

// The banner picture ("Image1"), 4155 x 615 twips.
QLabel *Banner(QWidget *parent);
QFrame *EngravedLine(QWidget *parent);
// "Version " and the running program's major.minor.revision.
QString VersionText();

}
