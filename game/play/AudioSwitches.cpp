/*
 * Keeps two static callbacks, replaced together, and passes each switch's new state to its own
 * one, or nowhere while that is empty.
 */
#include "game/play/AudioSwitches.h"

AudioSwitches::Switch AudioSwitches::effects;
AudioSwitches::Switch AudioSwitches::music;

void AudioSwitches::setHandlers(Switch effectsSwitch, Switch musicSwitch)
{
    effects = std::move(effectsSwitch);
    music = std::move(musicSwitch);
}

void AudioSwitches::setPlayEffects(bool on)
{
    if (effects) {
        effects(on);
    }
}

void AudioSwitches::setPlayMusic(bool on)
{
    if (music) {
        music(on);
    }
}
