// The main program, Lorvath!: the application with its version, then the
// whole run.
#include "platform/AppInfo.h"
#include "shell/mMain.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    AppInfo::setVersionText(QStringLiteral(LORVATH_PROGRAM_VERSION));
    return mMain::Run();
}
