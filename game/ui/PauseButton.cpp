/*
 * Turns the end of a touch on the button into one delegate call, unless it was cancelled.
 */
#include "game/ui/PauseButton.h"

zen::Ref<PauseButton> PauseButton::create()
{
    return zen::makeRef<PauseButton>();
}

PauseButton::PauseButton() : HeldButton("buttonPause.png", "PauseButton/pause") {}

void PauseButton::touchEnded(bool cancelled)
{
    if (!cancelled && delegate_) {
        delegate_->tapPauseButton();
    }
}
