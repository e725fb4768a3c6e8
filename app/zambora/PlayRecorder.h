// Writes live play as a script the driver replays: the touches, the back key and background/foreground, each
// after the frames that went by before it, with screen positions as fractions of the visible screen. Replayed
// with the same flags (written in the script's first lines) from the data folder as it was at the start, the
// game goes through the same frames. Main thread only.
#pragma once

#include <ostream>
#include <string>

#include "engine/platform/sdl/PlatformEvent.h"
#include "engine/scene/FrameDriver.h"

class PlayRecorder : public zen::FrameDriver {
public:
    // flags: how to run the game again, written as a comment at the top. The stream outlives the recorder.
    PlayRecorder(std::ostream& script, const std::string& flags);
    // The frames since the last event and a final `state`, so the replay ends where the play ended.
    ~PlayRecorder() override;
    PlayRecorder(const PlayRecorder&) = delete;
    PlayRecorder& operator=(const PlayRecorder&) = delete;

    // Called just before the event reaches the game.
    void record(const zen::PlatformEvent& event);
    // Counts the frames; never ends the run.
    bool afterFrame(const Screenshot& screenshot) override;

private:
    void catchUp();

    std::ostream& script_;
    long long framesRun_ = 0;
    // The script starts after the first frame.
    long long framesWritten_ = 1;
    bool fingerDown_ = false;
};
