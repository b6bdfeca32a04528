#pragma once

#include <QString>

class AppError;

// The administration program's module: its start-up.
namespace mAdmin {

// The whole run: the database object (gDatabase), the critical message when
// there is no database or it could not be read, otherwise the administration
// window shown modally. Returns once the window has closed or the message
// has been answered, with gDatabase gone again; the result is the program's
// exit code (1 after a failed read). The database is never created or opened
// for work here.
int Main();

// "A Lorvath! database does not exist. " and, on a new line, what to do.
QString NoDatabaseText();
// That the database file is there but could not be read, and the error.
QString ReadFailedText(const QString &database, const AppError &error);

}
