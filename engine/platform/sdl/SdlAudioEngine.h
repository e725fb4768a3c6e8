// The audio engine on SDL2_mixer: music streamed from memory, effects decoded once and mixed on free
// channels. When no audio device opens (no sound card), it keeps the music state and stays silent.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioEngine.h"

namespace zen {

class SdlAudioEngine : public AudioEngine {
public:
    // Channels for overlapping effects; pops, voices and bounces rarely exceed this.
    static constexpr int kEffectChannels = 16;

    SdlAudioEngine();
    ~SdlAudioEngine() override;
    SdlAudioEngine(const SdlAudioEngine&) = delete;
    SdlAudioEngine& operator=(const SdlAudioEngine&) = delete;

    bool deviceOpen() const { return open_; }

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;

    void preloadEffect(const std::string& file) override;
    void playEffect(const std::string& file, float pitch, float pan, float gain) override;
    void stopAllEffects() override;

    // Effects decoded and kept (tests).
    std::size_t loadedEffectCount() const { return effects_.size(); }

private:
    struct Music;
    struct Effect;
    Effect* effectFor(const std::string& file);

    bool open_ = false;
    bool paused_ = false;
    std::unique_ptr<Music> music_;
    std::map<std::string, std::unique_ptr<Effect>> effects_;
};

} // namespace zen
