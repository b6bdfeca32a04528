/*
 * Runs the administration program: makes the database object, publishes it as gDatabase, checks
 * that the database exists, then shows frmAdmin modally. Every path out calls end, which clears
 * gDatabase only if it still points at this object and then destroys it. A failed read returns 1
 * and a missing database 0; AppError and std::exception are passed to ReportFatalError.
 */
#include "admin/mAdmin.h"

#include "admin/frmAdmin.h"
#include "common/mCommon.h"
#include "data/Globals.h"
#include "data/cDatabase.h"
#include "platform/AppError.h"
#include "platform/AppInfo.h"
#include "platform/Prompt.h"

#include <QDir>

#include <exception>
#include <memory>

namespace mAdmin {

QString NoDatabaseText()
{
    return QStringLiteral("A ") + AppInfo::Title + QStringLiteral(" database does not exist. \nRun ") + AppInfo::Title
        + QStringLiteral(" to create a database.");
}

QString ReadFailedText(const QString &database, const AppError &error)
{
    return QStringLiteral("The ") + AppInfo::Title + QStringLiteral(" database '") + QDir::toNativeSeparators(database)
        + QStringLiteral("' could not be read.\n\n") + error.numberAndText();
}

int Main()
{
    std::unique_ptr<cDatabase> database;
    // Comparing first leaves gDatabase alone if something else has replaced it meanwhile.
    auto end = [&database] {
        if (gDatabase == database.get())
            gDatabase = nullptr;
        database.reset();
    };
    try {
        mCommon::BusyOn();
        // The busy indicator is turned off even when construction throws, and the error is passed
        // on to the outer handlers.
        try {
            database = std::make_unique<cDatabase>();
        } catch (...) {
            mCommon::BusyOff();
            throw;
        }
        // Published only after construction succeeds.
        gDatabase = database.get();
        mCommon::BusyOff();

        bool exists = false;
        try {
            exists = gDatabase->Exists();
        } catch (const AppError &e) {
            // An unreadable database returns 1, while a missing one below returns 0.
            prompt().message({PromptIcon::Critical, PromptButtons::Ok, AppInfo::Title, ReadFailedText(gDatabase->DataDb(), e)});
            end();
            return 1;
        }
        if (!exists) {
            prompt().message({PromptIcon::Critical, PromptButtons::Ok, AppInfo::Title, NoDatabaseText()});
            end();
            return 0;
        }
        {
            // Scoped so the window is destroyed before end() clears gDatabase.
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
        // A standard exception becomes an AppError numbered 0 with "mAdmin" as its source.
        mCommon::ReportFatalError(AppError(0, QStringLiteral("mAdmin"), QString::fromLocal8Bit(e.what())));
    }
}

}
