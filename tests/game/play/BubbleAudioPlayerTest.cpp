/*
 * Checks which audio engine calls the game's sound player makes for effects, music and its two
 * switches. A recording engine stands in for the real one, and the tests compare its log of text
 * calls or its music state with what is expected. The player is used through static functions, so
 * its switches and its places in the sound rotations outlast a test and have to be reset around
 * each one. Preferences come from a key-value store in a scratch folder.
 */
#include "game/play/BubbleAudioPlayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/NullAudioEngine.h"
#include "engine/io/KeyValueStore.h"
#include "game/meta/PersistHelper.h"
#include "game/meta/PersistKeys.h"
#include "tests/engine/io/ScratchFolder.h"

namespace {

using BAP = BubbleAudioPlayer;

class BubbleAudioPlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        zen::KeyValueStore::resetShared(scratch.path("settings.sqlite"));
        auto engine = std::make_unique<zen::NullAudioEngine>();
        // The pointer is taken before ownership moves to AudioEngine; it is good until TearDown
        // installs another engine.
        audio = engine.get();
        zen::AudioEngine::install(std::move(engine));
        BAP::reset();
    }
    void TearDown() override
    {
        BAP::reset();
        zen::AudioEngine::install(nullptr);
        zen::KeyValueStore::resetShared();
    }

    // Music is set first because turning effects on while music is off starts the ambient loop;
    // the effects setter must already see the final music value. The log is cleared last, so calls
    // made by the switching do not count in a test.
    void switches(bool effects, bool music)
    {
        BAP::setPlayMusic(music);
        BAP::setPlayEffects(effects);
        audio->clearCalls();
    }

    std::vector<std::string> played() const
    {
        std::vector<std::string> files;
        for (const std::string& call : audio->calls()) {
            // The prefix is 11 characters long, and the file name runs from there to the next
            // space. "playEffect SoundEffects/MetalBubble.MP3 1 0 1" gives
            // "SoundEffects/MetalBubble.MP3". A file name with a space in it would be cut short.
            if (call.rfind("playEffect ", 0) == 0) {
                files.push_back(call.substr(11, call.find(' ', 11) - 11));
            }
        }
        return files;
    }

    // Taking a plain int lets the tests ask for values outside the enum as well, such as 51 and
    // -1.
    static std::string effect(int value) { return BAP::getEffect(static_cast<BAP::SoundEffect>(value)); }

    zen::testing::ScratchFolder scratch;
    zen::NullAudioEngine* audio = nullptr;
};

} // namespace

TEST_F(BubbleAudioPlayerTest, EveryEffectAndMusicHasItsExactFile)
{
    // The names are compared exactly, including .MP3 against .mp3, which matters where file names
    // are case-sensitive. Two effects may share a file, as 18 and 36 do.
    const std::pair<int, const char*> effects[] = {
        {0, "SoundEffects/Alarm_5Left.MP3"},      {1, "SoundEffects/DivizeBurst-1.mp3"},
        {6, "SoundEffects/DoubleFish_FX.MP3"},    {9, "SoundEffects/DivizeBumpsDivize.mp3"},
        {12, "SoundEffects/candyBounce3.mp3"},    {15, "SoundEffects/DivizeBumpsWall_R.mp3"},
        {18, "SoundEffects/Vox-LetsParty.mp3"},   {19, "SoundEffects/DivizeBurst-Goal.mp3"},
        {20, "SoundEffects/MetalBubble.MP3"},     {23, "SoundEffects/DivizeDrop-Goal.mp3"},
        {28, "SoundEffects/DivizeDrop-Vox5.mp3"}, {30, "SoundEffects/RainbowfishFX.MP3"},
        {36, "SoundEffects/Vox-LetsParty.mp3"},   {40, "SoundEffects/Vox-Mine2.mp3"},
        {46, "SoundEffects/VoxShort-Yip.mp3"},    {50, "SoundEffects/Vox-Dialog4.mp3"},
    };
    for (const auto& [value, file] : effects) {
        EXPECT_EQ(effect(value), file) << value;
    }
    const char* music[] = {"Music/DivizeMap.mp3", "Music/CandyDesert_Music.mp3", "Music/CottonCandy.mp3",
                           "Music/DivizeWin.mp3", "Music/environment.mp3"};
    // The loop indexes the array by the player's own count, so a new piece of music needs an entry
    // here too.
    for (int value = 0; value < BAP::kBackgroundMusicCount; ++value) {
        EXPECT_EQ(BAP::getMusic(static_cast<BAP::BackgroundMusic>(value)), music[value]);
    }
    EXPECT_EQ(effect(51), "");
    EXPECT_EQ(effect(-1), "");
    EXPECT_EQ(BAP::getMusic(static_cast<BAP::BackgroundMusic>(5)), "");
}

TEST_F(BubbleAudioPlayerTest, LoadReadsThePreferencesAndPreloadsEveryEffectInOrder)
{
    struct Case {
        const char* sound;
        const char* music;
        bool effects, musicOn;
    };
    // An empty preference counts as on, so a player who has stored nothing hears both.
    const Case cases[] = {
        {"", "", true, true}, {"1", "0", true, false}, {"0", "1", false, true}, {"0", "0", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sound) + "/" + c.music);
        PersistHelper::persistData(PersistKeys::kSoundOn, c.sound, false, false);
        PersistHelper::persistData(PersistKeys::kMusicOn, c.music, false, false);
        BAP::reset();
        // Cleared after the reset, so the 51 calls expected below are those of load() alone. They
        // are the same with both switches off: preloading does not depend on the preferences.
        audio->clearCalls();
        BAP::load();
        EXPECT_EQ(BAP::getPlayEffects(), c.effects);
        EXPECT_EQ(BAP::getPlayMusic(), c.musicOn);
        ASSERT_EQ(audio->calls().size(), 51u);
        for (int value = 0; value < 51; ++value) {
            EXPECT_EQ(audio->calls()[static_cast<std::size_t>(value)], "preloadEffect " + effect(value));
        }
    }
}

TEST_F(BubbleAudioPlayerTest, EighteenLaunchesGoRoundTheVoicesAndStartAgain)
{
    switches(true, true);
    // The rotation has 17 steps, so the eighteenth launch plays the first voice, 34, again. Some
    // voices come up more than once in a round; 45 comes three times.
    for (int shot = 0; shot < 18; ++shot) {
        BAP::playFishLaunchVoiceSound();
    }
    std::vector<std::string> expected;
    for (int value : {34, 43, 45, 41, 46, 42, 44, 38, 45, 39, 43, 37, 44, 40, 46, 35, 45, 34}) {
        expected.push_back(effect(value));
    }
    EXPECT_EQ(played(), expected);
    for (const std::string& call : audio->calls()) {
        // The last six characters are the three playback values with their spaces.
        EXPECT_EQ(call.substr(call.size() - 6), " 1 0 1") << "once, pitch 1, pan 0, gain 1";
    }
}

TEST_F(BubbleAudioPlayerTest, RotationsAdvanceWithSoundOffAndCarryOnWhenItComesBack)
{
    struct Rotation {
        void (*play)();
        std::vector<int> effects;
    };
    const Rotation rotations[] = {
        {BAP::playDivizeDropSound, {24, 25, 26, 27, 28}},
        {BAP::playBubblePopSound, {1, 2, 3}},
        {BAP::playCandyBounceSound, {10, 11, 12}},
        {BAP::playFishLaunchVoiceSound, {34, 43, 45, 41, 46, 42, 44, 38, 45, 39, 43, 37, 44, 40, 46, 35, 45}},
    };
    for (const Rotation& rotation : rotations) {
        // The rotation has to start from its first effect, so that the two silent plays below use
        // up indexes 0 and 1.
        BAP::reset();
        switches(false, false);
        rotation.play();
        rotation.play();
        EXPECT_TRUE(played().empty());
        switches(true, false);
        // This is one full round starting at index 2. For the three pop sounds i runs 2, 3, 4,
        // which gives effects 3, 1, 2: the silent plays moved the rotation on.
        for (std::size_t i = 2; i < rotation.effects.size() + 2; ++i) {
            rotation.play();
        }
        std::vector<std::string> expected;
        for (std::size_t i = 2; i < rotation.effects.size() + 2; ++i) {
            expected.push_back(effect(rotation.effects[i % rotation.effects.size()]));
        }
        EXPECT_EQ(played(), expected);
    }
}

TEST_F(BubbleAudioPlayerTest, MusicOfALevel)
{
    switches(true, true);
    // The levels sit on both sides of each border: 49 and 50, 340 and 341. Level 184 stands for
    // the inside of the range.
    const std::pair<int, BAP::BackgroundMusic> cases[] = {
        {1, BAP::CottonCandy},        {49, BAP::CottonCandy},  {50, BAP::CandyDesertMusic},
        {340, BAP::CandyDesertMusic}, {341, BAP::CottonCandy}, {184, BAP::CandyDesertMusic},
    };
    for (const auto& [level, music] : cases) {
        EXPECT_EQ(BAP::musicForLevelNumber(level), music) << level;
    }
    switches(true, false);
    EXPECT_EQ(BAP::musicForLevelNumber(1), BAP::Environment) << "the ambient loop stands in";
}

TEST_F(BubbleAudioPlayerTest, StartingAndStoppingMusicFollowsBothSwitches)
{
    struct Case {
        bool effects, music;
        std::vector<std::string> afterStart;
        std::vector<std::string> afterStop;
    };
    // With music on, the effects switch makes no difference. With only effects on, the ambient
    // loop replaces the requested music, and stopping starts that loop afresh. With both off
    // nothing starts, yet the stop still reaches the engine.
    const Case cases[] = {
        {true, true, {"playBackgroundMusic Music/CottonCandy.mp3 loop"}, {"stopBackgroundMusic"}},
        {false, true, {"playBackgroundMusic Music/CottonCandy.mp3 loop"}, {"stopBackgroundMusic"}},
        {true,
         false,
         {"playBackgroundMusic Music/environment.mp3 loop"},
         {"stopBackgroundMusic", "playBackgroundMusic Music/environment.mp3 loop"}},
        {false, false, {}, {"stopBackgroundMusic"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.effects) + std::to_string(c.music));
        switches(c.effects, c.music);
        BAP::startBackgroundMusic(BAP::CottonCandy);
        EXPECT_EQ(audio->calls(), c.afterStart);
        audio->clearCalls();
        BAP::stopBackgroundMusic();
        EXPECT_EQ(audio->calls(), c.afterStop);
    }
    switches(true, true);
    // This overload takes a level number; 60 lies between 50 and 340, hence the desert music.
    BAP::startBackgroundMusic(60);
    EXPECT_EQ(audio->currentMusic(), "Music/CandyDesert_Music.mp3");
}

TEST_F(BubbleAudioPlayerTest, TurningSoundOffSilencesOnlyTheAmbientLoop)
{
    switches(true, true);
    BAP::startBackgroundMusic(BAP::CottonCandy);
    // The effects switch stops music only if the ambient loop is what should be playing, which is
    // not so while music is on.
    BAP::setPlayEffects(false);
    EXPECT_EQ(audio->musicState(), zen::NullAudioEngine::MusicState::Playing) << "music is on: it plays on";
    EXPECT_EQ(audio->currentMusic(), "Music/CottonCandy.mp3");

    switches(true, false);
    EXPECT_TRUE(audio->calls().empty());
    BAP::setPlayEffects(true);
    EXPECT_EQ(audio->currentMusic(), "Music/environment.mp3") << "sound on with music off: the ambient loop";
    BAP::setPlayEffects(false);
    EXPECT_EQ(audio->musicState(), zen::NullAudioEngine::MusicState::Stopped);

    // Whoever turns music on has to call startBackgroundMusic as well, since the switch alone
    // leaves the engine stopped.
    BAP::setPlayMusic(true);
    EXPECT_EQ(audio->musicState(), zen::NullAudioEngine::MusicState::Stopped) << "the music switch only records";
    BAP::playSound(BAP::Pause);
    EXPECT_TRUE(played().empty());
}
