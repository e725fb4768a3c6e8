/*
 * Drives the audio engine through SDL's dummy driver, so playback state can be asserted without a
 * sound card. The fixture selects the driver and the search path before a test body constructs its
 * engine, and resets the shared file utilities afterwards. One test follows music and effects
 * through normal use, the other checks that names which cannot be loaded leave music stopped and
 * the effect count unchanged.
 */
#include "engine/platform/sdl/SdlAudioEngine.h"

#include <cstdlib>
#include <gtest/gtest.h>

#include "engine/io/FileUtils.h"
#include "tests/engine/base/LogCapture.h"

using namespace zen;

namespace {

class SdlAudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // This has to be set before the engine is constructed, because SDL consults the variable
        // when its audio side starts up.
        setenv("SDL_AUDIODRIVER", "dummy", 1); // no sound card on build machines
        FileUtils::shared().setSearchPaths({ZEN_FIXTURES_DIR "/render"});
    }
    void TearDown() override { FileUtils::shared().reset(); }
};

} // namespace

TEST_F(SdlAudioEngineTest, PlaysMusicAndOverlappingEffectsOfMixedCaseNames)
{
    SdlAudioEngine audio;
    ASSERT_TRUE(audio.deviceOpen());
    audio.stopBackgroundMusic(); // nothing playing: harmless
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    audio.playBackgroundMusic("sounds/pop.MP3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("sounds/bounce.wav", true); // replaces the first
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    audio.preloadEffect("sounds/pop.MP3");
    audio.preloadEffect("sounds/bounce.wav");
    EXPECT_EQ(audio.loadedEffectCount(), 2u);
    for (int i = 0; i < SdlAudioEngine::kEffectChannels + 4; ++i) {
        audio.playEffect("sounds/pop.MP3", 1.0f, 0.0f, 1.0f); // more than the channels: extras are dropped
    }
    audio.stopAllEffects();
}

TEST_F(SdlAudioEngineTest, MissingFilesLogAndStaySilent)
{
    SdlAudioEngine audio;
    zen::testing::LogCapture capture;
    audio.preloadEffect("sounds/none.mp3");
    EXPECT_EQ(audio.loadedEffectCount(), 0u);
    audio.playEffect("sounds/none.mp3", 1, 0, 1);   // tries again, still nothing
    audio.playEffect("sounds/bounce.wav", 1, 0, 1); // never preloaded: loads on first play
    // Only the wav counts: the name that failed twice adds nothing to the total.
    EXPECT_EQ(audio.loadedEffectCount(), 1u);
    audio.playBackgroundMusic("sounds/none.mp3", true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // From the search path this climbs to a sheet directory beside render, and a plist is not
    // audio, so no music may start.
    audio.playBackgroundMusic("sounds/../../sheet/format1.plist", true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_GE(capture.lines.size(), 3u);
}
