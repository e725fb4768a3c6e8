// The level map: 14 painted bands stacked bottom (level 1) to top, a winding path of 184 level buttons over them
// (the top band, past the last level, shows a closing picture instead), dragged and flung with a spring at both ends.
// Tapping an open level fades the map out, moves it aside and asks the game scene to play that level; show() brings it
// back with the stars and locks of the level just played. Band pictures are decoded off the main thread while their
// band is within 1.2 band heights of the screen and leave the texture cache when farther. Main thread only.
//
// The map stands at x = 0 while up and at minus its width while a level is shown; its y is the scroll position
// (0 shows level 1 at the bottom, the visible height minus the content height shows the top).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/ColorLayer.h"
#include "game/base/ScriptTarget.h"
#include "game/scene/ILevelMapSection.h"
#include "game/scene/ILevelSelectNode.h"
#include "game/scene/LevelMapSection.h"
#include "game/scene/LevelSelectButton.h"
#include "game/ui/ScrollingNode.h"

class LevelSelectNode : public ScrollingNode, public ILevelMapSection, public IScriptTargetSource {
public:
    static constexpr const char* kMapMusic = "Music/DivizeMap.mp3";
    static constexpr float kRefreshSeconds = 2.0f;
    static constexpr float kBandRefreshSeconds = 0.1f;
    static constexpr int kRefreshReach = 11;     // levels past the next level to play
    static constexpr float kPictureReach = 1.2f; // band heights from the screen
    static constexpr float kFadeSeconds = 0.1f;
    static constexpr int kFadeTag = 4311;
    static constexpr int kRefreshTag = 4312;
    // The part of the screen, from the bottom, where a level counts as in view: the bars cover the rest.
    static constexpr float kInViewBottom = 0.2f;
    static constexpr float kInViewTop = 0.8f;

    // The delegate must outlive the map.
    static zen::Ref<LevelSelectNode> create(ILevelSelectNode* delegate);
    explicit LevelSelectNode(ILevelSelectNode* delegate);
    ~LevelSelectNode() override;

    // Back after a level: music, scrolling, the stars and locks of the bands on screen at once, then a fade in.
    // When the next level to play is not well inside the screen (a chain of NEXT walked it away), the map
    // scrolls to it and keeps that place.
    void show();
    // Away before a level: the music stops, the map fades out, moves aside and asks for the chosen level.
    void hide();
    // The first run: straight into level 1, without a fade.
    void playLevelOne() { playLevelAtOnce(1); }
    // Straight into a level, without a fade: the first run, and a level asked for at start.
    void playLevelAtOnce(int level);
    // Not hidden for a level.
    bool isUp() const { return !hidden_; }
    void startMapMusic();

    // Anyone may ask for a refresh (a win, a cloud update, a coupon); the map does it within 2 s while up.
    static void setNeedsUpdate() { needsUpdate = true; }
    static bool getNeedsUpdate() { return needsUpdate; }
    // Back to a fresh launch: no refresh asked for, no friends, band size measured again.
    static void reset();

    // The friends' highest levels (FriendsMapProgress, which the cloud sync and the session write; the map
    // refreshes on its change notification). These give it new lists or none, and ask for a refresh even while
    // no map is up, for the next one. The player's own entry is kept there but never shown.
    static void updateFriendsMapProgress(const std::vector<std::string>& levels,
                                         const std::vector<std::string>& userIds);
    // No friends on the map any more: the bands that showed some refresh.
    static void clearFriendsMapProgress();

    // Refreshes the bands up to 11 levels past the next level to play and those with friends to show or to take
    // away, 0.1 s apart.
    void updateMap();
    void updateSection(int startLevel);
    void autoUpdateMap(float dt);

    void levelChosen(int level) override;
    void levelSelected(int level) override;
    // Loads the pictures of the bands near the screen, drops the far ones and skips drawing bands off screen.
    void nodeScrolled() override;

    // Where the player left the map (stored when a level is tapped), else the next level to play, in the middle
    // of the screen. Any position is held to the map's ends.
    void restoreScrollPosition();
    void scrollToLevel(int level);
    bool isLevelInView(int level) const;
    float getMapY() const { return getPositionY(); }

    // "level-N" for every button on screen while the map takes taps, with "locked" and "stars".
    void appendScriptTargets(std::vector<ScriptTarget>& targets) const override;

    const std::map<int, zen::Ref<LevelMapSection>>& getSections() const { return sections_; }
    LevelMapSection* sectionForLevel(int level) const;
    LevelSelectButton* buttonForLevel(int level) const;
    int getChosenLevel() const { return chosenLevel_; }
    zen::ColorLayer* getOverlay() const { return overlay_.get(); }

protected:
    bool claimsTouch(const zen::Touch& touch) const override;

private:
    void hideLayer();
    void showLayer();
    void scrollTo(float y);
    // The level's button centre in the map's space.
    float levelY(int level) const;
    void refreshSectionsOnScreen();
    static LevelMapSection::FriendLevels friendsOfSection(int firstLevel);
    bool isOnScreen(const LevelMapSection& section) const;
    bool takesTaps() const { return !hidden_ && !leaving_ && pressedLevel_ == 0; }

    static bool needsUpdate;

    ILevelSelectNode* delegate_;
    std::map<int, zen::Ref<LevelMapSection>> sections_;
    zen::Size sectionSize_;
    int chosenLevel_ = 0;
    bool hidden_ = false;
    // From the tap that chose a level until the map is back: no second level can start.
    bool leaving_ = false;
    // An open level whose button is showing its press: it is chosen, and no other tap counts, a locked one's
    // included, until its tap arrives.
    int pressedLevel_ = 0;
    zen::Ref<zen::ColorLayer> overlay_;
};
