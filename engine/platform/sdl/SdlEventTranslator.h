// Turns SDL events into platform events: the mouse and the first finger become the engine's single touch,
// Escape and the Android back key the back key, minimise and focus loss background, restore and focus
// foreground (each transition reported once).
#pragma once

#include <optional>
#include <vector>

#include "engine/platform/sdl/PlatformEvent.h"

union SDL_Event;

namespace zen {

class SdlEventTranslator {
public:
    // Window size in window coordinates and the visible design size it shows.
    void setMapping(int windowWidth, int windowHeight, float designWidth, float designHeight);

    // Appends what the event means, if anything; losing focus mid-touch cancels the touch first.
    void translate(const SDL_Event& event, std::vector<PlatformEvent>& out);

private:
    std::optional<PlatformEvent> translateOne(const SDL_Event& event);
    PlatformEvent touch(PlatformEvent::Kind kind, float windowX, float windowY) const;
    std::optional<PlatformEvent> lifeCycle(bool background);

    int windowWidth_ = 1, windowHeight_ = 1;
    float designWidth_ = 1, designHeight_ = 1;
    enum class Source { None, Mouse, Finger };
    Source touching_ = Source::None;
    long long finger_ = 0;
    bool inBackground_ = false;
};

} // namespace zen
