/*
 * Maps sound and music identifiers to files and passes them to the audio engine, subject to two
 * static switches that load reads from the stored preferences. Single effects go through
 * playSound, and the varied ones step through fixed rotations, each with its own position. The
 * background has three states: the level's track when music is on, an ambient loop when only
 * effects are on, and silence when both are off. Changing the music switch only records it, so a
 * start or stop call must follow for the change to be heard.
 */
#include "game/play/BubbleAudioPlayer.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "game/meta/PersistHelper.h"
#include "game/meta/PersistKeys.h"

namespace {

// By SoundEffect; the extensions' case is the files' own. 18 and 36 are one file.
constexpr const char* kEffectFiles[BubbleAudioPlayer::kSoundEffectCount] = {
    "SoundEffects/Alarm_5Left.MP3",
    "SoundEffects/DivizeBurst-1.mp3",
    "SoundEffects/DivizeBurst-2.mp3",
    "SoundEffects/DivizeBurst-3.mp3",
    "SoundEffects/CloseDialog.MP3",
    "SoundEffects/coinBurst.MP3",
    "SoundEffects/DoubleFish_FX.MP3",
    "SoundEffects/ExitLevel.MP3",
    "SoundEffects/DivizeLaunch.mp3",
    "SoundEffects/DivizeBumpsDivize.mp3",
    "SoundEffects/candyBounce1.mp3",
    "SoundEffects/candyBounce2.mp3",
    "SoundEffects/candyBounce3.mp3",
    "SoundEffects/CandyDrop.mp3",
    "SoundEffects/DivizeBumpsWall_L.mp3",
    "SoundEffects/DivizeBumpsWall_R.mp3",
    "SoundEffects/DivizeSwap.mp3",
    "SoundEffects/VoxBoost-Conie.mp3",
    "SoundEffects/Vox-LetsParty.mp3",
    "SoundEffects/DivizeBurst-Goal.mp3",
    "SoundEffects/MetalBubble.MP3",
    "SoundEffects/OpenDialog.MP3",
    "SoundEffects/Pause.MP3",
    "SoundEffects/DivizeDrop-Goal.mp3",
    "SoundEffects/DivizeDrop-Vox1.mp3",
    "SoundEffects/DivizeDrop-Vox2.mp3",
    "SoundEffects/DivizeDrop-Vox3.mp3",
    "SoundEffects/DivizeDrop-Vox4.mp3",
    "SoundEffects/DivizeDrop-Vox5.mp3",
    "SoundEffects/VoxBoost-KarlBoom.mp3",
    "SoundEffects/RainbowfishFX.MP3",
    "SoundEffects/RestartLevel.MP3",
    "SoundEffects/TogglePress.MP3",
    "SoundEffects/ToggleRelease.MP3",
    "SoundEffects/Vox-Canday.mp3",
    "SoundEffects/Vox-CheckPlease.mp3",
    "SoundEffects/Vox-LetsParty.mp3",
    "SoundEffects/Vox-Surprised.mp3",
    "SoundEffects/Vox-GrooverLaugh.mp3",
    "SoundEffects/Vox-Yay.mp3",
    "SoundEffects/Vox-Mine2.mp3",
    "SoundEffects/Vox-Mine.mp3",
    "SoundEffects/Vox-Woohoo.mp3",
    "SoundEffects/VoxShort-Gimme.mp3",
    "SoundEffects/VoxShort-Grunt.mp3",
    "SoundEffects/VoxShort-Heh.mp3",
    "SoundEffects/VoxShort-Yip.mp3",
    "SoundEffects/Vox-Dialog1.mp3",
    "SoundEffects/Vox-Dialog2.mp3",
    "SoundEffects/Vox-Dialog3.mp3",
    "SoundEffects/Vox-Dialog4.mp3",
};

// Indexed by BackgroundMusic in getMusic, so the order must follow that enumeration.
constexpr const char* kMusicFiles[BubbleAudioPlayer::kBackgroundMusicCount] = {
    "Music/DivizeMap.mp3", "Music/CandyDesert_Music.mp3", "Music/CottonCandy.mp3",
    "Music/DivizeWin.mp3", "Music/environment.mp3",
};

using Effect = BubbleAudioPlayer::SoundEffect;

constexpr Effect kDropVoices[] = {BubbleAudioPlayer::DivizeDropVox1, BubbleAudioPlayer::DivizeDropVox2,
                                  BubbleAudioPlayer::DivizeDropVox3, BubbleAudioPlayer::DivizeDropVox4,
                                  BubbleAudioPlayer::DivizeDropVox5};
// Seventeen steps, with the short voices repeated between the longer ones, which come once each.
// No voice follows itself, not even where the end meets the start.
constexpr Effect kLaunchVoices[] = {
    BubbleAudioPlayer::VoxCanday,      BubbleAudioPlayer::VoxShortGimme,   BubbleAudioPlayer::VoxShortHeh,
    BubbleAudioPlayer::VoxMine,        BubbleAudioPlayer::VoxShortYip,     BubbleAudioPlayer::VoxWoohoo,
    BubbleAudioPlayer::VoxShortGrunt,  BubbleAudioPlayer::VoxGrooverLaugh, BubbleAudioPlayer::VoxShortHeh,
    BubbleAudioPlayer::VoxYay,         BubbleAudioPlayer::VoxShortGimme,   BubbleAudioPlayer::VoxSurprised,
    BubbleAudioPlayer::VoxShortGrunt,  BubbleAudioPlayer::VoxMine2,        BubbleAudioPlayer::VoxShortYip,
    BubbleAudioPlayer::VoxCheckPlease, BubbleAudioPlayer::VoxShortHeh,
};
constexpr Effect kPops[] = {BubbleAudioPlayer::DivizeBurst1, BubbleAudioPlayer::DivizeBurst2,
                            BubbleAudioPlayer::DivizeBurst3};
constexpr Effect kCandyBounces[] = {BubbleAudioPlayer::CandyBounce1, BubbleAudioPlayer::CandyBounce2,
                                    BubbleAudioPlayer::CandyBounce3};

// The last level of the first music region and the last of the second.
constexpr int kLastCottonCandyLevel = 49;
// Levels 50 to 340 get the desert track; 49 and below, and 341 and above, get the cotton candy
// one.
constexpr int kLastCandyDesertLevel = 340;

// Plays the current entry and moves on, returning to the start after the last: with three entries
// the index runs 0, 1, 2, 0. The length is taken from the array, so adding an entry needs no other
// change. The index moves on even when effects are off and nothing is heard.
template <std::size_t N>
void playRotation(const Effect (&rotation)[N], int& index)
{
    BubbleAudioPlayer::playSound(rotation[static_cast<std::size_t>(index) % N]);
    index = static_cast<int>((static_cast<std::size_t>(index) + 1) % N);
}

bool storedSwitchIsOn(const char* key)
{
    const std::string stored = PersistHelper::getData(key);
    // Nothing stored yet counts as on, so a player who has never touched the settings hears both
    // effects and music.
    return stored.empty() || stored == PersistKeys::kSwitchOn;
}

void playAmbientLoop()
{
    zen::AudioEngine::shared().playBackgroundMusic(BubbleAudioPlayer::getMusic(BubbleAudioPlayer::Environment), true);
}

} // namespace

// Both switches stay off until load has run, so sounds asked for earlier are silent.
bool BubbleAudioPlayer::playEffects = false;
bool BubbleAudioPlayer::playMusic = false;
int BubbleAudioPlayer::dropVoiceIndex = 0;
int BubbleAudioPlayer::launchVoiceIndex = 0;
int BubbleAudioPlayer::popIndex = 0;
int BubbleAudioPlayer::candyBounceIndex = 0;

void BubbleAudioPlayer::load()
{
    playEffects = storedSwitchIsOn(PersistKeys::kSoundOn);
    playMusic = storedSwitchIsOn(PersistKeys::kMusicOn);
    // Done whatever the switches say, so effects turned on later in the session have already been
    // preloaded.
    for (const char* file : kEffectFiles) {
        zen::AudioEngine::shared().preloadEffect(file);
    }
}

void BubbleAudioPlayer::playSound(SoundEffect effect)
{
    // The lookup comes before the switch is tested, so a bad identifier is logged even while
    // effects are off.
    const std::string file = getEffect(effect);
    if (!playEffects || file.empty()) {
        return;
    }
    zen::AudioEngine::shared().playEffect(file, 1.0f, 0.0f, 1.0f);
}

void BubbleAudioPlayer::playDivizeDropSound()
{
    playRotation(kDropVoices, dropVoiceIndex);
}

void BubbleAudioPlayer::playFishLaunchVoiceSound()
{
    playRotation(kLaunchVoices, launchVoiceIndex);
}

void BubbleAudioPlayer::playBubblePopSound()
{
    playRotation(kPops, popIndex);
}

void BubbleAudioPlayer::playCandyBounceSound()
{
    playRotation(kCandyBounces, candyBounceIndex);
}

std::string BubbleAudioPlayer::getEffect(SoundEffect effect)
{
    // Keeps the table index in range. The empty string is the sign for an unknown effect, on which
    // playSound plays nothing.
    if (effect < 0 || effect >= kSoundEffectCount) {
        zen::log::warning("BubbleAudioPlayer: no sound effect %d", static_cast<int>(effect));
        return {};
    }
    return kEffectFiles[effect];
}

std::string BubbleAudioPlayer::getMusic(BackgroundMusic music)
{
    if (music < 0 || music >= kBackgroundMusicCount) {
        zen::log::warning("BubbleAudioPlayer: no background music %d", static_cast<int>(music));
        return {};
    }
    return kMusicFiles[music];
}

// The ambient state wins over the level number, so with music off and effects on every level gives
// Environment.
BubbleAudioPlayer::BackgroundMusic BubbleAudioPlayer::musicForLevelNumber(int level)
{
    if (playAmbientBackgroundMusic()) {
        return Environment;
    }
    return level > kLastCottonCandyLevel && level <= kLastCandyDesertLevel ? CandyDesertMusic : CottonCandy;
}

bool BubbleAudioPlayer::playAmbientBackgroundMusic()
{
    // The loop stands in for the music, so it needs music off; it also counts as an effect, so it
    // needs effects on.
    return playEffects && !playMusic;
}

// In the ambient state the requested track is ignored and the loop plays instead; with both
// switches off nothing is started. An unknown track leaves the engine as it was.
void BubbleAudioPlayer::startBackgroundMusic(BackgroundMusic music)
{
    if (playMusic) {
        const std::string file = getMusic(music);
        if (!file.empty()) {
            zen::AudioEngine::shared().playBackgroundMusic(file, true);
        }
    } else if (playAmbientBackgroundMusic()) {
        playAmbientLoop();
    }
}

void BubbleAudioPlayer::startBackgroundMusic(int level)
{
    startBackgroundMusic(musicForLevelNumber(level));
}

// Does not always end in silence: with effects on and music off the ambient loop takes over. So
// setPlayMusic(false) followed by this call changes from the track to the ambience.
void BubbleAudioPlayer::stopBackgroundMusic()
{
    zen::AudioEngine::shared().stopBackgroundMusic();
    if (playAmbientBackgroundMusic()) {
        playAmbientLoop();
    }
}

void BubbleAudioPlayer::setPlayEffects(bool on)
{
    playEffects = on;
    // With music on, the track goes on untouched whichever way effects are switched. With music
    // off, turning effects on starts the loop and turning them off stops it, since no music track
    // should be left to interrupt.
    if (on && playAmbientBackgroundMusic()) {
        playAmbientLoop();
    } else if (!on && !playMusic) {
        zen::AudioEngine::shared().stopBackgroundMusic();
    }
}

void BubbleAudioPlayer::setPlayMusic(bool on)
{
    // The engine is not called here. A track already playing goes on until the next stop, and a
    // newly allowed one waits for the next start.
    playMusic = on;
}

// Puts back the values from before load, with each rotation at its first entry. It does not stop
// what the engine is playing.
void BubbleAudioPlayer::reset()
{
    playEffects = false;
    playMusic = false;
    dropVoiceIndex = 0;
    launchVoiceIndex = 0;
    popIndex = 0;
    candyBounceIndex = 0;
}
