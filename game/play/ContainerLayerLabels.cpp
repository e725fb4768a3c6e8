// The level controller's labels: points of pops and drops, the bonus, the low-shot warning and the shot count.
#include <algorithm>
#include <string>

#include "engine/action/Actions.h"
#include "engine/scene/BitmapLabel.h"
#include "game/play/ContainerLayer.h"
#include "game/play/ScreenArea.h"

namespace {

// Seconds between a drop and its bonus label.
constexpr float kDropLabelWait = 0.75f;

} // namespace

// Shows a number with words under it, then removes both. The position is in the grid node's
// coordinates; the node's own position is added below. Both labels are made before either is
// added, so a missing font shows neither.
void ContainerLayer::displayPoints(int points, const std::string& text, zen::Vec2 position, float delay, float scale)
{
    if (points < 1) {
        return;
    }
    zen::Ref<zen::BitmapLabel> number = zen::BitmapLabel::create(std::to_string(points), kPointsFont);
    zen::Ref<zen::BitmapLabel> words = zen::BitmapLabel::create(text, kLabelFont);
    if (!number || !words) {
        return;
    }
    // This scale is only for measuring and is replaced before the labels are shown. At scale 1
    // they grow to 0.7 at most, so the space kept on screen is larger than they need.
    number->setScale(1.2f);
    number->setAnchorPoint({0.5f, 0});
    words->setScale(1.2f);
    words->setAnchorPoint({0.5f, 1});
    const float w = std::max(number->getBoundingBox().size.width, words->getBoundingBox().size.width);
    const float numberHeight = number->getBoundingBox().size.height;
    const float wordsHeight = words->getBoundingBox().size.height;
    // Inside the level's width and the screen, whatever the grid's scroll or the pan: the pair spans from the
    // words' foot, 0.4 number heights and the words below y, to half a number height above it.
    const zen::Rect screen = ScreenArea::inNode(*this);
    const float x =
        ScreenArea::keepSpanOverLevel(bubblesNode->getPositionX() + position.x, w / 2, getContentSize().width, screen);
    const float y =
        ScreenArea::keepBetween(bubblesNode->getPositionY() + position.y,
                                screen.minY() + 0.4f * numberHeight + wordsHeight, screen.maxY() - numberHeight / 2);
    // With a number 100 high and words 50 high, the number spans y - 50 to y + 50. The words hang
    // from y - 40 to y - 90, overlapping it by 10.
    number->setPosition(x, y - numberHeight / 2);
    words->setPosition(number->getPosition() + zen::Vec2(0, 0.1f * numberHeight));
    // Both labels run the same steps and so vanish together, after 1.9 s when delay is 1.
    for (zen::BitmapLabel* label : {number.get(), words.get()}) {
        label->setScale(scale * 0.3f);
        addChild(label, LabelZ);
        label->runAction(zen::Sequence::create(
            {zen::ScaleTo::create(0.3f, scale * 0.7f), zen::ScaleTo::create(0.3f, scale * 0.65f),
             zen::DelayTime::create(delay), zen::FadeOut::create(0.3f), zen::RemoveSelf::create()}));
    }
}

void ContainerLayer::displayPointsFromPopping(int points, zen::Vec2 point)
{
    displayPoints(points, " ", point, 1, 0.7f);
}

// An empty node carries the timer and then removes itself. The grid's position is read only when
// the label appears, so scrolling during the wait is taken into account.
void ContainerLayer::displayPointsFromDropping(int points, zen::Vec2 point)
{
    const int generation = levelGeneration;
    zen::Ref<zen::Node> wait = zen::Node::create();
    addChild(wait, LabelZ);
    wait->runAction(zen::Sequence::create({zen::DelayTime::create(kDropLabelWait),
                                           zen::CallFunc::create([this, generation, points, point] {
                                               if (generation == levelGeneration) {
                                                   displayPoints(points, "Drop Bonus", point, 1, 1);
                                               }
                                           }),
                                           zen::RemoveSelf::create()}));
}

// The number in the text is fixed and no count is checked here, so the caller must call at the
// right moment. The label is gone after about 4 s.
void ContainerLayer::showLowShotCountWarning()
{
    zen::Ref<zen::BitmapLabel> label = zen::BitmapLabel::create("10 SHOTS LEFT ", kLabelFont);
    if (!label) {
        return;
    }
    label->setPosition(getContentSize().width * 0.5f, visibleSize().height * 0.3f);
    label->setScale(0.4f);
    addChild(label, LabelZ);
    label->runAction(
        zen::Sequence::create({zen::EaseIn::create(zen::ScaleTo::create(0.24f, 1.1f), 2),
                               zen::EaseOut::create(zen::ScaleTo::create(0.12f, 1.0f), 2), zen::DelayTime::create(2),
                               zen::FadeOut::create(1.7f), zen::RemoveSelf::create()}));
}

// Moves the label from its parent to this layer, at an offset from the cannon's position. The
// caller must hold its own reference, as for a moment no parent does. Passing false leaves the
// label's running actions in place.
void ContainerLayer::addCountLabel(zen::BitmapLabel* label, zen::Vec2 offset)
{
    if (!label) {
        return;
    }
    label->removeFromParent(false);
    label->setPosition(shotLayer->getPosition() + offset);
    addChild(zen::Ref<zen::Node>(label), LabelZ);
}
