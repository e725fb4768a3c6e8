/*
 * Checks the audio engine that makes no sound and keeps a text log of its calls, then the
 * process-wide slot holding the current engine. The first test drives one engine through music and
 * effect calls, reading the state between steps and the whole log at the end. The second swaps a
 * recorder into the shared slot, plays through it and puts the earlier engine back.
 */
#include "engine/audio/NullAudioEngine.h"

#include <gtest/gtest.h>

using namespace zen;

TEST(NullAudioEngine, RecordsCallsInOrderWithTheMusicState)
{
    NullAudioEngine audio;
    using State = NullAudioEngine::MusicState;
    audio.stopBackgroundMusic(); // nothing playing: harmless
    // Pausing with no music leaves the state Stopped, not Paused, yet the call is still logged.
    audio.pauseBackgroundMusic();
    EXPECT_EQ(audio.musicState(), State::Stopped);

    audio.playBackgroundMusic("Music/map.mp3", true);
    audio.playBackgroundMusic("Music/level.MP3", true); // replaces the first
    EXPECT_EQ(audio.currentMusic(), "Music/level.MP3");
    audio.pauseBackgroundMusic();
    EXPECT_EQ(audio.musicState(), State::Paused);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.preloadEffect("SoundEffects/pop.MP3");
    audio.playEffect("SoundEffects/pop.MP3", 1.0f, 0.0f, 1.0f);
    audio.playEffect("SoundEffects/pop.MP3", 1.0f, 0.0f, 1.0f);
    audio.stopBackgroundMusic();

    const std::vector<std::string> expected = {
        "stopBackgroundMusic",
        "pauseBackgroundMusic",
        "playBackgroundMusic Music/map.mp3 loop",
        "playBackgroundMusic Music/level.MP3 loop",
        "pauseBackgroundMusic",
        "resumeBackgroundMusic",
        "preloadEffect SoundEffects/pop.MP3",
        "playEffect SoundEffects/pop.MP3 1 0 1",
        "playEffect SoundEffects/pop.MP3 1 0 1",
        "stopBackgroundMusic",
    };
    EXPECT_EQ(audio.calls(), expected);
    EXPECT_EQ(audio.musicState(), State::Stopped);
}

TEST(AudioEngine, SharedBackendIsReplaceable)
{
    auto recorder = std::make_unique<NullAudioEngine>();
    // Ownership moves into the slot below, so this plain pointer is the way to read the log.
    NullAudioEngine* installed = recorder.get();
    std::unique_ptr<AudioEngine> previous = AudioEngine::install(std::move(recorder));
    AudioEngine::shared().playEffect("a.mp3");
    EXPECT_EQ(installed->calls(), std::vector<std::string>{"playEffect a.mp3 1 0 1"});
    // The discarded result owns the recorder, so its log has to be read before this line.
    AudioEngine::install(std::move(previous));
    EXPECT_NE(&AudioEngine::shared(), installed);
}
