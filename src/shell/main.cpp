// The main program, Lorvath!: the services the windows stand on, then the
// start-up, the event loop and the end of the run.
#include "ui/WindowServices.h"
#include "platform/AppInfo.h"
#include "platform/print/PrintWindows.h"
#include "platform/ui/QtPrompt.h"
#include "reports/ui/QtPrintWindows.h"
#include "shell/mMain.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    AppInfo::setVersionText(QStringLiteral(LORVATH_PROGRAM_VERSION));

    QtPrompt questions;
    installPrompt(&questions);
    InstallWindowServices();
    QtPrintWindows printWindows;
    installPrintWindows(&printWindows);

    if (!mMain::Main())
        return 0;
    const int code = app.exec();
    mMain::EndRun();
    installPrintWindows(nullptr);
    installPrompt(nullptr);
    return code;
}
