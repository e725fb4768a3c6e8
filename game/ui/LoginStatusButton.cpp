/*
 * Switches one spot between a check-mark badge, a retry button and nothing. setStatus first clears
 * both and stops the badge's running action, then brings up what the new status needs. Connected
 * ends by itself through a tagged sequence, while Retry stays up until the next setStatus. A tap
 * on retry only calls the delegate.
 */
#include "game/ui/LoginStatusButton.h"

#include "engine/action/Actions.h"
#include "engine/scene/MenuItemImage.h"
#include "game/ui/DialogStyle.h"

namespace {
constexpr int kBadgeActionTag = 552001;
}

zen::Ref<LoginStatusButton> LoginStatusButton::create()
{
    return zen::makeRef<LoginStatusButton>();
}

LoginStatusButton::LoginStatusButton()
{
    setAnchorPoint({0.5f, 0.5f});
    zen::Ref<zen::Sprite> background = DialogStyle::picture("iconFBstatusBG.png");
    if (background) {
        setContentSize(background->getContentSize());
        badge_ = background;
        DialogStyle::addIcon(background.get(), "iconCheckmark.png");
    } else {
        badge_ = zen::Node::create();
    }
    const zen::Size size = getContentSize();
    badge_->setPosition(size.width / 2, size.height / 2);
    addChild(badge_);

    // The retry button stands where the badge does, so that the node's place is the one of either.
    menu_ = zen::Menu::create();
    menu_->setPosition(size.width / 2, size.height / 2);
    addChild(menu_, 1);
    retry_ = zen::MenuItemImage::create(DialogStyle::kSquareButtonUp, DialogStyle::kSquareButtonDown,
                                        [this](zen::MenuItem*) { tapRetry(); });
    if (retry_) {
        DialogStyle::addIcon(retry_.get(), "iconFBWifiRetry.png");
        menu_->addItem(retry_);
    }
    setStatus(Nothing);
}

void LoginStatusButton::setStatus(LoginStatusButtonStatus status)
{
    status_ = status;
    // A sequence from an earlier Connected would otherwise run on into the new one: with Connected
    // set again after 2 s, the old one would shrink and hide the badge 1 s later instead of 3 s.
    badge_->stopActionByTag(kBadgeActionTag);
    badge_->setVisible(false);
    if (retry_) {
        retry_->setVisible(false);
    }
    if (status == Retry) {
        if (retry_) {
            retry_->setVisible(true);
        }
    } else if (status == Connected) {
        // An earlier sequence may have left the badge at kShrinkScale.
        badge_->setScale(1);
        badge_->setVisible(true);
        zen::Ref<zen::Action> fade = zen::Sequence::create({
            zen::DelayTime::create(kBadgeSeconds),
            zen::ScaleTo::create(kShrinkSeconds, kShrinkScale),
            zen::CallFunc::create([this] { hideButton(); }),
        });
        fade->setTag(kBadgeActionTag);
        badge_->runAction(fade);
    }
}

void LoginStatusButton::hideButton()
{
    // status_ is left alone, so getStatus still returns Connected after the badge has gone.
    badge_->setVisible(false);
}

void LoginStatusButton::tapRetry()
{
    if (delegate_) {
        delegate_->tapFacebookLogin();
    }
}

void LoginStatusButton::appendScriptTargets(std::vector<ScriptTarget>& targets) const
{
    if (retry_ && retry_->isVisibleWithAncestors()) {
        targets.push_back({"LoginStatusButton/retry", menu_->convertToWorldSpace(retry_->getPosition()), {}});
    }
}
