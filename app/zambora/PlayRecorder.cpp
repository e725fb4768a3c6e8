/*
 * Turns input events into script lines, with a frames line before them for the time that went by.
 * record drops touches that do not fit the finger's state, calls catchUp and then writes the word;
 * afterFrame supplies the count that catchUp works from. Lines are flushed as events come in, so a
 * play that breaks off still leaves what was recorded so far.
 */
#include "app/zambora/PlayRecorder.h"

#include <algorithm>
#include <cstdio>

#include "engine/scene/Director.h"

namespace {

using Kind = zen::PlatformEvent::Kind;

// Design points to the script's fractions from the top-left corner, with digits enough to come back to the
// same point.
std::string position(float x, float y)
{
    const zen::Director& director = zen::Director::shared();
    const zen::Size visible = director.getVisibleSize();
    const zen::Vec2 origin = director.getVisibleOrigin();
    // Design y grows upwards and script y downwards, hence the 1 minus below. A touch outside the
    // visible area is clamped to its edge, since the script reader refuses values outside 0 to 1.
    const double fx = std::clamp((x - origin.x) / double(visible.width), 0.0, 1.0);
    const double fy = std::clamp(1.0 - (y - origin.y) / double(visible.height), 0.0, 1.0);
    char text[64];
    std::snprintf(text, sizeof text, " %.9g %.9g", fx, fy);
    return text;
}

} // namespace

PlayRecorder::PlayRecorder(std::ostream& script, const std::string& flags) : script_(script)
{
    script_ << "# live play, recorded; replay with: zambora " << flags << " --script FILE\n"
            << "# from a copy of the data folder as it was when the recording started\n"
            << std::flush;
}

PlayRecorder::~PlayRecorder()
{
    if (fingerDown_) {
        script_ << "# the finger was still down when the play ended\n";
    }
    catchUp();
    script_ << "state\n" << std::flush;
}

void PlayRecorder::record(const zen::PlatformEvent& event)
{
    const char* word = nullptr;
    switch (event.kind) {
    case Kind::TouchBegan:
        // A second press without a release is not a touch the game sees apart from the first.
        if (fingerDown_) {
            return;
        }
        fingerDown_ = true;
        word = "press";
        break;
    // A move without a press leaves word null and is dropped below.
    case Kind::TouchMoved: word = fingerDown_ ? "move" : nullptr; break;
    case Kind::TouchEnded:
    case Kind::TouchCancelled:
        if (!fingerDown_) {
            return;
        }
        fingerDown_ = false;
        word = event.kind == Kind::TouchEnded ? "release" : "cancel";
        break;
    case Kind::BackKey: word = "back"; break;
    case Kind::Background: word = "background"; break;
    case Kind::Foreground: word = "foreground"; break;
    case Kind::Quit: return;
    }
    if (!word) {
        return;
    }
    // This comes before the word so that the replay runs the same number of frames before the
    // event.
    catchUp();
    script_ << word;
    if (event.kind == Kind::TouchBegan || event.kind == Kind::TouchMoved || event.kind == Kind::TouchEnded ||
        event.kind == Kind::TouchCancelled) {
        script_ << position(event.x, event.y);
    }
    script_ << '\n' << std::flush;
}

bool PlayRecorder::afterFrame(const Screenshot&)
{
    ++framesRun_;
    return true;
}

void PlayRecorder::catchUp()
{
    // If the first event comes after five frames it writes "frames 4", as framesWritten_ starts at
    // 1; a second event in the same frame adds no frames line.
    if (framesRun_ > framesWritten_) {
        script_ << "frames " << framesRun_ - framesWritten_ << '\n';
        framesWritten_ = framesRun_;
    }
}
