// The game's sound: one background music at a time (looping, pause, resume, stop) and preloaded effects
// that play once and may overlap. Backends: SDL2_mixer on the desktop, a recording null backend for tests
// and silent runs. Main thread only.
#pragma once

#include <memory>
#include <string>

namespace zen {

class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    // Starting a music replaces the one playing. Stop and pause with nothing playing do nothing.
    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;

    virtual void preloadEffect(const std::string& file) = 0;
    // Plays once; loads the file first when its preload failed or never happened.
    virtual void playEffect(const std::string& file, float pitch = 1.0f, float pan = 0.0f, float gain = 1.0f) = 0;
    virtual void stopAllEffects() = 0;

    // The backend the game talks to: the null backend until the desktop program installs another.
    static AudioEngine& shared();
    // Replaces the backend (nullptr restores a fresh null backend) and returns the previous one.
    static std::unique_ptr<AudioEngine> install(std::unique_ptr<AudioEngine> engine);
};

} // namespace zen
