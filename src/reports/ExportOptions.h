#pragma once

#include "reports/PrintOptions.h"

#include <QString>

// The export dialog's choices as the writers read them: the file, whom to
// export and which groups of columns.
struct ExportOptions {
    using Selection = PrintOptions::Selection;

    // Used as typed: a bare file name lands in the current folder.
    QString destination;
    Selection selection = Selection::All;

    bool personal = false;
    bool contact = false;
    bool club = false;
    bool grade = false;
    bool user = false;
    // Tournament export only.
    bool results = false;
};
