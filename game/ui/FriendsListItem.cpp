/*
 * Lays out one row by fractions of the size it is given and keeps the row's tick. Frame, photo and
 * check box are each left out when their art is missing, and the rest of the row is still built.
 * Every change of the tick passes through setChecked, which keeps the flag, the visible mark and
 * the row's permission to be ticked in agreement.
 */
#include "game/ui/FriendsListItem.h"

#include "engine/scene/MenuItemSprite.h"
#include "game/social/FriendPictures.h"
#include "game/ui/DialogStyle.h"

namespace {
constexpr float kFrameShare = 0.8f;   // of the row's height
constexpr float kPictureShare = 0.8f; // of the frame's width
constexpr float kTextX = 0.22f;       // of the row's width
} // namespace

zen::Ref<FriendsListItem> FriendsListItem::create(const std::string& userId, const std::string& name, zen::Size size)
{
    return zen::makeRef<FriendsListItem>(userId, name, size);
}

FriendsListItem::FriendsListItem(const std::string& userId, const std::string& name, zen::Size size) : userId_(userId)
{
    using namespace DialogStyle;
    setContentSize(size);
    frame_ = picture(kPhotoFrame);
    if (frame_) {
        const float side = std::max(frame_->getContentSize().width, frame_->getContentSize().height);
        // Scaled by the longer side, so the frame fits whatever its shape: a 100 by 80 frame in a
        // row 60 high gets 0.48 and is drawn 48 by 38.4.
        frame_->setScale(kFrameShare * size.height / side);
        frame_->setPosition(0.1f * size.width, size.height / 2);
        addChild(frame_, 1);
        if (zen::Texture* texture = FriendPictures::textureForUserId(userId)) {
            zen::Ref<zen::Sprite> photo = zen::Sprite::createWithTexture(texture);
            const zen::Size frameSize = frame_->getContentSize();
            const float photoSide = std::max(photo->getContentSize().width, photo->getContentSize().height);
            if (photoSide > 0) {
                // The photo is a child of the frame, so it is measured in the frame's unscaled
                // units and shrinks along with it. The check above avoids dividing by zero for a
                // texture without a size.
                photo->setScale(kPictureShare * frameSize.width / photoSide);
            }
            photo->setPosition(frameSize.width / 2, frameSize.height / 2);
            frame_->addChild(photo, -1);
        }
    }
    name_ = bitmapLabel(name, kTealFont, 0.5f);
    // Anchored at the left edge, so that names of different lengths begin at the same x.
    name_->setAnchorPoint({0, 0.5f});
    name_->setPosition(kTextX * size.width, 0.68f * size.height);
    fitWidth(name_.get(), 0.5f * size.width);
    addChild(name_, 1);
    note_ = systemLabel("", 0.3f * size.height);
    note_->setAnchorPoint({0, 0.5f});
    note_->setPosition(kTextX * size.width, 0.3f * size.height);
    addChild(note_, 1);

    if (zen::Ref<zen::Sprite> box = picture(kCheckbox)) {
        checkButton_ = zen::MenuItemSprite::create(box, nullptr);
        const zen::Size boxSize = checkButton_->getContentSize();
        checkmark_ = picture(kCheckmark);
        if (checkmark_) {
            checkmark_->setPosition(boxSize.width / 2, boxSize.height / 2);
            checkButton_->addChild(checkmark_, 1);
        }
        // Small art is never enlarged. In a row 60 high a box 84 high gets 0.5, while one 30 high
        // stays at 1.
        checkButton_->setScale(std::min(1.0f, 0.7f * size.height / boxSize.height));
        // Lets the row work by itself; a list dialog registers a handler of its own for this
        // button, to hear of the change as well.
        checkButton_->setCallback([this](zen::MenuItem*) { toggle(); });
        menu_ = zen::Menu::create({checkButton_});
        menu_->setPosition(0.92f * size.width, size.height / 2);
        checkButton_->setPosition(0, 0);
        addChild(menu_, 2);
    }
    // Brings the mark into step with the unticked state, as it has been added without being
    // hidden.
    setChecked(false);
}

void FriendsListItem::setChecked(bool checked)
{
    // A request to tick a row that cannot be ticked leaves it unticked.
    checked_ = checked && checkable_;
    if (checkmark_) {
        checkmark_->setVisible(checked_);
    }
}

void FriendsListItem::setCheckable(bool checkable)
{
    checkable_ = checkable;
    if (checkButton_) {
        checkButton_->setVisible(checkable);
    }
    // Applies the tick again under the new permission: forbidding drops it, and allowing it later
    // does not bring it back.
    setChecked(checked_);
}

void FriendsListItem::setNote(const std::string& note)
{
    DialogStyle::setText(note_.get(), note);
    note_->setScale(1);
    DialogStyle::fitWidth(note_.get(), 0.62f * getContentSize().width);
}

std::string FriendsListItem::nameText() const
{
    return DialogStyle::textOf(name_.get());
}
