/*
 * Draws a level's button from its lock and star state and turns touches into calls on the
 * delegate. setButtonLocked() works out that state and passes it on to the face, the stars and the
 * breathing. A touch runs through touchBegan(), touchMoved() and touchEnded(); an open button then
 * plays its press before tap(), while a locked one taps at once. The face, label, stars and marker
 * are laid out once, from the size of the open face.
 */
#include "game/scene/LevelSelectButton.h"

#include <algorithm>
#include <cmath>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "game/base/Helpers.h"
#include "game/meta/HighScores.h"
#include "game/model/Level.h"
#include "game/play/AnimationHelper.h"

namespace {

constexpr float kLabelSize = 0.32f;                                                       // of the face's width
constexpr float kLabelHeight = 0.525f;                                                    // of the face's height
// Both x and y are multiplied by the width: on a face 100 wide the first star sits 32 left of the
// centre and 25 below it.
constexpr zen::Vec2 kStarOffsets[] = {{-0.32f, -0.25f}, {0.0f, -0.34f}, {0.32f, -0.27f}}; // face widths
constexpr zen::Color3B kLockedLabelColor{238, 238, 238};
constexpr zen::Color3B kOpenLabelColor{255, 255, 255};
constexpr int kMaxStars = 3;
constexpr int kMarkerZ = 3;

// Gives an empty sprite instead of null, so the callers can use the result unchecked.
zen::Ref<zen::Sprite> spriteOfFrame(const char* frame)
{
    zen::Ref<zen::Sprite> sprite = zen::Sprite::createWithSpriteFrameName(frame);
    return sprite ? sprite : zen::Sprite::create(); // the cache has logged the missing frame
}

} // namespace

zen::Ref<LevelSelectButton> LevelSelectButton::create(ILevelSelectButton* delegate)
{
    return zen::makeRef<LevelSelectButton>(delegate);
}

LevelSelectButton::LevelSelectButton(ILevelSelectButton* delegate) : delegate_(delegate)
{
    face_ = spriteOfFrame(kOpenFrame);
    const zen::Size size = face_->getContentSize();
    setContentSize(size);
    setAnchorPoint({0.5f, 0.5f});
    face_->setPosition(size.width / 2, size.height / 2);
    addChild(face_);

    label_ = zen::SystemLabel::create(Helpers::itos(levelNumber_), kFontName, kLabelSize * size.width);
    label_->setPosition(size.width / 2, kLabelHeight * size.height);
    addChild(label_, 1);

    for (std::size_t i = 0; i < starSprites_.size(); ++i) {
        starSprites_[i] = spriteOfFrame(kStarFrame);
        starSprites_[i]->setPosition(size.width / 2 + kStarOffsets[i].x * size.width,
                                     size.height / 2 + kStarOffsets[i].y * size.width);
        starSprites_[i]->setVisible(false);
        addChild(starSprites_[i], 2);
    }

    marker_ = spriteOfFrame(kMarkerFrame);
    marker_->setAnchorPoint({0.5f, 0});
    // An empty sprite has width 0 and would divide by zero. With a face 100 wide and a marker
    // picture 120 wide the scale is 60 / 120 = 0.5.
    if (marker_->getContentSize().width > 0) {
        marker_->setScale(kMarkerWidth * size.width / marker_->getContentSize().width);
    }
    marker_->setPosition(size.width / 2, size.height);
    marker_->setVisible(false);
    addChild(marker_, kMarkerZ);

    listener_ = zen::TouchListener::create();
    listener_->onTouchBegan = [this](const zen::Touch& touch, zen::TouchEvent&) { return touchBegan(touch); };
    listener_->onTouchMoved = [this](const zen::Touch& touch, zen::TouchEvent&) { touchMoved(touch); };
    listener_->onTouchEnded = [this](const zen::Touch& touch, zen::TouchEvent& event) { touchEnded(touch, event); };
    zen::Director::shared().getEventDispatcher().addTouchListener(listener_, this);
}

// Changes only the number shown; lock, stars and breathing stay as they were until
// setButtonLocked() is called.
void LevelSelectButton::setLevelNumber(int level)
{
    levelNumber_ = level;
    label_->setString(Helpers::itos(level));
}

void LevelSelectButton::setButtonLocked(int highestUnlocked)
{
    // If the game ends at 184 and the highest unlocked level says 200, level 184 is the one that
    // breathes and 185 stays locked.
    const int frontier = std::min(highestUnlocked, Level::kLastLevel);
    locked_ = frontier < levelNumber_;
    stars_ = 0;
    if (locked_) {
        label_->setColor(kLockedLabelColor);
    } else {
        stars_ =
            std::clamp(HighScores::getStarCount(levelNumber_, Level::highScoreForLevel(levelNumber_)), 0, kMaxStars);
        label_->setColor(kOpenLabelColor);
    }
    // Reads locked_ and stars_, so both must be settled by now.
    setUpButtonTexture();
    for (int i = 0; i < kMaxStars; ++i) {
        starSprites_[static_cast<std::size_t>(i)]->setVisible(i < stars_);
    }
    breathe(!locked_ && levelNumber_ == frontier);
}

bool LevelSelectButton::isBreathing() const
{
    return face_->getActionByTag(kBreatheTag) != nullptr;
}

void LevelSelectButton::breathe(bool on)
{
    // A refresh that changes nothing leaves the running breath alone instead of starting it over
    // with a jump.
    if (on == isBreathing()) {
        return;
    }
    // An action stopped halfway leaves the face enlarged, hence the scale set back to 1.
    face_->stopAllActions();
    face_->setScale(1);
    marker_->stopAllActions();
    marker_->setVisible(on);
    if (!on) {
        return;
    }
    zen::Ref<zen::Action> loop = AnimationHelper::breathing(kBreatheScale);
    loop->setTag(kBreatheTag);
    face_->runAction(loop);
    const zen::Size size = getContentSize();
    // The hop moves relative to where the marker stands, so one cut off in mid-air would otherwise
    // raise its base each time.
    marker_->setPosition(size.width / 2, size.height);
    const zen::Vec2 bob(0, kMarkerBob * size.height);
    zen::Ref<zen::Action> hop = AnimationHelper::thereAndBack(zen::MoveBy::create(kMarkerBobSeconds, bob),
                                                              zen::MoveBy::create(kMarkerBobSeconds, -bob));
    hop->setTag(kBobTag);
    marker_->runAction(hop);
}

void LevelSelectButton::setUpButtonTexture()
{
    showFrame(locked_ ? kLockedFrame : stars_ > 0 ? kStarredFrame : kOpenFrame);
}

void LevelSelectButton::showFrame(const char* frame)
{
    face_->setSpriteFrame(frame); // an unknown frame keeps the face shown, with a log line
}

void LevelSelectButton::tap()
{
    if (delegate_) {
        delegate_->tapLevelButton(levelNumber_);
    }
}

bool LevelSelectButton::isUnder(zen::Vec2 worldPoint) const
{
    const zen::Node* parent = getParent();
    // The bounding box is in the parent's space, so the point is converted to that and not to the
    // button's own.
    const zen::Vec2 point = parent ? parent->convertToNodeSpace(worldPoint) : worldPoint;
    return getBoundingBox().containsPoint(point);
}

bool LevelSelectButton::touchBegan(const zen::Touch& touch)
{
    tapValid_ = true;
    return isUnder(touch.location);
}

// Judged from where the touch began: a slow drag never looks like a tap between two of its move events.
void LevelSelectButton::touchMoved(const zen::Touch& touch)
{
    // On an 800 high screen the finger may stray 40 points up or down. Once it goes further the
    // tap is lost, even if the finger comes back.
    const float slop = kTapSlop * zen::Director::shared().getVisibleSize().height;
    if (std::fabs(touch.location.y - touch.startLocation.y) > slop) {
        tapValid_ = false;
    }
}

void LevelSelectButton::touchEnded(const zen::Touch& touch, const zen::TouchEvent& event)
{
    // The phase is checked as well, so a touch that stops in another way than by lifting the
    // finger does nothing.
    const bool tapped = tapValid_ && event.getPhase() == zen::TouchPhase::Ended && isUnder(touch.location);
    tapValid_ = true;
    if (!tapped) {
        return;
    }
    if (locked_) {
        tap();
        return;
    }
    press();
}

// The delegate hears of the press at once and of the tap 0.15 s later: 0.075 s with the pressed
// face, then 0.075 s with the normal one.
void LevelSelectButton::press()
{
    if (delegate_) {
        delegate_->pressLevelButton(levelNumber_);
    }
    showFrame(stars_ > 0 ? kStarredPressedFrame : kOpenPressedFrame);
    // A second press inside that time replaces the first sequence, so the two give one tap. The
    // sequence runs on the button and not on its face, where breathe() would stop it.
    stopActionByTag(kPressTag);
    zen::Ref<zen::Action> sequence = zen::Sequence::create({
        zen::DelayTime::create(kPressSeconds),
        zen::CallFunc::create([this] { setUpButtonTexture(); }),
        zen::DelayTime::create(kPressSeconds),
        zen::CallFunc::create([this] { tap(); }),
    });
    sequence->setTag(kPressTag);
    runAction(sequence);
}
