/*
 * Lays out four small dialogs on the shared bubble panel, with positions measured from the panel's
 * centre and sizes taken from the panel or its buttons. The constructors place a title, then
 * messages, buttons or a spinner, using the helpers below for the common parts. Log-in taps go to
 * the delegate if one is set. Only the start dialog changes its layout later: its state picks
 * which of three overlapping controls is visible, and layoutDialog applies that choice.
 */
#include "game/ui/FacebookDialogs.h"

#include <algorithm>

#include "game/ui/DialogStyle.h"

namespace {

constexpr float kMessageSize = 0.058f;
constexpr float kTextRoom = 0.86f; // of the panel's width
constexpr const char* kFacebookIcon = "iconFacebook.png";

// The title near the top edge; returns its height.
float addTitle(BubbleDialog& dialog, const char* text)
{
    zen::Ref<zen::Node> title = DialogStyle::bitmapLabel(text, DialogStyle::kTealFont);
    const float height = title->getContentSize().height;
    // Puts the title's centre 1.2 of its heights under the top edge, which leaves 0.7 of a height
    // clear above it.
    title->setPosition(0, dialog.getContentSize().height / 2 - 1.2f * height);
    dialog.addChild(title);
    return height;
}

void addMessage(BubbleDialog& dialog, const char* text, float y)
{
    // The type size follows the panel: 600 wide gives 34.8 points. The fit after it shrinks the
    // text only if its longest line is still wider than 0.86 of the panel.
    zen::Ref<zen::SystemLabel> message = DialogStyle::systemLabel(text, kMessageSize * dialog.getContentSize().width);
    DialogStyle::fitWidth(message.get(), kTextRoom * dialog.getContentSize().width);
    message->setPosition(0, y);
    dialog.addChild(message);
}

// "Connect!" on a big button with the Facebook icon to the left of the text.
void decorateConnectButton(zen::MenuItem* item)
{
    const float width = item->getContentSize().width;
    if (zen::Sprite* icon = DialogStyle::addIcon(item, kFacebookIcon)) {
        icon->setPositionX(0.2f * width);
    }
    zen::Node* label = DialogStyle::addLabel(item, "Connect!", DialogStyle::kOrangeFont, 0.8f);
    label->setPositionX(0.6f * width);
    // addLabel fitted the text for the middle of the button; moved to 0.6, it needs a tighter
    // limit. With 0.6 of the width it spans 0.3 to 0.9, to the right of the icon's centre at 0.2.
    DialogStyle::fitWidth(label, 0.6f * width);
}

} // namespace

ConnectingToFacebookDialog::ConnectingToFacebookDialog() : BubbleDialog(Small, "ConnectingToFacebookDialog")
{
    const float h = getContentSize().height;
    addTitle(*this, "CONNECTING");
    spinner_ = ProgressIndicator::create();
    spinner_->setPosition(0, 0.02f * h);
    addChild(spinner_);
    addMessage(*this, "Connecting to Facebook", -0.22f * h);
}

ConnectedToFacebookDialog::ConnectedToFacebookDialog() : BubbleDialog(Small, "ConnectedToFacebookDialog")
{
    const float h = getContentSize().height;
    addTitle(*this, "SUCCESS!");
    addMessage(*this, kMessage, 0.03f * h);
    if (zen::MenuItem* okay = addButton("okay", DialogStyle::kSmallOrangeButtonUp, DialogStyle::kSmallButtonDown, {},
                                        [this] { dismissDialog(); })) {
        // Placed after creation because the position depends on the button's own height. A centre
        // 0.8 of a height up leaves 0.3 of a height below the button.
        okay->setPosition(0, -h / 2 + 0.8f * okay->getContentSize().height);
        DialogStyle::addLabel(okay, "OKAY!", DialogStyle::kOrangeFont, 0.8f);
    }
}

ConnectForFreeFishDialog::ConnectForFreeFishDialog() : BubbleDialog(Small, "ConnectForFreeFishDialog")
{
    const float h = getContentSize().height;
    addTitle(*this, "Zambora");
    addMessage(*this, kMessage, 0.12f * h);
    zen::MenuItem* connect =
        addButton("connect", DialogStyle::kBigButtonUp, DialogStyle::kBigButtonDown, {0, -0.12f * h}, [this] {
            if (delegate_) {
                delegate_->tapFacebookLogin();
            }
        });
    if (connect) {
        decorateConnectButton(connect);
    }
    if (zen::MenuItem* noThanks = addButton("no-thanks", DialogStyle::kSmallButtonUp, DialogStyle::kSmallButtonDown, {},
                                            [this] { dismissDialog(); })) {
        noThanks->setScale(0.8f);
        // The content height leaves out the 0.8 scale, so the drawn half height is 0.4 and 0.15 of
        // a height stays clear below the button.
        noThanks->setPosition(0, -h / 2 + 0.55f * noThanks->getContentSize().height);
        DialogStyle::addLabel(noThanks, "No thanks", DialogStyle::kTealFont, 0.7f);
    }
}

FacebookStartDialog::FacebookStartDialog() : BubbleDialog(Small, "FacebookStartDialog")
{
    const float h = getContentSize().height;
    const float titleHeight = addTitle(*this, "Zambora");
    // Repeats the position addTitle uses; the two formulas must change together.
    const float titleY = h / 2 - 1.2f * titleHeight;
    // The steps are title heights, shortened where the font is tall for the panel so the connect button
    // keeps inside the frame.
    const zen::Ref<zen::Sprite> bigButton = DialogStyle::picture(DialogStyle::kBigButtonUp);
    const float bigHeight = bigButton ? bigButton->getContentSize().height : 0;
    // Distance from the title down to the lowest allowed centre of the connect button, where its
    // bottom edge is a tenth of the panel above the panel's edge.
    const float room = titleY - (-h / 2 + 0.1f * h + bigHeight / 2);
    // and never so short that the two big buttons touch.
    const float step = std::max(std::min(titleHeight, room / 4.5f), 1.1f * bigHeight / 2.4f);
    const float playY = titleY - 2.1f * step;
    const float connectY = playY - 2.4f * step;

    if (zen::MenuItem* play = addButton("play", DialogStyle::kBigOrangeButtonUp, DialogStyle::kBigButtonDown,
                                        {0, playY}, [this] { dismissDialog(); })) {
        DialogStyle::addLabel(play, "PLAY!", DialogStyle::kOrangeFont);
    }
    connect_ = addButton("connect", DialogStyle::kBigButtonUp, DialogStyle::kBigButtonDown, {0, connectY}, [this] {
        dismissDialog();
        if (delegate_) {
            delegate_->tapFacebookLogin();
        }
    });
    if (connect_) {
        decorateConnectButton(connect_);
    }
    // The retry button is drawn but asks for nothing: the session retries by itself.
    retry_ = addButton(
        "retry", DialogStyle::kSquareButtonUp, DialogStyle::kSquareButtonDown, {0, connectY}, [] {}, ButtonUse::Repeat);
    if (retry_) {
        DialogStyle::addIcon(retry_, "iconFBWifiRetry.png");
    }
    // The spinner, the connect button and the retry button share one spot, so no more than one of
    // them may be visible.
    spinner_ = ProgressIndicator::create();
    spinner_->setPosition(0, connectY);
    addChild(spinner_);
    // Applies the initial state, hiding the spinner and the retry button from the start.
    layoutDialog(0);
}

// setState only stores the value, so a change shows once this runs. The buttons are checked
// because addButton can return null; the spinner is made in the constructor.
void FacebookStartDialog::layoutDialog(int)
{
    if (connect_) {
        connect_->setVisible(state_ == ShowConnect);
    }
    spinner_->setVisible(state_ == ShowProgress);
    if (retry_) {
        retry_->setVisible(state_ == ShowRetry);
    }
}
