// The game's sound through the host's static methods, against a real Java VM: full paths, the music's states,
// and a host that lacks a method, throws, or is missing stays silent without crashing.
#include "engine/platform/android/HostAudioEngine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/jni/JniHelper.h"
#include "tests/engine/io/ScratchFolder.h"
#include "tests/engine/platform/jni/JvmTestEnvironment.h"

namespace zen::android {
namespace {

// Made during static initialisation, so the environment is registered before the tests run.
// GoogleTest owns the pointer and deletes it, so nothing here may do so.
const auto* const kJvm = ::testing::AddGlobalTestEnvironment(new JvmTestEnvironment(ZEN_TEST_CLASS_PATH));

constexpr const char* kSoundHost = "net/zambora/soundtest/SoundHost";

// The tests compare this whole record at once, so a call too many fails them just as a missing one
// does.
std::string takeCalls()
{
    return callStaticStringMethod(kSoundHost, "takeCalls");
}

class HostAudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come before a test constructs its HostAudioEngine, because construction already
        // looks for the host class and its methods.
        JniHelper::setJavaVM(JvmTestEnvironment::vm());
        // The files exist so that a bare name resolves to a full path in the search folder; their
        // content is not audio.
        for (const char* name : {"pop.mp3", "theme.mp3"}) {
            std::ofstream(scratch.path(name)) << "sound";
        }
        FileUtils::shared().setSearchPaths({scratch.path()});
        log::setSink([this](LogLevel, const std::string& line) { lines.push_back(line); });
        // The result is dropped on purpose: calls left over from an earlier test would otherwise
        // show up in this one's record.
        takeCalls();
    }
    void TearDown() override
    {
        // The sink captures this fixture, so it has to be replaced before the fixture is
        // destroyed.
        log::setSink({});
        FileUtils::shared().reset();
        // A pending Java exception stays on the thread until it is cleared, so one left by a
        // throwing host method would spoil later JNI calls.
        EXPECT_FALSE(JvmTestEnvironment::env()->ExceptionCheck());
    }

    testing::ScratchFolder scratch;
    std::vector<std::string> lines;
};

TEST_F(HostAudioEngineTest, EffectsAndMusicReachTheHostByFullPath)
{
    HostAudioEngine audio(kSoundHost);
    const std::string pop = scratch.path("pop.mp3");
    const std::string theme = scratch.path("theme.mp3");
    audio.preloadEffect("pop.mp3");
    audio.playEffect("pop.mp3", 1.5f, -0.5f, 0.25f);
    audio.playBackgroundMusic("theme.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    audio.stopBackgroundMusic();
    audio.pauseBackgroundMusic();
    // The second pause, the second stop and the pause after stop leave no entry. The numbers have
    // exact binary forms, so their text is not blurred by rounding.
    EXPECT_EQ(takeCalls(), "preload " + pop + ";play " + pop + " 1.5 -0.5 0.25;music " + theme + " true;pause;stop");
}

TEST_F(HostAudioEngineTest, AMissingOrThrowingMethodStaysSilentWithALogLine)
{
    HostAudioEngine audio(kSoundHost);
    // The missing method is reported at construction; calling it below adds no line, so the next
    // line belongs to the resume that throws.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("androidStopAllEffects"), std::string::npos);
    audio.stopAllEffects();
    audio.playBackgroundMusic("theme.mp3", false);
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find("androidResumeMusic threw"), std::string::npos);
    EXPECT_EQ(takeCalls(), "music " + scratch.path("theme.mp3") + " false;pause");
}

TEST_F(HostAudioEngineTest, AFileNoFolderHoldsIsNotPassedOn)
{
    HostAudioEngine audio(kSoundHost);
    // Drops the line that construction logged, so the check at the end can be met only by the
    // missing files.
    lines.clear();
    audio.playEffect("missing.mp3", 1, 0, 1);
    audio.playBackgroundMusic("missing.mp3", true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(takeCalls(), "");
    EXPECT_FALSE(lines.empty());
}

TEST_F(HostAudioEngineTest, AMissingHostClassLeavesTheGameSilent)
{
    HostAudioEngine audio("net/zambora/soundtest/NoSuchHost");
    // One line covers the whole missing class, not one for each method.
    EXPECT_EQ(lines.size(), 1u);
    audio.preloadEffect("pop.mp3");
    audio.playEffect("pop.mp3", 1, 0, 1);
    audio.playBackgroundMusic("theme.mp3", true);
    audio.stopAllEffects();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(takeCalls(), "");
}

} // namespace
} // namespace zen::android
