/*
 * Builds the pause sheet with two text lines and a row of buttons. Exit and restart only tell the
 * delegate and leave closing the sheet to others, while play dismisses it directly. Buttons that
 * were made are collected in row_, which layoutDialog centres, so a missing one leaves no hole.
 */
#include "game/ui/PauseDialog.h"

#include "game/scene/Helpers.h"
#include "game/ui/DialogStyle.h"

PauseDialog::PauseDialog() : BubbleDialog(Small, "PauseDialog")
{
    showsEconomyAndGardenHUDs = true;
    const float w = getContentSize().width;
    levelLabel_ = DialogStyle::systemLabel("Level 1", kLevelLabelSize * w);
    addChild(levelLabel_);
    pausedLabel_ = DialogStyle::systemLabel("PAUSED", kLevelLabelSize * w);
    pausedLabel_->setScale(kPausedScale);
    addChild(pausedLabel_);

    using namespace DialogStyle;
    // The delegate is looked up at the tap, so it can be set after construction.
    if (zen::MenuItem* exit = addButton("exit", "buttonExit_up.png", "buttonExit_down.png", {}, [this] {
            if (delegate_) {
                delegate_->tapQuitOnPause();
            }
        })) {
        row_.push_back(exit);
    }
    if (zen::MenuItem* restart = addButton("restart", kSquareButtonUp, kSquareButtonDown, {}, [this] {
            if (delegate_) {
                delegate_->tapRestartOnPause();
            }
        })) {
        addIcon(restart, "iconRestartBlue.png");
        row_.push_back(restart);
    }
    if (zen::MenuItem* play = addButton("play", kSquareButtonUp, kSquareButtonDown, {}, [this] { dismissDialog(); })) {
        addIcon(play, "iconPlay.png");
        row_.push_back(play);
    }
    // Going back is tied to play, the button that does nothing but dismiss the sheet.
    setBackButton("play");
    layoutDialog(1);
}

void PauseDialog::layoutDialog(int levelNumber)
{
    const float h = getContentSize().height;
    levelLabel_->setString("Level " + Helpers::itos(levelNumber));
    const float levelHeight = levelLabel_->getContentSize().height;
    levelLabel_->setPosition(0, h / 2 - 1.8f * levelHeight);
    // Hangs from the level label, so that label must be placed first.
    pausedLabel_->setPosition(0, levelLabel_->getPositionY() - kPausedScale * pausedLabel_->getContentSize().height);

    // One row centred at (0, -0.2 h), the buttons a fixed padding apart.
    const float padding = kButtonPadding * DialogStyle::visibleWidth();
    float rowWidth = 0;
    for (const zen::MenuItem* item : row_) {
        rowWidth += item->getContentSize().width;
    }
    // An empty row is tested for because size() is unsigned and 0 - 1 would wrap around.
    rowWidth += padding * static_cast<float>(row_.size() > 0 ? row_.size() - 1 : 0);
    // Three buttons 50 wide with a padding of 4 make 158, so x starts at -79 and the centres fall
    // at -54, 0 and 54.
    float x = -rowWidth / 2;
    for (zen::MenuItem* item : row_) {
        const float width = item->getContentSize().width;
        item->setPosition(x + width / 2, -0.2f * h);
        x += width + padding;
    }
}
