/*
 * Stands in for a sound backend by appending one text line per call and tracking a small music
 * state machine: play enters Playing from any state, stop returns to Stopped, and pause and resume
 * only switch between Playing and Paused.
 */
#include "engine/audio/NullAudioEngine.h"

#include <sstream>

namespace zen {

void NullAudioEngine::playBackgroundMusic(const std::string& file, bool loop)
{
    calls_.push_back("playBackgroundMusic " + file + (loop ? " loop" : " once"));
    music_ = file;
    musicState_ = MusicState::Playing;
}

void NullAudioEngine::stopBackgroundMusic()
{
    // Recorded even when no music is playing, since the log holds requests and not their effects.
    calls_.push_back("stopBackgroundMusic");
    music_.clear();
    musicState_ = MusicState::Stopped;
}

void NullAudioEngine::pauseBackgroundMusic()
{
    calls_.push_back("pauseBackgroundMusic");
    if (musicState_ == MusicState::Playing) {
        musicState_ = MusicState::Paused;
    }
}

void NullAudioEngine::resumeBackgroundMusic()
{
    calls_.push_back("resumeBackgroundMusic");
    // Resuming after a stop leaves the state Stopped.
    if (musicState_ == MusicState::Paused) {
        musicState_ = MusicState::Playing;
    }
}

void NullAudioEngine::preloadEffect(const std::string& file)
{
    calls_.push_back("preloadEffect " + file);
}

void NullAudioEngine::playEffect(const std::string& file, float pitch, float pan, float gain)
{
    std::ostringstream line;
    line << "playEffect " << file << ' ' << pitch << ' ' << pan << ' ' << gain;
    calls_.push_back(line.str());
}

void NullAudioEngine::stopAllEffects()
{
    calls_.push_back("stopAllEffects");
}

} // namespace zen
