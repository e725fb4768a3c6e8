// An audio backend that plays nothing and records every call in order, with the music state a real
// backend would have, so tests can check what the game asked for.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"

namespace zen {

class NullAudioEngine : public AudioEngine {
public:
    enum class MusicState { Stopped, Playing, Paused };

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return musicState_ == MusicState::Playing; }

    void preloadEffect(const std::string& file) override;
    void playEffect(const std::string& file, float pitch, float pan, float gain) override;
    void stopAllEffects() override;

    // One line per call, e.g. "playBackgroundMusic Music/theme.mp3 loop", "playEffect pop.MP3 1 0 1".
    const std::vector<std::string>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    MusicState musicState() const { return musicState_; }
    const std::string& currentMusic() const { return music_; }

private:
    std::vector<std::string> calls_;
    MusicState musicState_ = MusicState::Stopped;
    std::string music_;
};

} // namespace zen
