// The door through which dialogs and tutorial panels play a sound effect of the catalogue: its number and
// its file. The game points it at the audio catalogue, which honours the sound preference; until then the
// engine's audio engine plays the file as it is. Main thread only.
#pragma once

#include <functional>

struct EffectSound {
    int number; // the catalogue's sound-effect number
    const char* file;
};

namespace EffectSoundFiles {
inline constexpr EffectSound kCloseDialog{4, "SoundEffects/CloseDialog.MP3"};
inline constexpr EffectSound kOpenDialog{21, "SoundEffects/OpenDialog.MP3"};
// The tutorial voice, played in turn.
inline constexpr EffectSound kTutorialVoices[] = {
    {47, "SoundEffects/Vox-Dialog1.mp3"},
    {48, "SoundEffects/Vox-Dialog2.mp3"},
    {49, "SoundEffects/Vox-Dialog3.mp3"},
    {50, "SoundEffects/Vox-Dialog4.mp3"},
};
} // namespace EffectSoundFiles

class EffectSounds {
public:
    using Player = std::function<void(const EffectSound&)>;

    // A null player restores the default (the engine's audio engine).
    static void setPlayer(Player player);
    static void play(const EffectSound& sound);
    // Back to the default player.
    static void reset();

private:
    static Player player;
};
