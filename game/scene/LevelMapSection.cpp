#include "game/scene/LevelMapSection.h"

#include <algorithm>
#include <optional>

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "game/model/Level.h"
#include "game/scene/LevelMapLayout.h"
#include "game/social/FacebookSharingHelper.h"
#include "game/social/FriendPictures.h"
#include "game/ui/DialogArt.h"

namespace {

// The shape of the painted bands, for a game whose pictures are missing: the map still lays out.
constexpr float kFallbackAspect = 1.5f;

// A friend's frame beside a button, in shares of the button's size, and how the next friends on it fan out.
constexpr float kFrameHeightShare = 0.62f; // of the button's height
constexpr float kFrameRise = 0.3f;         // of the button's height
constexpr float kFrameGap = 0.32f;         // of the frame's width, between the button's edge and the first frame
constexpr float kFanStep = 0.45f;          // of the frame's width
constexpr float kFanDegrees = 9;

// The closing picture: a goal pinata 0.45 of the band's width wide at 0.6 of its height, the note under it.
constexpr float kClosingWidth = 0.45f;
constexpr float kClosingHeight = 0.6f;
constexpr float kClosingTextWidth = 0.8f;
constexpr float kClosingTextScale = 0.8f;
constexpr int kClosingZ = 1;

std::optional<zen::Size> measuredSize;

zen::Size measureSectionSize()
{
    const float width = zen::Director::shared().getVisibleSize().width;
    zen::TextureCache& cache = zen::TextureCache::shared();
    const bool wasCached = cache.textureForKey(LevelMapSection::kMeasuredPicture) != nullptr;
    zen::Texture* picture = cache.addImage(LevelMapSection::kMeasuredPicture);
    if (!picture || picture->width() <= 0) {
        zen::log::warning("map: %s did not load; bands are laid out %g times as tall as wide",
                          LevelMapSection::kMeasuredPicture, static_cast<double>(kFallbackAspect));
        return {width, width * kFallbackAspect};
    }
    const zen::Size size(width, width * picture->height() / picture->width());
    // Only the size was wanted here: the picture itself is loaded when its band comes near the screen.
    if (!wasCached) {
        cache.removeTexture(picture);
    }
    return size;
}

} // namespace

zen::Ref<LevelMapSection> LevelMapSection::create(ILevelMapSection* delegate, const std::string& backgroundName,
                                                  int firstLevel, bool firstBand)
{
    auto section = zen::makeRef<LevelMapSection>(delegate, firstBand);
    section->setBackgroundName(backgroundName);
    section->setStartLevelNumber(firstLevel);
    return section;
}

LevelMapSection::LevelMapSection(ILevelMapSection* delegate, bool firstBand) :
    delegate_(delegate), firstBand_(firstBand)
{
    setAnchorPoint({0.5f, 0.5f});
}

zen::Size LevelMapSection::sectionSize()
{
    if (!measuredSize) {
        measuredSize = measureSectionSize();
    }
    return *measuredSize;
}

int LevelMapSection::getButtonsPerSection()
{
    return LevelMapLayout::kButtonsPerSection;
}

void LevelMapSection::forgetSectionSize()
{
    measuredSize.reset();
}

void LevelMapSection::pressLevelButton(int level)
{
    if (delegate_) {
        delegate_->levelChosen(level);
    }
}

void LevelMapSection::tapLevelButton(int level)
{
    if (delegate_) {
        delegate_->levelSelected(level);
    }
}

void LevelMapSection::cleanup()
{
    zen::Node::cleanup();
    unloadBackground();
}

void LevelMapSection::layoutSection()
{
    const int highest = Level::highestUnlockedLevel();
    const zen::Size size = sectionSize();
    setContentSize(size);
    const int count = std::min(firstBand_ ? LevelMapLayout::kFirstBandButtons : LevelMapLayout::kButtonsPerSection,
                               Level::kLastLevel - getFirstLevel() + 1);
    if (count <= 0) {
        addClosingPicture();
    }
    for (int i = 0; i < count; ++i) {
        zen::Ref<LevelSelectButton> button = LevelSelectButton::create(this);
        button->setLevelNumber(getFirstLevel() + i);
        button->setButtonLocked(highest);
        button->setPosition(LevelMapLayout::buttonPosition(firstBand_, i, size));
        addChild(button, 1);
        buttons_[i] = button;
    }
}

void LevelMapSection::addClosingPicture()
{
    const zen::Size size = sectionSize();
    zen::Ref<zen::Node> closing = zen::Node::create();
    closing->setPosition(size.width / 2, kClosingHeight * size.height);
    zen::Ref<zen::Sprite> pinata = DialogArt::frameSprite(kClosingPictureFrame);
    float pinataHeight = 0;
    if (pinata->getContentSize().width > 0) {
        pinata->setScale(kClosingWidth * size.width / pinata->getContentSize().width);
        pinataHeight = pinata->getBoundingBox().size.height;
    }
    closing->addChild(pinata);
    zen::Ref<zen::BitmapLabel> note = DialogArt::fontLabel(kClosingText, DialogArt::kTealFont, kClosingTextScale);
    DialogArt::fitWidth(*note, kClosingTextWidth * size.width);
    note->setPositionY(-pinataHeight / 2 - note->getBoundingBox().size.height / 2);
    closing->addChild(note);
    addChild(closing, kClosingZ, kClosingPictureTag);
}

void LevelMapSection::updateSection(const FriendLevels& friends)
{
    const int highest = Level::highestUnlockedLevel();
    for (const auto& [index, button] : buttons_) {
        button->setButtonLocked(highest);
    }
    friends_ = friends;
    removeFriendPictures();
    if (wanted_) {
        showFriends();
    }
}

void LevelMapSection::showFriends()
{
    if (friendsShown_) {
        return;
    }
    friendsShown_ = true;
    // Checked here, not when the list came: the host may report the session after the friends' levels.
    const std::string& ownId = FacebookSharingHelper::currentUserId();
    std::map<int, int> onButton; // level -> friends placed beside it
    for (const auto& [userId, level] : friends_) {
        const LevelSelectButton* button = buttonForLevel(level);
        int& placed = onButton[level];
        if (!button || userId == ownId || placed >= kMostFriendsPerButton) {
            continue;
        }
        // A friend whose picture has not arrived yet shows with the refresh that follows its arrival.
        zen::Texture* picture = FriendPictures::textureForUserId(userId);
        if (!picture) {
            continue;
        }
        zen::Ref<FriendPhotoFrame> frame = FriendPhotoFrame::create(picture, userId, level);
        placeFriend(*frame, *button, placed);
        // The first friend lies on top, the others peek out from under it.
        addChild(frame, kFriendsZ + kMostFriendsPerButton - placed);
        friendPictures_[userId] = frame;
        ++placed;
    }
}

void LevelMapSection::placeFriend(FriendPhotoFrame& frame, const LevelSelectButton& button, int n) const
{
    const zen::Size buttonSize = button.getContentSize();
    const float frameHeight = frame.getContentSize().height;
    frame.setScale(frameHeight > 0 ? kFrameHeightShare * buttonSize.height / frameHeight : 1);
    const float frameWidth = frame.getBoundingBox().size.width;
    // Towards the middle of the map, so a frame never leaves the screen.
    const float side = button.getPositionX() > getContentSize().width / 2 ? -1.0f : 1.0f;
    const float dx = buttonSize.width / 2 + (kFrameGap + 0.5f + kFanStep * static_cast<float>(n)) * frameWidth;
    frame.setPosition(button.getPositionX() + side * dx, button.getPositionY() + kFrameRise * buttonSize.height);
    frame.setRotation(side * kFanDegrees * static_cast<float>(n));
}

void LevelMapSection::removeFriendPictures()
{
    for (const auto& [userId, frame] : friendPictures_) {
        frame->removeFromParent();
    }
    friendPictures_.clear();
    friendsShown_ = false;
}

LevelSelectButton* LevelMapSection::buttonForLevel(int level) const
{
    const auto found = buttons_.find(level - getFirstLevel());
    return found == buttons_.end() ? nullptr : found->second.get();
}

void LevelMapSection::loadBackground()
{
    wanted_ = true;
    showFriends();
    if (state_ != Picture::None) {
        return;
    }
    state_ = Picture::Loading;
    zen::Ref<LevelMapSection> self(this);
    zen::TextureCache::shared().addImageAsync(backgroundName_,
                                              [self](zen::Texture* texture) { self->backgroundLoaded(texture); });
}

void LevelMapSection::unloadBackground()
{
    wanted_ = false;
    // A far band holds none of the friends' textures.
    removeFriendPictures();
    if (state_ != Picture::Shown) {
        return;
    }
    if (auto* picture = getChildByTag<zen::Sprite>(kPictureTag)) {
        zen::TextureCache::shared().removeTexture(picture->getTexture());
        removeChild(picture);
    }
    state_ = Picture::None;
}

void LevelMapSection::backgroundLoaded(zen::Texture* texture)
{
    if (state_ != Picture::Loading) {
        return;
    }
    if (!texture) {
        // Not asked for again: a picture that failed once would fail on every scroll.
        zen::log::warning("map: band picture %s did not load; the band stays plain", backgroundName_.c_str());
        state_ = Picture::Failed;
        return;
    }
    if (!wanted_) {
        zen::TextureCache::shared().removeTexture(texture);
        state_ = Picture::None;
        return;
    }
    const zen::Size size = getContentSize();
    zen::Ref<zen::Sprite> picture = zen::Sprite::createWithTexture(texture);
    picture->setScale(size.width / texture->width());
    picture->setPosition(size.width / 2, size.height / 2);
    addChild(picture, 0, kPictureTag);
    state_ = Picture::Shown;
}
