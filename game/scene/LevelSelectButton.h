// One level's button on the map: its face (locked, open, open with stars, pressed), its number and up to three
// stars; the next level to play breathes deeply enough to be seen and a bobbing pinata stands on it. It does not
// swallow touches, so the map under it scrolls with the same finger; a touch counts as a tap only when the finger stays
// within 5 % of the screen height of where it began and lets go on the button. Main thread only.
#pragma once

#include <array>

#include "engine/base/Ref.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SystemLabel.h"
#include "game/scene/ILevelSelectButton.h"

class LevelSelectButton : public zen::Node {
public:
    static constexpr const char* kLockedFrame = "buttonLevel_locked.png";
    static constexpr const char* kOpenFrame = "buttonLevel_unlocked_up.png";
    static constexpr const char* kOpenPressedFrame = "buttonLevel_unlocked_down.png";
    static constexpr const char* kStarredFrame = "buttonLevel_up.png";
    static constexpr const char* kStarredPressedFrame = "buttonLevel_down.png";
    static constexpr const char* kStarFrame = "iconMapLevelStar.png";
    static constexpr const char* kFontName = "ArialRoundedMTBold";
    static constexpr float kTapSlop = 0.05f;       // of the visible height
    static constexpr float kPressSeconds = 0.075f; // the pressed face, then as long again before the tap
    static constexpr const char* kMarkerFrame = "divize-red-happy.png";
    static constexpr int kBreatheTag = 4301;
    static constexpr int kPressTag = 4302;
    static constexpr int kBobTag = 4303;
    // The next level's breath: up to 1.1 and back, as the dialogs breathe (their 0.97 is lost on a map button).
    static constexpr float kBreatheScale = 1.1f;
    // The marker: 0.6 of the face's width, standing on its top edge, bobbing a tenth of the face's height.
    static constexpr float kMarkerWidth = 0.6f;
    static constexpr float kMarkerBob = 0.1f;
    static constexpr float kMarkerBobSeconds = 0.4f;

    static zen::Ref<LevelSelectButton> create(ILevelSelectButton* delegate);
    explicit LevelSelectButton(ILevelSelectButton* delegate);

    void setLevelNumber(int level);
    int getLevelNumber() const { return levelNumber_; }
    // Locked past the highest unlocked level and past the last level of the game, whatever the highest says.
    void setButtonLocked(int highestUnlocked);
    bool isLocked() const { return locked_; }
    int getStarCount() const { return stars_; }
    bool isBreathing() const;
    // The pinata standing on the next level to play.
    bool isMarked() const { return marker_->isVisible(); }
    zen::Sprite* getMarker() const { return marker_.get(); }
    // The face of the button's state, not pressed.
    void setUpButtonTexture();
    void tap();

    zen::Sprite* getFace() const { return face_.get(); }
    zen::SystemLabel* getLabel() const { return label_.get(); }
    zen::Sprite* getStar(int index) const { return starSprites_.at(static_cast<std::size_t>(index)).get(); }

private:
    bool touchBegan(const zen::Touch& touch);
    void touchMoved(const zen::Touch& touch);
    void touchEnded(const zen::Touch& touch, const zen::TouchEvent& event);
    bool isUnder(zen::Vec2 worldPoint) const;
    void showFrame(const char* frame);
    void press();
    void breathe(bool on);

    ILevelSelectButton* delegate_;
    zen::Ref<zen::TouchListener> listener_;
    zen::Ref<zen::Sprite> face_;
    zen::Ref<zen::SystemLabel> label_;
    std::array<zen::Ref<zen::Sprite>, 3> starSprites_;
    zen::Ref<zen::Sprite> marker_;
    int levelNumber_ = 1;
    bool locked_ = false;
    bool tapValid_ = true;
    int stars_ = 0;
};
