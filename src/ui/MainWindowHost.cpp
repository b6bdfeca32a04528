/*
 * Keeps the one installed host; a later install replaces it.
 */
#include "ui/MainWindowHost.h"

namespace {

MainWindowHost *g_host = nullptr;

}

MainWindowHost *mainWindowHost()
{
    return g_host;
}

void installMainWindowHost(MainWindowHost *host)
{
    g_host = host;
}
