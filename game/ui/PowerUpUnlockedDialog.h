// The notice of a boost a won level has just unlocked: its picture, name and description. Made for one
// showing: "OKAY!", the close button and the back key dismiss it and take it out of the scene.
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/BitmapLabel.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SystemLabel.h"
#include "game/model/BubbleGrid.h"
#include "game/ui/BubbleDialog.h"

class PowerUpUnlockedDialog : public BubbleDialog {
public:
    static zen::Ref<PowerUpUnlockedDialog> create();
    PowerUpUnlockedDialog();

    void setType(BubbleGrid::BubbleType type) { type_ = type; }
    void layoutDialog(int level) override;
    void tapOk();
    void tapCloseButton() override { tapOk(); }

    const std::string& getNameText() const { return name_->getString(); }
    zen::SystemLabel* getNameLabel() const { return name_.get(); }
    zen::SystemLabel* getDescriptionLabel() const { return description_.get(); }

private:
    BubbleGrid::BubbleType type_ = BubbleGrid::AimLine;
    zen::Ref<zen::SystemLabel> congratulations_;
    zen::Ref<zen::BitmapLabel> unlocked_;
    zen::Ref<zen::Sprite> picture_;
    zen::Ref<zen::SystemLabel> name_;
    zen::Ref<zen::SystemLabel> description_;
    zen::Ref<zen::MenuItem> ok_;
};
