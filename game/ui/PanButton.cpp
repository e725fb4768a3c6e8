#include "game/ui/PanButton.h"

zen::Ref<PanButton> PanButton::create()
{
    return zen::makeRef<PanButton>();
}

PanButton::PanButton() : HeldButton("buttonPanHandle.png", "PanButton/pan") {}

void PanButton::touchClaimed()
{
    if (delegate_) {
        delegate_->startPanning();
    }
}

void PanButton::touchEnded(bool)
{
    // Cancelled or not, the finger is gone: panning stops.
    if (delegate_) {
        delegate_->donePanning();
    }
}
