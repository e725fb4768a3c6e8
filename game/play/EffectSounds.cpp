/*
 * Holds one replaceable player for the whole program and hands it each sound, or plays the file
 * directly when none is set.
 */
#include "game/play/EffectSounds.h"

#include "engine/audio/AudioEngine.h"

EffectSounds::Player EffectSounds::player;

void EffectSounds::setPlayer(Player newPlayer)
{
    player = std::move(newPlayer);
}

void EffectSounds::play(const EffectSound& sound)
{
    if (player) {
        player(sound);
    } else {
        zen::AudioEngine::shared().playEffect(sound.file);
    }
}

void EffectSounds::reset()
{
    player = nullptr;
}
