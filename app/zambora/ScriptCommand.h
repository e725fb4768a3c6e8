// One line of a script read into a command: the command word, its numbers checked and screen positions kept as
// fractions of the visible screen from its top-left corner. Reading knows nothing of the game.
#pragma once

#include <string>
#include <variant>

#include "engine/base/Geometry.h"

struct ScriptCommand {
    enum class Op {
        Frames,     // frames N, and wait S as its frames
        Press,      // press X Y
        Move,       // move X Y
        Release,    // release X Y
        Cancel,     // cancel X Y: the system takes the touch away
        Tap,        // tap X Y
        Drag,       // drag X1 Y1 X2 Y2 [STEPS]
        TapTarget,  // tap-target ID
        Back,       // back
        Background, // background
        Foreground, // foreground
        Clock,      // clock S
        Screenshot, // screenshot FILE
        State,      // state
        Quit,       // quit
        Autoplay,   // autoplay [level [player]]
    };

    static constexpr int kMaxFrames = 1'000'000;
    static constexpr int kDefaultDragSteps = 8;
    static constexpr int kMaxDragSteps = 1000;
    static constexpr double kMaxClockSeconds = 1e9;

    Op op = Op::State;
    int frames = 0;
    zen::Vec2 at;  // fractions, (0, 0) the top-left corner
    zen::Vec2 to;  // the end of a drag
    int steps = 0; // the moves of a drag
    double seconds = 0;
    std::string text;      // the file of a screenshot, the id of a target, "level" for autoplay level
    bool asPlayer = false; // autoplay level player: the player strategy instead of lookahead
};

// A line without a command (blank, or only a comment) reads as std::monostate; a bad line as its reason.
struct ScriptLineError {
    std::string reason;
};
using ScriptLine = std::variant<std::monostate, ScriptCommand, ScriptLineError>;

ScriptLine readScriptLine(const std::string& line);
