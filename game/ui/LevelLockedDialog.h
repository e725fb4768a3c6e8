// The notice for a tap on a locked level of the map, or on the place of a level still to come.
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/SystemLabel.h"
#include "game/ui/BubbleDialog.h"

class LevelLockedDialog : public BubbleDialog {
public:
    static constexpr const char* kLockedText = "Complete the levels before\nthis one to unlock it.";
    static constexpr const char* kComingSoonText = "More levels are\ncoming soon!";
    static constexpr const char* kNotLoadedText = "this level could not be loaded";

    LevelLockedDialog();

    void setLabelString(bool beyondLastLevel);
    // For an open level whose file or shot count could not be loaded.
    void setNotLoaded();
    void layoutDialog(int) override {}
    zen::SystemLabel* getMessageLabel() const { return message_.get(); }

private:
    void showMessage(const char* text);

    zen::Ref<zen::SystemLabel> message_;
};
