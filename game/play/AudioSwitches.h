// The door through which the settings dialog turns sound effects and music on and off. The game points it at
// the audio player; until then a switch only changes the stored preference. Main thread only.
#pragma once

#include <functional>

class AudioSwitches {
public:
    using Switch = std::function<void(bool on)>;

    static void setHandlers(Switch effects, Switch music);
    static void setPlayEffects(bool on);
    static void setPlayMusic(bool on);
    // No handlers.
    static void reset() { setHandlers({}, {}); }

private:
    static Switch effects;
    static Switch music;
};
