// The pan handle over a level: the level is viewed higher for as long as the handle is held.
#pragma once

#include "game/ui/HeldButton.h"

class IPanButton {
public:
    virtual void startPanning() = 0;
    virtual void donePanning() = 0;

protected:
    ~IPanButton() = default;
};

class PanButton : public HeldButton {
public:
    static zen::Ref<PanButton> create();
    PanButton();
    void setDelegate(IPanButton* delegate) { delegate_ = delegate; }

private:
    void touchClaimed() override;
    void touchEnded(bool cancelled) override;

    IPanButton* delegate_ = nullptr;
};
