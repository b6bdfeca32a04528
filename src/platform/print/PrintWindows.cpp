/*
 * Keeps the installed windows in a file-scope pointer, null until installed.
 */
#include "platform/print/PrintWindows.h"

namespace {
PrintWindows *g_windows = nullptr;
}

PrintWindows *printWindows() { return g_windows; }
void installPrintWindows(PrintWindows *windows) { g_windows = windows; }
