/*
 * Builds the shared confirmation panel and routes its two ways out to virtual hooks. The action
 * button runs confirmed and the close button runs closing, and each subclass passes the tap on to
 * its delegate if one is set. The base closes the dialog only on the close path; after the action
 * button, dismissal is up to the subclass: the quit dialog does it itself, the restart dialog
 * leaves it to its delegate.
 */
#include "game/ui/LifeConfirmationDialog.h"

#include "game/ui/DialogStyle.h"

LifeConfirmationDialog::LifeConfirmationDialog(std::string name, const std::string& title,
                                               const std::string& buttonName, const std::string& buttonText) :
    BubbleDialog(Small, std::move(name))
{
    const zen::Size size = getContentSize();
    const float w = size.width;
    const float h = size.height;
    zen::Ref<zen::Node> titleLabel = DialogStyle::bitmapLabel(title, DialogStyle::kTealFont);
    DialogStyle::fitWidth(titleLabel.get(), 0.8f * w);
    titleLabel->setPosition(0, h / 2 - 1.2f * titleLabel->getContentSize().height);
    addChild(titleLabel);

    if (zen::Ref<zen::Sprite> life = DialogStyle::picture("iconLife.png")) {
        life->setPosition(0, 0.1f * h);
        addChild(life);
    }
    zen::Ref<zen::SystemLabel> message = DialogStyle::systemLabel(kMessage, kMessageSize * w);
    DialogStyle::fitWidth(message.get(), 0.86f * w);
    message->setPosition(0, -0.1f * h);
    addChild(message);

    // The handler calls confirmed at the tap and not during construction, when the subclass's
    // override is not yet in place.
    zen::MenuItem* button =
        addButton(buttonName, DialogStyle::kSmallButtonUp, DialogStyle::kSmallButtonDown, {}, [this] { confirmed(); });
    if (button) {
        // The centre sits 0.8 button heights above the bottom edge, so a button 100 high keeps a
        // gap of 30 below it.
        button->setPosition(0, -h / 2 + 0.8f * button->getContentSize().height);
        DialogStyle::addLabel(button, buttonText, DialogStyle::kTealFont, 0.8f);
    }
}

void LifeConfirmationDialog::tapCloseButton()
{
    closing();
    BubbleDialog::tapCloseButton();
}

QuitLevelDialog::QuitLevelDialog() : LifeConfirmationDialog("QuitLevelDialog", "QUIT LEVEL?", "quit", "QUIT") {}

void QuitLevelDialog::confirmed()
{
    dismissDialog();
    if (delegate_) {
        delegate_->tapQuitOnQuitLevelDialog();
    }
}

void QuitLevelDialog::closing()
{
    if (delegate_) {
        delegate_->tapCloseOnQuitLevelDialog();
    }
}

RestartLevelDialog::RestartLevelDialog() :
    LifeConfirmationDialog("RestartLevelDialog", "RESTART LEVEL?", "restart", "RESTART")
{}

void RestartLevelDialog::confirmed()
{
    if (delegate_) {
        delegate_->tapRestartOnRestartLevelDialog();
    }
}

void RestartLevelDialog::closing()
{
    if (delegate_) {
        delegate_->tapCloseOnRestartLevelDialog();
    }
}
