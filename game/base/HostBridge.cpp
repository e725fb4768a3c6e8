/*
 * Keeps one file-local pointer, null until install sets it, for withBridge to read.
 */
#include "game/base/HostBridge.h"

namespace {
IHostBridge* gInstalled = nullptr;
}

void HostBridge::install(IHostBridge* bridge)
{
    gInstalled = bridge;
}

IHostBridge* HostBridge::installed()
{
    return gInstalled;
}
