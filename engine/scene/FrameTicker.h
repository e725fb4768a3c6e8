// Turns the real time a desktop loop measures into fixed frames of the animation interval, so the game ticks at
// 60 Hz on any display: a fast display gets no frame between ticks, a slow one catches up, but never by more
// than kMaxCatchUpFrames (a stall, a debugger stop) so that a late frame cannot snowball.
#pragma once

namespace zen {

class FrameTicker {
public:
    static constexpr int kMaxCatchUpFrames = 4;

    // An interval that is not positive and finite is logged and replaced by 1/60 s.
    explicit FrameTicker(double interval);

    // Adds the real seconds gone by since the last call; returns how many frames of interval() to step now.
    int advance(double elapsedSeconds);
    double interval() const { return interval_; }

private:
    double interval_;
    double pending_ = 0;
};

} // namespace zen
