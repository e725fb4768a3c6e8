// Window-system input and life-cycle events, already in the engine's terms: one touch in design points
// (origin bottom-left, y up), the back key, background and foreground.
#pragma once

namespace zen {

struct PlatformEvent {
    enum class Kind { TouchBegan, TouchMoved, TouchEnded, TouchCancelled, BackKey, Background, Foreground, Quit };
    Kind kind = Kind::Quit;
    float x = 0, y = 0; // touches only
};

} // namespace zen
