// The pause button over a level: a tap (a touch that began on it, ended anywhere) asks the scene to pause.
#pragma once

#include "game/ui/HeldButton.h"

class IPauseButton {
public:
    virtual void tapPauseButton() = 0;

protected:
    ~IPauseButton() = default;
};

class PauseButton : public HeldButton {
public:
    static zen::Ref<PauseButton> create();
    PauseButton();
    void setDelegate(IPauseButton* delegate) { delegate_ = delegate; }

private:
    void touchEnded(bool cancelled) override;

    IPauseButton* delegate_ = nullptr;
};
