/*
 * Shows one instruction panel, with a picture, a line of text and a face, chosen from a fixed
 * table by level and sequence. layoutFor fills the node from the table, show scales it in, and a
 * touch that starts on it ends in hide. hide shrinks the panel, asks the delegate for the next one
 * and then removes the node. The voice is switched on and off through the delegate along the way,
 * except when the node leaves the scene without hide, where onExit switches it off directly.
 */
#include "game/play/Tutorial.h"

#include <algorithm>
#include <cmath>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/play/EffectSounds.h"
#include "game/play/TutorialStyle.h"
#include "game/play/TutorialVoice.h"

namespace {

// One row of the table; level and sequence together are its key.
struct Panel {
    int level;
    int sequence;
    const char* overlay;
    const char* text;
    Tutorial::FishIcon face;
};

// Sequences count up from 0 within a level. Each pair should appear once, because panelFor stops
// at the first match and a second row would never be reached.
const Panel kPanels[] = {
    {1, 0, "tutorial1A.png", "Touch where you want to go", Tutorial::Normal},
    {1, 1, "tutorial1B.png", "Free all Candies to win", Tutorial::Normal},
    {2, 0, "tutorial2A.png", "Match same Piñatas to pop!", Tutorial::Angry},
    {2, 1, "tutorial2B.png", "Use less shots: get more stars", Tutorial::Normal},
    {3, 0, "tutorial3.png", "Need two or more to pop!", Tutorial::Angry},
    {4, 0, "tutorial4.png", "Swap for a better color!", Tutorial::Normal},
    {5, 0, "tutorial5.png", "Pop above to drop below!", Tutorial::Angry},
    {6, 0, "tutorial6.png", "Bounce to reach more", Tutorial::Normal},
    {7, 0, "tutorial7.png", "Hold down to see above", Tutorial::Normal},
    {12, 0, "tutorial12.png", "Tap to swap in", Tutorial::Normal},
    {13, 0, "tutorial13.png", "No Pop Piñata won't pop", Tutorial::Angry},
    {15, 0, "tutorial15.png", "Conie slashes through!", Tutorial::Angry},
    {18, 0, "tutorial18.png", "Karl Boom explodes!", Tutorial::Angry},
    {25, 0, "tutorial25.png", "Candied Piñatas give extra ammo!", Tutorial::Normal},
    {31, 0, "tutorial31.png", "Double Piñata zaps the row!", Tutorial::Angry},
};

constexpr const char* kFaceSheet = "icons.plist";

// Returns null for a pair without a row, such as level 8. Otherwise the pointer goes into the
// static table, so it stays valid and isn't the caller's to free.
const Panel* panelFor(int level, int sequence)
{
    for (const Panel& panel : kPanels) {
        if (panel.level == level && panel.sequence == sequence) {
            return &panel;
        }
    }
    return nullptr;
}

// The start-up loads every sheet; a frame still missing is looked for in its own sheet before giving up.
zen::SpriteFrame* frameFromSheet(const std::string& name, const std::string& sheet)
{
    zen::SpriteFrameCache& cache = zen::SpriteFrameCache::shared();
    if (!cache.hasSpriteFrame(name)) {
        cache.addSpriteFramesWithFile(sheet);
    }
    // Asked again because the sheet may not hold the name either; callers get null then and hide
    // the sprite.
    return cache.hasSpriteFrame(name) ? cache.getSpriteFrameByName(name) : nullptr;
}

} // namespace

zen::Ref<Tutorial> Tutorial::create()
{
    return zen::makeRef<Tutorial>();
}

Tutorial::Tutorial()
{
    background_ = zen::Sprite::create(kBackgroundFile);
    if (background_) {
        setContentSize(background_->getContentSize());
        addChild(background_);
    }
    const zen::Size size = getContentSize();
    picture_ = zen::Sprite::create();
    picture_->setPosition(kPictureX * size.width, kPictureY * size.height);
    addChild(picture_);
    text_ = zen::SystemLabel::create("", TutorialStyle::kFontName, kTextSizePerWidth * size.width);
    text_->setColor(TutorialStyle::kTextColor);
    text_->setPosition(kTextX * size.width, kTextY * size.height);
    addChild(text_);

    face_ = zen::Sprite::create();
    zen::Size faceSize;
    // The normal face's size places the sprite once for all faces, so changing the face later
    // doesn't move it.
    if (zen::SpriteFrame* normal = frameFromSheet(getFishSpriteName(Normal), kFaceSheet)) {
        faceSize = normal->getOriginalSize();
    }
    // Measured from the panel's lower left corner, while the picture and the text are placed from
    // its centre.
    face_->setPosition(-0.5f * size.width + kFaceX * faceSize.width, -0.5f * size.height + kFaceY * faceSize.height);
    addChild(face_);

    listener_ = zen::TouchListener::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](const zen::Touch& touch, zen::TouchEvent&) {
        // Only a visible panel claims a touch, and only one that begins inside it. Where the
        // finger lifts isn't checked, so dragging off the panel still closes it.
        return isVisibleWithAncestors() && contains(touch.location);
    };
    listener_->onTouchEnded = [this](const zen::Touch&, zen::TouchEvent&) { hide(); };
    zen::Director::shared().getEventDispatcher().addTouchListener(listener_, this);
}

bool Tutorial::contains(zen::Vec2 worldPoint) const
{
    const zen::Vec2 local = convertToNodeSpace(worldPoint);
    const zen::Size size = getContentSize();
    // The panel's origin is its centre, and the edges count as inside: on a panel 400 wide, x =
    // 200 hits and 201 misses.
    return std::abs(local.x) <= size.width / 2 && std::abs(local.y) <= size.height / 2;
}

// The widest the text may be while staying centred on its place and clear of the frame and a
// visible face. With right at 180, the face ending at -100 and the text centred at 30, the sides
// leave 150 and 130, so the room is 260.
float Tutorial::textRoom() const
{
    const float width = getContentSize().width;
    const float right = width / 2 - TutorialStyle::kFrameShare * width;
    float left = -right;
    if (face_->isVisible()) {
        left = std::max(left, face_->getPositionX() + face_->getContentSize().width / 2);
    }
    const float centre = text_->getPositionX();
    return 2 * std::min(right - centre, centre - left);
}

void Tutorial::layoutFor(int level, int sequence)
{
    const Panel* panel = panelFor(level, sequence);
    // Only warned about: the lookups below then return empty values, which leaves the text blank
    // and hides face and picture.
    if (!panel) {
        zen::log::warning("Tutorial: no panel for level %d, sequence %d", level, sequence);
    }
    const FishIcon icon = getFishIcon(level, sequence);
    zen::SpriteFrame* face = icon == NoFish ? nullptr : frameFromSheet(getFishSpriteName(icon), kFaceSheet);
    if (face) {
        face_->setSpriteFrame(face);
    }
    // Must be settled before textRoom is called below, which leaves space for the face only while
    // it is visible.
    face_->setVisible(face != nullptr);

    text_->setString(getString(level, sequence));
    TutorialStyle::fitLabelWidth(*text_, textRoom());

    const std::string overlay = getOverlay(level, sequence);
    // A panel without an overlay skips the lookup, so no sheet is loaded for an empty name.
    zen::SpriteFrame* picture = overlay.empty() ? nullptr : frameFromSheet(overlay, getPictureSheet(level));
    if (picture) {
        picture_->setSpriteFrame(picture);
    }
    picture_->setVisible(picture != nullptr);
}

void Tutorial::show()
{
    // Asks only when the voice is off, so a voice already on from before isn't toggled again.
    if (!TutorialVoice::isOn() && delegate_) {
        delegate_->toggleTutorialAudio(true);
    }
    // A second show starts over instead of leaving two actions changing the scale at once.
    stopActionByTag(kShowActionTag);
    setScale(kShowStartScale);
    zen::Ref<zen::Action> appear = zen::Sequence::create({
        zen::EaseOut::create(zen::ScaleTo::create(kShowGrowSeconds, kShowOvershootScale), kEaseRate),
        zen::CallFunc::create([] { EffectSounds::play(EffectSoundFiles::kOpenDialog); }),
        zen::EaseInOut::create(zen::ScaleTo::create(kShowSettleSeconds, 1), kEaseRate),
    });
    appear->setTag(kShowActionTag);
    runAction(appear);
}

void Tutorial::hide()
{
    // A further tap while the panel shrinks would otherwise ask the delegate for the next panel
    // twice.
    if (hiding_) {
        return;
    }
    hiding_ = true;
    if (delegate_) {
        delegate_->toggleTutorialAudio(false);
    }
    // A tap can come while the panel is still growing; the growth must stop or it would work
    // against the shrinking.
    stopActionByTag(kShowActionTag);
    zen::Ref<zen::Action> disappear = zen::Sequence::create({
        zen::ScaleTo::create(kHideSeconds, kHideScale),
        zen::CallFunc::create([this] {
            // Checked when the shrinking ends, not when hide is called, since the delegate may
            // have been changed in between. RemoveSelf comes last because this callback still uses
            // the node.
            if (delegate_) {
                delegate_->showNextTutorialInSequence();
            }
        }),
        zen::RemoveSelf::create(),
    });
    disappear->setTag(kHideActionTag);
    runAction(disappear);
}

void Tutorial::onExit()
{
    // Covers a panel taken out of the scene without hide, for example when the scene closes. After
    // hide it is skipped, as the voice was handled there.
    if (!hiding_ && TutorialVoice::isOn()) {
        TutorialVoice::toggle(false);
    }
    zen::Node::onExit();
}

std::string Tutorial::getOverlay(int level, int sequence)
{
    const Panel* panel = panelFor(level, sequence);
    // An empty string means no picture, which layoutFor relies on.
    return panel ? panel->overlay : "";
}

std::string Tutorial::getString(int level, int sequence)
{
    const Panel* panel = panelFor(level, sequence);
    return panel ? panel->text : "";
}

Tutorial::FishIcon Tutorial::getFishIcon(int level, int sequence)
{
    const Panel* panel = panelFor(level, sequence);
    return panel ? panel->face : NoFish;
}

std::string Tutorial::getFishSpriteName(FishIcon icon)
{
    switch (icon) {
    case Normal: return "iconInstructor.png";
    case Angry: return "iconInstructorAngry.png";
    case NoFish: break;
    }
    // NoFish has no picture; layoutFor tests for it first and never asks for this empty name.
    return "";
}

std::string Tutorial::getPictureSheet(int level)
{
    // The boundary level itself already belongs to the second sheet.
    return level < kFirstLevelOfSecondSheet ? "tutorialPanels-1.plist" : "tutorialPanels-2.plist";
}
