// The administration program: backs up, restores and tidies the database of
// Lorvath! on its own.
#include "admin/mAdmin.h"
#include "ui/WindowServices.h"
#include "platform/AppInfo.h"
#include "platform/ui/QtPrompt.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    AppInfo::setVersionText(QStringLiteral(LORVATH_PROGRAM_VERSION));
    QtPrompt questions;
    installPrompt(&questions);
    InstallWindowServices();
    const int code = mAdmin::Main();
    RemoveWindowServices();
    installPrompt(nullptr);
    return code;
}
