/*
 * Keeps the switch and the line counter as separate state, so switching off leaves the turn where
 * it was.
 */
#include "game/play/TutorialVoice.h"

#include "game/play/EffectSounds.h"

bool TutorialVoice::on = false;
int TutorialVoice::nextLine = 0;

void TutorialVoice::toggle(bool turnOn)
{
    on = turnOn;
    if (turnOn) {
        EffectSounds::play(EffectSoundFiles::kTutorialVoices[nextLine]);
        // Advances only when switched on, and wraps from 3 to 0 to stay within the lines.
        nextLine = (nextLine + 1) % kLineCount;
    }
}

void TutorialVoice::reset()
{
    on = false;
    nextLine = 0;
}
