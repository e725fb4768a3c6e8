// Every sound of the game by number: the sound effects and background musics with their exact file names, the
// sound and music preferences, the rotations through the drop voices, launch voices, pops and candy bounces,
// and the music of each level. State is process-wide and static; the rotations are never reset, so a new level
// carries on where the last one stopped. Main thread only.
#pragma once

#include <cstdint>
#include <string>

class BubbleAudioPlayer {
public:
    enum SoundEffect : std::int32_t {
        AlarmFiveLeft = 0,
        DivizeBurst1 = 1,
        DivizeBurst2 = 2,
        DivizeBurst3 = 3,
        CloseDialog = 4,
        CoinBurst = 5,
        DoubleFishFX = 6,
        ExitLevel = 7,
        DivizeLaunch = 8,
        DivizeBumpsDivize = 9,
        CandyBounce1 = 10,
        CandyBounce2 = 11,
        CandyBounce3 = 12,
        CandyDrop = 13,
        DivizeBumpsWallLeft = 14,
        DivizeBumpsWallRight = 15,
        DivizeSwap = 16,
        VoxBoostConie = 17,
        VoxLetsPartyPlay = 18,
        DivizeBurstGoal = 19,
        MetalBubble = 20,
        OpenDialog = 21,
        Pause = 22,
        DivizeDropGoal = 23,
        DivizeDropVox1 = 24,
        DivizeDropVox2 = 25,
        DivizeDropVox3 = 26,
        DivizeDropVox4 = 27,
        DivizeDropVox5 = 28,
        VoxBoostKarlBoom = 29,
        RainbowfishFX = 30,
        RestartLevel = 31,
        TogglePress = 32,
        ToggleRelease = 33,
        VoxCanday = 34,
        VoxCheckPlease = 35,
        VoxLetsParty = 36,
        VoxSurprised = 37,
        VoxGrooverLaugh = 38,
        VoxYay = 39,
        VoxMine2 = 40,
        VoxMine = 41,
        VoxWoohoo = 42,
        VoxShortGimme = 43,
        VoxShortGrunt = 44,
        VoxShortHeh = 45,
        VoxShortYip = 46,
        VoxDialog1 = 47,
        VoxDialog2 = 48,
        VoxDialog3 = 49,
        VoxDialog4 = 50,
    };
    static constexpr int kSoundEffectCount = 51;

    enum BackgroundMusic : std::int32_t {
        DivizeMap = 0,
        CandyDesertMusic = 1,
        CottonCandy = 2,
        DivizeWin = 3,
        Environment = 4,
    };
    static constexpr int kBackgroundMusicCount = 5;

    BubbleAudioPlayer() = delete;

    // Reads both stored preferences (on unless "0" is stored) and preloads every effect in order.
    static void load();

    // Once, unless effects are off. A value outside the table plays nothing (one log line).
    static void playSound(SoundEffect effect);
    // Each plays the effect at its rotation's counter and advances it, also with effects off.
    static void playDivizeDropSound();
    static void playFishLaunchVoiceSound();
    static void playBubblePopSound();
    static void playCandyBounceSound();

    // The file of a value; empty for a value outside the tables.
    static std::string getEffect(SoundEffect effect);
    static std::string getMusic(BackgroundMusic music);
    static BackgroundMusic musicForLevelNumber(int level);

    // With effects on and music off, the ambient loop stands in for the music.
    static bool playAmbientBackgroundMusic();
    static void startBackgroundMusic(BackgroundMusic music);
    static void startBackgroundMusic(int level);
    static void stopBackgroundMusic();

    static void setPlayEffects(bool on);
    static void setPlayMusic(bool on);
    static bool getPlayMusic() { return playMusic; }
    static bool getPlayEffects() { return playEffects; }

    // Back to process start: both switches off, every rotation at its first entry (tests).
    static void reset();

private:
    static bool playEffects;
    static bool playMusic;
    static int dropVoiceIndex;
    static int launchVoiceIndex;
    static int popIndex;
    static int candyBounceIndex;
};
