// Where the outgoing host calls go: the one bridge the program installed at start (JNI on Android, the
// desktop host on the desktop). Main thread only.
#pragma once

class IHostBridge;

class HostBridge {
public:
    // Not owned; it must outlive its installation. Null uninstalls: the calls then do nothing.
    static void install(IHostBridge* bridge);
    static IHostBridge* installed();
    static void reset() { install(nullptr); }
};

// Calls `call` with the installed bridge; does nothing when none is installed.
template <typename Call>
void withBridge(Call call)
{
    if (IHostBridge* bridge = HostBridge::installed()) {
        call(*bridge);
    }
}
