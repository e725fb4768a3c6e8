// The splash: the launch picture over the whole screen while the game's sprite sheets go into the frame cache,
// one sheet per frame, in the start-up order. On the frame after the last sheet it hands control back once.
// Main thread only.
#pragma once

#include <functional>

#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class LoadingScene : public zen::Layer {
public:
    static constexpr const char* kSplashPicture = "Divize_Launch1536x2272.pvr.ccz";
    using Done = std::function<void()>;

    // A scene holding one loading layer; `done` runs once, when every sheet is in.
    static zen::Ref<zen::Scene> createScene(Done done);
    explicit LoadingScene(Done done);

    // The next sheet to load, across the process: a second splash finishes at once.
    static int getPlistsIndex() { return plistsIndex; }
    // Back to process start (tests).
    static void reset() { plistsIndex = 0; }

private:
    void loadNext();

    static int plistsIndex;
    Done done_;
};
