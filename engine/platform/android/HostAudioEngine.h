// The audio engine on the host's sound: every operation calls a static method of the host class, which on
// Android plays effects through the platform's sound pool and the music through its media player. Files are
// passed as full paths inside the resource folder. A method the host class lacks is reported once and that
// sound stays silent; nothing here throws or crashes. Main thread only (the host's render thread).
//
//   androidPreloadEffect(String path)                                 (Ljava/lang/String;)V
//   androidPlayEffect(String path, float pitch, float pan, float gain) (Ljava/lang/String;FFF)V
//   androidStopAllEffects()                                            ()V
//   androidPlayMusic(String path, boolean loop)                        (Ljava/lang/String;Z)V
//   androidPauseMusic(), androidResumeMusic(), androidStopMusic()      ()V
#pragma once

#include <jni.h>

#include <string>

#include "engine/audio/AudioEngine.h"

namespace zen::android {

class HostAudioEngine : public AudioEngine {
public:
    // hostClass: the Java class with slashes; looked up once, on the calling thread.
    explicit HostAudioEngine(const std::string& hostClass);
    ~HostAudioEngine() override;
    HostAudioEngine(const HostAudioEngine&) = delete;
    HostAudioEngine& operator=(const HostAudioEngine&) = delete;

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return musicPlaying_ && !musicPaused_; }

    void preloadEffect(const std::string& file) override;
    void playEffect(const std::string& file, float pitch, float pan, float gain) override;
    void stopAllEffects() override;

private:
    enum Method { PreloadEffect, PlayEffect, StopAllEffects, PlayMusic, PauseMusic, ResumeMusic, StopMusic, kMethods };

    // Calls the method with the arguments given; false when it is missing or threw (cleared and logged).
    template <typename... Arguments>
    bool call(Method method, Arguments... arguments);
    // A path the host can open, or empty (logged) when no search path holds the file.
    std::string pathFor(const std::string& file) const;

    jclass hostClass_ = nullptr; // a global reference
    jmethodID methods_[kMethods] = {};
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
};

} // namespace zen::android
