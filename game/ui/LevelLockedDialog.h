// The notice for a tap on a locked level of the map, or on the place of a level still to come.
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/SystemLabel.h"
#include "game/ui/BubbleDialog.h"

class LevelLockedDialog : public BubbleDialog {
public:
    static constexpr const char* kLockedText = "Complete the levels before\nthis one to unlock it.";
    static constexpr const char* kComingSoonText = "More levels are\ncoming soon!";

    LevelLockedDialog();

    void setLabelString(bool beyondLastLevel);
    void layoutDialog(int) override {}
    zen::SystemLabel* getMessageLabel() const { return message_.get(); }

private:
    zen::Ref<zen::SystemLabel> message_;
};
