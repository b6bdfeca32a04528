#include "admin/mAdmin.h"

#include "admin/frmAdmin.h"
#include "common/mCommon.h"
#include "data/Globals.h"
#include "data/cDatabase.h"
#include "platform/AppError.h"
#include "platform/AppInfo.h"
#include "platform/Prompt.h"

#include <exception>
#include <memory>

namespace mAdmin {

QString NoDatabaseText()
{
    return QStringLiteral("A ") + AppInfo::Title + QStringLiteral(" database does not exist. \nRun ") + AppInfo::Title
        + QStringLiteral(" to create a database.");
}

int Main()
{
    std::unique_ptr<cDatabase> database;
    auto end = [&database] {
        if (gDatabase == database.get())
            gDatabase = nullptr;
        database.reset();
    };
    try {
        mCommon::BusyOn();
        try {
            database = std::make_unique<cDatabase>();
        } catch (...) {
            mCommon::BusyOff();
            throw;
        }
        gDatabase = database.get();
        mCommon::BusyOff();

        if (!gDatabase->Exists()) {
            prompt().message({PromptIcon::Critical, PromptButtons::Ok, AppInfo::Title, NoDatabaseText()});
            end();
            return 0;
        }
        {
            frmAdmin window;
            window.exec();
        }
        end();
        return 0;
    } catch (const AppError &e) {
        end();
        mCommon::ReportFatalError(e);
    } catch (const std::exception &e) {
        end();
        mCommon::ReportFatalError(AppError(0, QStringLiteral("mAdmin"), QString::fromLocal8Bit(e.what())));
    }
}

}
