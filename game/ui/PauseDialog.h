// The pause sheet over a level: "Level n", "PAUSED", and the exit, restart and play buttons, each named under its
// picture ("Quit", "Restart", "Resume"). It brings in the economy and garden bars.
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/SystemLabel.h"
#include "game/ui/BubbleDialog.h"

class IPauseDialog {
public:
    virtual void tapQuitOnPause() = 0;
    virtual void tapRestartOnPause() = 0;

protected:
    ~IPauseDialog() = default;
};

class PauseDialog : public BubbleDialog {
public:
    static constexpr float kLevelLabelSize = 0.08f;
    static constexpr float kPausedScale = 1.2f;
    // Between the buttons, as a share of 320 visible points.
    static constexpr float kButtonPadding = 4.0f / 320;
    static constexpr float kButtonLabelSize = 0.055f;
    // The row of buttons, as a share of the dialog's height from its centre.
    static constexpr float kRowHeight = -0.14f;

    PauseDialog();

    void setDelegate(IPauseDialog* delegate) { delegate_ = delegate; }
    // The shots left in the level, kept for the scene.
    void setFishLeft(int count) { fishLeft_ = count; }
    int getFishLeft() const { return fishLeft_; }
    void layoutDialog(int levelNumber) override;

    zen::SystemLabel* getLevelLabel() const { return levelLabel_.get(); }
    zen::SystemLabel* getPausedLabel() const { return pausedLabel_.get(); }
    const std::vector<zen::Ref<zen::SystemLabel>>& getButtonLabels() const { return buttonLabels_; }

private:
    IPauseDialog* delegate_ = nullptr;
    int fishLeft_ = 0;
    zen::Ref<zen::SystemLabel> levelLabel_;
    zen::Ref<zen::SystemLabel> pausedLabel_;
    std::vector<zen::MenuItem*> row_;
    std::vector<zen::Ref<zen::SystemLabel>> buttonLabels_;
};
