// The game's automation interface: reads one command per line from a script, runs frames, feeds touches, the back
// key, background and foreground, moves the wall clock, writes screenshots and prints the `state` line and error
// lines as JSON, one per line. Screen positions are fractions of the visible screen from its top-left corner,
// as in a screenshot. The script starts after the first frame; a bad line prints an error and the script goes on.
// Main thread only.
#pragma once

#include <deque>
#include <istream>
#include <ostream>
#include <string>

#include "app/zambora/FrameClock.h"
#include "app/zambora/ScriptCommand.h"
#include "app/zambora/ScriptGame.h"
#include "engine/input/Touch.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameDriver.h"

class ScriptDriver : public zen::FrameDriver {
public:
    // Everything given outlives the driver. With keepRunning the game goes on after the last line (a window a
    // person can take over); without, the run ends there.
    ScriptDriver(std::istream& script, std::ostream& output, zen::Application& application, IScriptGame& game,
                 FrameClock& clock, bool keepRunning);

    bool afterFrame(const Screenshot& screenshot) override;

    // For a script fed a line at a time (the host's script native): the lines given so far still need frames.
    bool isBusy() const { return framesLeft_ > 0 || !steps_.empty() || autoplay_ != Autoplay::Off; }
    // The script has lines again after it ran out: they are read from the next afterFrame on.
    void scriptGrew();

private:
    // What a command leaves for the frames that follow: touches to queue and frames to run, in order.
    struct Step {
        int frames; // > 0: run these frames; else queue the touch
        zen::TouchPhase phase;
        zen::Vec2 at; // design points
    };
    enum class Outcome { Next, RunFrames, Quit };

    enum class Autoplay { Off, OneShot, Level };
    // The bot's frames longest a level may stay busy (a shot flying, the cannon moving) before it gives up.
    static constexpr int kAutoplayPatienceFrames = 60 * 60;
    // Frames between the press and the release of a bot's shot: longer than a quick tap.
    static constexpr int kAutoplayAimFrames = 12;
    // Moves of the bot's drag from its press to its aim, one a frame.
    static constexpr int kAutoplayDragSteps = 4;

    Outcome execute(const ScriptCommand& command, const Screenshot& screenshot);
    Outcome stepAutoplay();
    Outcome runSteps();
    void queueTap(zen::Vec2 at);
    // The touch, then the frame that delivers it.
    void queueTouch(zen::TouchPhase phase, zen::Vec2 at);
    void printState();
    void printError(const std::string& reason);
    // A fraction of the visible screen from its top-left corner to design points.
    static zen::Vec2 designPoint(zen::Vec2 fraction);

    std::istream& script_;
    std::ostream& output_;
    zen::Application& application_;
    IScriptGame& game_;
    FrameClock& clock_;
    bool keepRunning_;

    std::deque<Step> steps_;
    int framesLeft_ = 0;
    long long lineNumber_ = 0;
    bool scriptEnded_ = false;
    bool quit_ = false;
    bool fingerDown_ = false;
    bool inBackground_ = false;
    Autoplay autoplay_ = Autoplay::Off;
    bool autoplayFired_ = false;
    int autoplayWaited_ = 0;
};
