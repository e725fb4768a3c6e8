/*
 * Builds the pause sheet from two labels and a row of named buttons. Exit and restart only call
 * the delegate, while play dismisses the sheet. row_ and buttonLabels_ run in parallel, index for
 * index, and layoutDialog places both anew each time it is given a level number.
 */
#include "game/ui/PauseDialog.h"

#include <algorithm>
#include <iterator>

#include "game/base/Helpers.h"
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
    // The back action goes by button name, so this has to match the name given to addButton above.
    setBackButton("play");
    // Names are matched by position in row_, so they must keep the order of the pushes above:
    // exit, restart, play.
    const char* names[] = {"Quit", "Restart", "Resume"};
    for (std::size_t i = 0; i < row_.size() && i < std::size(names); ++i) {
        buttonLabels_.push_back(DialogStyle::systemLabel(names[i], kButtonLabelSize * w));
        addChild(buttonLabels_.back());
    }
    layoutDialog(1);
}

void PauseDialog::layoutDialog(int levelNumber)
{
    const float h = getContentSize().height;
    levelLabel_->setString("Level " + Helpers::itos(levelNumber));
    const float levelHeight = levelLabel_->getContentSize().height;
    levelLabel_->setPosition(0, h / 2 - 1.8f * levelHeight);
    // Hangs from the level label, so that one has to be placed first.
    pausedLabel_->setPosition(0, levelLabel_->getPositionY() - kPausedScale * pausedLabel_->getContentSize().height);

    // One row centred at (0, -0.14 h), the buttons a fixed padding apart, their names under them.
    const float padding = kButtonPadding * DialogStyle::visibleWidth();
    float rowWidth = 0;
    for (const zen::MenuItem* item : row_) {
        rowWidth += item->getContentSize().width;
    }
    // The test keeps size() - 1 from wrapping round on an empty row. Three buttons of 60 with a
    // padding of 10 make 200, so the row starts at -100 and the centres fall at -70, 0 and 70.
    rowWidth += padding * static_cast<float>(row_.size() > 0 ? row_.size() - 1 : 0);
    float x = -rowWidth / 2;
    for (std::size_t i = 0; i < row_.size(); ++i) {
        zen::MenuItem* item = row_[i];
        const zen::Size size = item->getContentSize();
        item->setPosition(x + size.width / 2, kRowHeight * h);
        if (i < buttonLabels_.size()) {
            zen::SystemLabel& label = *buttonLabels_[i];
            // An earlier layout left the shared scale here, and the name has to be fitted from
            // full size again.
            label.setScale(1);
            DialogStyle::fitWidth(&label, size.width - padding);
            label.setPosition(item->getPositionX(),
                              item->getPositionY() - size.height / 2 - 0.6f * label.getBoundingBox().size.height);
        }
        x += size.width + padding;
    }
    // One size for every name: the smallest that fits.
    float scale = 1;
    // A second pass, because the smallest scale is known only once each name has been fitted: 1,
    // 0.8 and 1 all become 0.8. Starting from 1 means that names are never enlarged.
    for (const zen::Ref<zen::SystemLabel>& label : buttonLabels_) {
        scale = std::min(scale, label->getScale());
    }
    for (const zen::Ref<zen::SystemLabel>& label : buttonLabels_) {
        label->setScale(scale);
    }
}
