// The game on the desktop: the shared launch with the desktop host as the host bridge, talking to the desktop's
// local services when they run.
#pragma once

#include <memory>
#include <string>

#include "app/host/DesktopHost.h"
#include "app/host/DesktopServices.h"
#include "game/scene/GameApp.h"

class ZamboraApplication : public GameApp {
public:
    struct Setup {
        std::string resources; // the resource tree: art folders SD, HD, HDR and the shared files
        std::string dataDir;   // empty: the default writable folder
        int level = 0;         // 0: the map (level 1 on a first run)
        // The social network, store and coupon server the desktop host talks to; none: the host stays offline.
        DesktopServices* services = nullptr;
    };

    explicit ZamboraApplication(Setup setup);
    // Saves what going to the background saves, then uninstalls the host bridge it installed.
    ~ZamboraApplication() override;
    ZamboraApplication(const ZamboraApplication&) = delete;
    ZamboraApplication& operator=(const ZamboraApplication&) = delete;

private:
    void dataFolderReady() override;
    bool hostBusy() const override;

    DesktopServices* services_;
    std::unique_ptr<DesktopHost> host_;
};
