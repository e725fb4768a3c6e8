// The level controller's tutorials: the level's own, the two boost tutorials with their arrows, and the aim and
// swap teaching panels.
#include <algorithm>
#include <string>

#include "engine/action/Actions.h"
#include "game/meta/BoostInventory.h"
#include "game/meta/Economy.h"
#include "game/meta/PersistHelper.h"
#include "game/play/BoostTutorial.h"
#include "game/play/ContainerLayer.h"
#include "game/play/ScreenArea.h"
#include "game/play/Tutorial.h"
#include "game/play/TutorialArrows.h"
#include "game/play/TutorialVoice.h"
#include "game/play/Tutorials.h"

namespace {

// How far right of the reserve's centre the swap panel reaches, in its half widths.
constexpr float kSwapPanelReach = 0.12f;

} // namespace

// Puts up two separate children: the panel, and the arrows under a tag of their own so that
// tutorialWasHidden can remove them by it. arrowsAt is in this layer's space.
void ContainerLayer::showBoostTutorial(int tag, int arrowsTag, const std::string& text, zen::Vec2 arrowsAt)
{
    zen::Ref<BoostTutorial> tutorial = BoostTutorial::create();
    tutorial->setDelegate(this);
    tutorial->setTag(tag);
    tutorial->setLabel(text);
    // The text scales with the panel: a panel 300 wide gets a font size of 24.
    tutorial->setFontSize(0.08f * tutorial->getContentSize().width);
    tutorial->setPosition(getContentSize().width * 0.5f, visibleSize().height * 0.76f);
    addChild(tutorial, TutorialZ);
    tutorial->show();
    zen::Ref<TutorialArrows> arrows = TutorialArrows::create();
    arrows->setTag(arrowsTag);
    arrows->setPosition(arrowsAt);
    addChild(arrows, MiscBoostsZ);
}

// Shows at most one tutorial a call, tried in this order: the Aim Line boost, the Rainbow boost,
// then the level's own. A boost tutorial returns early, so the level's own has to wait for another
// call, such as the one from showNextTutorialInSequence.
void ContainerLayer::showTutorial(int level, bool aimTutorialSwitch, bool rainbowTutorialSwitch)
{
    if (aimTutorialSwitch && level == 8 && BoostInventory::getCount(BubbleGrid::AimLine) > 0 && !usingAimLinesBoost) {
        // The button's place is relative to the HUD, so the HUD's own position is added to bring
        // it into this layer's space.
        showBoostTutorial(kAimBoostTutorialTag, kAimBoostArrowsTag, "Tap to use\nAim Line Boost",
                          miscBoostsHUD->getPosition() + miscBoostsHUD->getPositionFor(BubbleGrid::AimLine));
        return;
    }
    // Offered to a player with no Rainbow boost left, from the boost's minimum level on. An empty
    // stored value means it has not been shown; the mark is written before the panel goes up, so
    // later calls find it and pass on.
    if (rainbowTutorialSwitch && BoostInventory::getCount(BubbleGrid::Rainbow) <= 0 &&
        PersistHelper::getData(kRainbowTutorialKey).empty() &&
        level >= Economy::minLevelForBoost(BubbleGrid::Rainbow)) {
        PersistHelper::persistData(kRainbowTutorialKey, kRainbowTutorialShown);
        showBoostTutorial(kRainbowTutorialTag, kRainbowArrowsTag, "Purchase Boosts\nif needed",
                          getBoostPosition(BubbleGrid::Rainbow));
        return;
    }
    if (Tutorials::haveTutorial(level)) {
        // The lookup can still come back null; the method then leaves before the removal below,
        // and a panel already on screen stays.
        zen::Ref<Tutorial> tutorial = Tutorials::getTutorial(level);
        if (!tutorial) {
            return;
        }
        // The previous step's panel goes before the new one takes the same tag, so the tag stands
        // for one panel at a time.
        removeChildByTag(kLevelTutorialTag);
        tutorial->setDelegate(this);
        tutorial->setTag(kLevelTutorialTag);
        tutorial->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.625f);
        addChild(tutorial, TutorialZ);
        tutorial->show();
    } else {
        Tutorials::reset();
    }
}

void ContainerLayer::stopTutorials()
{
    removeChildByTag(kLevelTutorialTag);
    Tutorials::reset();
}

// Both switches are off, so moving on within a level's own tutorial cannot bring up a boost
// tutorial.
void ContainerLayer::showNextTutorialInSequence()
{
    showTutorial(levelNumber, false, false);
}

// The call does not say which tutorial closed, so both arrow tags are cleared.
void ContainerLayer::tutorialWasHidden()
{
    removeChildByTag(kAimBoostArrowsTag);
    removeChildByTag(kRainbowArrowsTag);
}

void ContainerLayer::toggleTutorialAudio(bool on)
{
    TutorialVoice::toggle(on);
}

// The tag keeps repeated quick taps from stacking panels. The panel holds for 6 seconds, fades for
// 0.5 and removes itself, which frees the tag for the next showing.
void ContainerLayer::showAimTutorialPanel()
{
    if (getChildByTag(kAimPanelTag)) {
        return;
    }
    zen::Ref<zen::Sprite> panel = zen::Sprite::create(kAimPanelFile);
    if (!panel) {
        return;
    }
    panel->setPosition(getContentSize().width * 0.5f, visibleSize().height * 0.385f);
    addChild(panel, TutorialZ, kAimPanelTag);
    panel->runAction(
        zen::Sequence::create({zen::DelayTime::create(6), zen::FadeOut::create(0.5f), zen::RemoveSelf::create()}));
}

// Works like the aim panel but lasts 5 seconds in all, 4 of them before the fade. Its place is
// computed in this layer's space from the reserve and the Undo button, then held inside the
// screen.
void ContainerLayer::showSwapTutorialPanel()
{
    if (getChildByTag(kSwapPanelTag)) {
        return;
    }
    zen::Ref<zen::Sprite> panel = zen::Sprite::create(kSwapPanelFile);
    if (!panel) {
        return;
    }
    // Above the reserve it teaches about and the misc-boost buttons beside it (Undo's place included, shown or
    // not), reaching no further right than the reserve so the cannon stays in sight, and whole on the screen:
    // the reserve stands closer to the phone's edge than the panel is wide.
    const zen::Vec2 reservePlace = shotLayer->getPosition() + shotLayer->getReserveSpritePosition();
    const zen::Size half = panel->getContentSize() * 0.5f;
    const float reserveTop = reservePlace.y + shotLayer->getReserve()->getContentSize().height * 0.5f;
    float bottom = reserveTop;
    // The button's box is in the HUD's space, hence the added HUD height. The higher of the two
    // tops wins; with no Undo button the reserve's top alone decides.
    if (const zen::Node* undo = miscBoostsHUD->buttonFor(BubbleGrid::UndoLastMove)) {
        bottom = std::max(bottom, miscBoostsHUD->getPositionY() + undo->getBoundingBox().maxY());
    }
    // The panel's right edge lands 0.12 half widths right of the reserve's centre. With a half
    // width of 100 and the reserve at x 80, the centre is -8 and the edges are -108 and 92, so the
    // left part would be off a screen that starts at 0 without the step below.
    const zen::Vec2 beside(reservePlace.x + half.width * (kSwapPanelReach - 1), bottom + half.height);
    const zen::Rect screen = ScreenArea::inNode(*this);
    panel->setPosition(ScreenArea::keepSpanBetween(beside.x, half.width, screen.minX(), screen.maxX()),
                       ScreenArea::keepSpanBetween(beside.y, half.height, screen.minY(), screen.maxY()));
    addChild(panel, TutorialZ, kSwapPanelTag);
    panel->runAction(
        zen::Sequence::create({zen::DelayTime::create(4), zen::FadeOut::create(1), zen::RemoveSelf::create()}));
}
