// The game as the engine's application: at launch it picks the art folder and design resolution from the screen,
// loads the configuration tables and the sprite sheets, opens the player's store in the data folder with the
// desktop host as the host bridge, and shows the level it was asked for; it saves and restores the timers and
// the garden around background and foreground.
#pragma once

#include <memory>
#include <string>

#include "app/host/DesktopHost.h"
#include "app/host/DesktopServices.h"
#include "engine/scene/Application.h"

class ZamboraApplication : public zen::Application {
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

    // False, with a log line, when the resource tree has no art for the screen.
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    // Runs the main-thread queue for at most 2 s, until the store, the coupon requests and the queue have nothing
    // in flight, so that a normal quit leaves nothing to the journal.
    void applicationWillTerminate() override;

    // The splash has loaded the last sheet: sounds, store, economy, the game scene, then the activation.
    void doneLoadingTextures();
    bool isLoaded() const { return loaded_; }

private:
    bool chooseArt();
    // The dialogs' sounds and the settings' switches go through the audio player.
    void connectAudio();

    Setup setup_;
    std::unique_ptr<DesktopHost> host_;
    bool loaded_ = false;
};
