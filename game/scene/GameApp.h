// The game's launch, shared by every platform (the desktop program and the Android host's surface): at launch it
// picks the art folder and design resolution from the view's frame, loads the configuration tables and shows the
// splash, which loads the sprite sheets; then sounds, store, economy, the game scene and the activation. It saves
// and restores the timers and the garden around background and foreground. The platform installs the host
// bridge and the audio engine. Main thread only.
#pragma once

#include <string>

#include "engine/scene/Application.h"

class GameApp : public zen::Application {
public:
    struct Setup {
        std::string resources; // the resource tree: art folders SD, HD, HDR and the shared files
        std::string dataDir;   // empty: the default writable folder
        int level = 0;         // 0: the map (level 1 on a first run)
    };

    explicit GameApp(Setup setup);
    // Leaves as going to the background does.
    ~GameApp() override;
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // False, with a log line, when the resource tree has no art for the screen.
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    // Runs the main-thread queue for at most 2 s, until the queue, the coupon requests and the host have nothing
    // in flight (so that a normal quit leaves nothing to the journal), then saves as going to the background does
    // while the frame clock still reads the run's time; leaving later (after the director is reset) saves nothing
    // again.
    void applicationWillTerminate() override;

    // The splash has loaded the last sheet: sounds, store, economy, the game scene, then the activation.
    void doneLoadingTextures();
    bool isLoaded() const { return loaded_; }

protected:
    // Closing the game: the timer, the garden and the time are kept and the audio hooks let go. Safe to call
    // twice; a platform whose host must stay up for it calls it before stopping the host.
    void leave();
    // Called once the data folder is set and before the store opens: the platform starts its host here.
    virtual void dataFolderReady() {}
    // True while the platform's host still has work for the game in flight (the desktop store's callbacks).
    virtual bool hostBusy() const { return false; }

private:
    // Saves what going to the background saves, the first time only: a closing game saves once.
    void saveOnce();
    bool chooseArt();
    // Sets up the player's store and the economy on it, then lets through what the host held back until then.
    static void openStore();
    // The dialogs' sounds and the settings' switches go through the audio player.
    void connectAudio();

    Setup setup_;
    bool loaded_ = false;
};
