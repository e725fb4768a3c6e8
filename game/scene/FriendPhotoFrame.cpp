/*
 * Lays a friend's photo behind a frame sprite whose size becomes the node's own, the photo at z 0
 * and the frame in front at z 1.
 */
#include "game/scene/FriendPhotoFrame.h"

#include <algorithm>
#include <utility>

#include "game/ui/DialogArt.h"

zen::Ref<FriendPhotoFrame> FriendPhotoFrame::create(zen::Texture* picture, const std::string& userId, int level)
{
    return zen::makeRef<FriendPhotoFrame>(picture, userId, level);
}

FriendPhotoFrame::FriendPhotoFrame(zen::Texture* picture, std::string userId, int level) :
    userId_(std::move(userId)), level_(level)
{
    setAnchorPoint({0.5f, 0.5f});
    zen::Ref<zen::Sprite> frame = DialogArt::frameSprite(kFrame);
    const zen::Size size = frame->getContentSize();
    setContentSize(size);
    frame->setPosition(size.width / 2, size.height / 2);
    picture_ = zen::Sprite::createWithTexture(picture);
    // The longer side decides: a 200 by 100 photo in a frame 50 wide gets scale 0.2 and shows 40
    // by 20. A null or empty picture gives 0 here and keeps scale 1.
    const float side = picture ? std::max(picture->width(), picture->height()) : 0;
    picture_->setScale(side > 0 ? kPictureShare * size.width / side : 1);
    picture_->setPosition(frame->getPosition());
    addChild(picture_, 0);
    addChild(frame, 1);
}
