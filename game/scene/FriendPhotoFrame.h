// A friend's picture in the photo frame the map shows beside the button of the friend's level. The picture is
// scaled to 0.8 of the frame's width whatever its own size; the node is centred on its position and as large as
// the frame.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

class FriendPhotoFrame : public zen::Node {
public:
    static constexpr const char* kFrame = "iconFBPhotoFrame.png";
    static constexpr float kPictureShare = 0.8f;

    static zen::Ref<FriendPhotoFrame> create(zen::Texture* picture, const std::string& userId, int level);
    FriendPhotoFrame(zen::Texture* picture, std::string userId, int level);

    const std::string& getUserId() const { return userId_; }
    // The friend's highest level, beside whose button the frame stands.
    int getLevel() const { return level_; }
    zen::Texture* getPicture() const { return picture_->getTexture(); }

private:
    std::string userId_;
    int level_;
    zen::Ref<zen::Sprite> picture_;
};
