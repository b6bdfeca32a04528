#pragma once

#include <QString>

// The administration program's module: its start-up.
namespace mAdmin {

// The whole run: the database object (gDatabase), the critical message when
// there is no database, otherwise the administration window shown modally.
// Returns once the window has closed or the message has been answered, with
// gDatabase gone again; the result is the program's exit code. The database
// is never created or opened for work here.
int Main();

// "A Lorvath! database does not exist. " and, on a new line, what to do.
QString NoDatabaseText();

}
