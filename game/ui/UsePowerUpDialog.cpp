/*
 * Asks whether to use a boost, showing its picture above a cancel and an OK button. The
 * constructor builds the fixed parts; layoutDialog puts in the picture for type_, and tapOk hands
 * type_ to the delegate, so type_ must be set before the dialog is laid out.
 */
#include "game/ui/UsePowerUpDialog.h"

#include "game/ui/BoostSection.h"
#include "game/ui/DialogArt.h"

namespace {
constexpr float kTitleSizePerWidth = 0.08f;
constexpr float kTitleDrop = 1.2f;
constexpr float kToggleRise = 0.2f; // of its height above the centre
constexpr float kButtonRise = 0.68f;
constexpr float kButtonSpread = 0.23f; // of the dialog's width
constexpr float kLabelScale = 0.7f;
} // namespace

zen::Ref<UsePowerUpDialog> UsePowerUpDialog::create(IUsePowerUpDialog* delegate)
{
    return zen::makeRef<UsePowerUpDialog>(delegate);
}

// The delegate may be null; otherwise it must still be alive when the OK button is tapped.
UsePowerUpDialog::UsePowerUpDialog(IUsePowerUpDialog* delegate) :
    BubbleDialog(Small, "UsePowerUpDialog"), delegate_(delegate)
{
    const zen::Size size = getContentSize();
    title_ = DialogArt::textLabel("Use Boost?", kTitleSizePerWidth * size.width);
    title_->setPosition(0, size.height / 2 - kTitleDrop * title_->getContentSize().height);
    addChild(title_, 1);
    pictureMenu_ = zen::Menu::create();
    pictureMenu_->setPosition(0, 0);
    // The toggle serves as a picture only, so its menu is disabled.
    pictureMenu_->setEnabled(false);
    addChild(pictureMenu_, 1);

    struct Choice {
        const char* name;
        const char* up;
        const char* down;
        const char* text;
        const char* font;
        float side;
        void (UsePowerUpDialog::*action)();
    };
    const Choice choices[] = {
        {"cancel", "buttonSmall_up.png", "buttonSmall_down.png", "CANCEL", DialogArt::kTealFont, -1,
         &UsePowerUpDialog::tapCancel},
        {"ok", "buttonSmallOrange_up.png", "buttonSmall_down.png", "OKAY!", DialogArt::kOrangeFont, 1,
         &UsePowerUpDialog::tapOk},
    };
    for (const Choice& choice : choices) {
        // Made without a position, since placing it needs its height. A button 100 high gets its
        // centre 68 above the panel's bottom edge, leaving 18 free below it.
        zen::MenuItem* item =
            addButton(choice.name, choice.up, choice.down, {}, [this, action = choice.action] { (this->*action)(); });
        if (!item) {
            continue;
        }
        const zen::Size button = item->getContentSize();
        item->setPosition(choice.side * kButtonSpread * size.width, -size.height / 2 + kButtonRise * button.height);
        zen::Ref<zen::BitmapLabel> label = DialogArt::fontLabel(choice.text, choice.font, kLabelScale);
        label->setPosition(button.width / 2, button.height / 2);
        item->addChild(label, 1);
    }
}

void UsePowerUpDialog::layoutDialog(int)
{
    // Clears the toggle of the previous layout, or they would pile up under the same tag.
    pictureMenu_->removeAllChildren();
    zen::Ref<zen::MenuItemToggle> toggle = BoostSection::makeToggle(type_);
    toggle->setSelectedIndex(1);
    BoostSection::showState(toggle.get());
    toggle->setPosition(0, kToggleRise * toggle->getContentSize().height);
    pictureMenu_->addChild(toggle, 0, kToggleTag);
}

void UsePowerUpDialog::tapOk()
{
    // Dismissal comes first, so the dialog has already been told to close when the delegate acts.
    dismissDialog();
    if (delegate_) {
        delegate_->tapOkOnUsePowerUpDialog(type_);
    }
}

void UsePowerUpDialog::tapCancel()
{
    dismissDialog();
}
