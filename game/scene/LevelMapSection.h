// One painted band of the level map with its stretch of the path: up to 15 level buttons, the band's picture,
// which is decoded off the main thread only while the band is near the screen and dropped from the texture cache
// when it is far, and the pictures of the friends who have reached its levels, in photo frames beside the buttons,
// shown only while the band is near too. Main thread only.
//
// The band is centred on its position; its content is one band (W x H_s), buttons placed from its bottom-left.
#pragma once

#include <map>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "game/scene/FriendPhotoFrame.h"
#include "game/scene/ILevelMapSection.h"
#include "game/scene/ILevelSelectButton.h"
#include "game/scene/LevelSelectButton.h"

class LevelMapSection : public zen::Node, public ILevelSelectButton {
public:
    static constexpr int kPictureTag = 8008;
    // The picture whose width the bands are scaled to and whose height then gives every band's.
    static constexpr const char* kMeasuredPicture = "backgroundMap01.jpg";
    // Friends on one level fan out beside its button; more than this many would hide the path.
    static constexpr int kMostFriendsPerButton = 3;
    static constexpr int kFriendsZ = 2;
    // The map ends at the game's last level: the band past it shows this instead of buttons that never open.
    static constexpr int kClosingPictureTag = 8009;
    static constexpr const char* kClosingPictureFrame = "divize-goal-purple-idle.png";
    static constexpr const char* kClosingText = "More levels soon!";

    // A friend's user id and highest level.
    using FriendLevels = std::map<std::string, int>;

    static zen::Ref<LevelMapSection> create(ILevelMapSection* delegate, const std::string& backgroundName,
                                            int firstLevel, bool firstBand);
    LevelMapSection(ILevelMapSection* delegate, bool firstBand);

    void pressLevelButton(int level) override;
    void tapLevelButton(int level) override;
    // A band that leaves the scene for good takes its picture out of the texture cache.
    void cleanup() override;

    void setStartLevelNumber(int firstLevel) { startLevelNumber_ = firstLevel - 1; }
    int getFirstLevel() const { return startLevelNumber_ + 1; }
    void setBackgroundName(const std::string& name) { backgroundName_ = name; }
    const std::string& getBackgroundName() const { return backgroundName_; }

    // Makes the band's buttons, open or locked by the highest unlocked level, along the path, up to the game's
    // last level; a band wholly past it shows the closing picture.
    void layoutSection();
    zen::Node* getClosingPicture() const { return getChildByTag(kClosingPictureTag); }
    // Shows the current locks, stars and next level on every button, and these friends (those of its levels
    // with a picture, never the player) in place of the ones shown before.
    void updateSection(const FriendLevels& friends);
    bool hasFriends() const { return !friends_.empty(); }
    // The frames on show, by user id: none while the band is far from the screen.
    const std::map<std::string, zen::Ref<FriendPhotoFrame>>& getFriendPictures() const { return friendPictures_; }

    // Both may be called every frame: a load in flight is never started again, and a band that is not loaded
    // has nothing to unload. A picture that arrives after its band was unloaded goes straight out of the cache.
    void loadBackground();
    void unloadBackground();
    void backgroundLoaded(zen::Texture* texture);
    bool isBackgroundLoaded() const { return state_ == Picture::Shown; }
    bool isBackgroundLoading() const { return state_ == Picture::Loading; }

    const std::map<int, zen::Ref<LevelSelectButton>>& getButtons() const { return buttons_; }
    LevelSelectButton* buttonForLevel(int level) const;

    // W x H_s: the measured picture scaled to the visible width, measured once per process on first use.
    static zen::Size sectionSize();
    static int getButtonsPerSection();
    // Measure again on next use (tests that change the screen).
    static void forgetSectionSize();

private:
    enum class Picture { None, Loading, Shown, Failed };

    void showFriends();
    void addClosingPicture();
    void removeFriendPictures();
    // Where the n-th friend (from 0) on a button goes: beside it, on the side facing the middle of the map.
    void placeFriend(FriendPhotoFrame& frame, const LevelSelectButton& button, int n) const;

    ILevelMapSection* delegate_;
    bool firstBand_;
    int startLevelNumber_ = 0;
    std::string backgroundName_;
    Picture state_ = Picture::None;
    bool wanted_ = false;
    std::map<int, zen::Ref<LevelSelectButton>> buttons_;
    FriendLevels friends_;
    std::map<std::string, zen::Ref<FriendPhotoFrame>> friendPictures_;
    bool friendsShown_ = false;
};
