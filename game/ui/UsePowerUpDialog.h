// The in-level question whether to use a boost: its toggle, switched on, with "OKAY!" and "CANCEL".
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Menu.h"
#include "engine/scene/SystemLabel.h"
#include "game/model/BubbleGrid.h"
#include "game/ui/BubbleDialog.h"

class IUsePowerUpDialog {
public:
    virtual ~IUsePowerUpDialog() = default;
    virtual void tapOkOnUsePowerUpDialog(BubbleGrid::BubbleType type) = 0;
};

class UsePowerUpDialog : public BubbleDialog {
public:
    static constexpr int kToggleTag = 123123;

    static zen::Ref<UsePowerUpDialog> create(IUsePowerUpDialog* delegate);
    explicit UsePowerUpDialog(IUsePowerUpDialog* delegate);

    void setType(BubbleGrid::BubbleType type) { type_ = type; }
    void layoutDialog(int level) override;
    void tapOk();
    void tapCancel();
    void tapCloseButton() override { tapCancel(); }

private:
    IUsePowerUpDialog* delegate_;
    BubbleGrid::BubbleType type_ = BubbleGrid::AimLine;
    zen::Ref<zen::SystemLabel> title_;
    zen::Ref<zen::Menu> pictureMenu_; // holds the toggle, which only shows the boost
};
