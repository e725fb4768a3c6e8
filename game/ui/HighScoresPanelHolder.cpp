#include "game/ui/HighScoresPanelHolder.h"

#include <algorithm>

#include "engine/scene/Director.h"
#include "game/ui/DialogArt.h"

HighScoresPanelHolder::HighScoresPanelHolder(BubbleDialog& dialog, IFacebookLogin* login,
                                             std::function<void(const std::string&)> contact) :
    dialog_(dialog),
    login_(login), contact_(std::move(contact))
{
    panel_ = HighScoresPanel::create();
    panel_->setDelegate(this);
    // The guard reads dialog_ through this holder, so the holder must live as long as the panel
    // can be tapped.
    panel_->setTapGuard([this] { return dialog_.acceptsTouches(); });
    // Above the dialog's own touch listener, so that its buttons and swipes take their touches.
    dialog_.addChild(panel_, BubbleDialog::kButtonMenuZ - 1);
}

float HighScoresPanelHolder::getOffsetForHighScoresPanel() const
{
    const float height = zen::Director::shared().getVisibleSize().height;
    const float room = std::max(0.0f, height - dialog_.getContentSize().height - 2 * kScreenMargin);
    const float panel = std::min(room, kMaxPanelScale * panel_->getPanelHeight());
    // Half the panel's height, so that dialog and panel together are centred. With a screen of
    // 480, a dialog of 300 and a panel of 300, the room is 168, less than 0.75 * 300 = 225, and
    // the result is 84. A dialog that fills the screen gives 0.
    return panel / 2;
}

void HighScoresPanelHolder::setHighScoresPanelPosition(zen::Vec2 point)
{
    placedByScene_ = true;
    panel_->setPosition(point);
}

void HighScoresPanelHolder::layoutHighScoresPanel(bool loggedIn, int level)
{
    panel_->layoutPanel(loggedIn, level);
    if (!placedByScene_) {
        // The scene may lift the dialog less than asked (it keeps it under the economy bar): the panel fits what
        // is left between the dialog's bottom and the screen's.
        const zen::Node* parent = dialog_.getParent();
        const float centreY =
            parent ? parent->convertToWorldSpace(dialog_.getPosition()).y - zen::Director::shared().getVisibleOrigin().y
                   : dialog_.getPositionY();
        const float bottom = centreY - dialog_.getContentSize().height / 2;
        const float room = std::clamp(bottom - kScreenMargin, 0.0f, 2 * getOffsetForHighScoresPanel());
        DialogArt::hangBelow(*panel_, panel_->getPanelHeight(), dialog_.getContentSize().height, room);
    }
    if (!swipeAdded_) {
        swipeAdded_ = true;
        panel_->addSwipeRecognizer(dialog_.getPositionY() + panel_->getPositionY());
    }
    // Dialogs are laid out while parked; on screen they stand at the middle of the visible width.
    const zen::Director& director = zen::Director::shared();
    const float centreX = director.getVisibleOrigin().x + director.getVisibleSize().width / 2;
    panel_->setSwipeAreaLeft(centreX + panel_->getPositionX() -
                             panel_->getScale() * panel_->getContentSize().width / 2);
}

void HighScoresPanelHolder::appendPanelTargets(std::vector<ScriptTarget>& targets) const
{
    if (dialog_.acceptsTouches()) {
        panel_->appendScriptTargets(dialog_.getDialogName() + "/", targets);
    }
}

void HighScoresPanelHolder::tapFacebookLogin()
{
    if (login_) {
        login_->tapFacebookLogin();
    }
}

void HighScoresPanelHolder::showContactDialog(const std::string& userId)
{
    // Calling an empty std::function would throw, so a holder made without a contact handler
    // ignores the request.
    if (contact_) {
        contact_(userId);
    }
}
