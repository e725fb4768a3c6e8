/*
 * Builds the wait mark once, when it is created: the colour picks the picture, the node takes the
 * picture's size, and an endless action turns the sprite without any per-frame code here.
 */
#include "game/ui/ProgressIndicator.h"

#include "engine/action/Actions.h"

namespace {

constexpr const char* kSpinnerFrame = "iconSpinner.png";
constexpr const char* kWhiteSpinnerFile = "iconSpinnerWhite.pvr.ccz";

} // namespace

zen::Ref<ProgressIndicator> ProgressIndicator::create()
{
    return createWithColor(Standard);
}

zen::Ref<ProgressIndicator> ProgressIndicator::createWithColor(ProgressIndicatorColor color)
{
    zen::Ref<ProgressIndicator> indicator = zen::makeRef<ProgressIndicator>();
    indicator->showSpinner(color);
    return indicator;
}

void ProgressIndicator::showSpinner(ProgressIndicatorColor color)
{
    spinner_ =
        color == White ? zen::Sprite::create(kWhiteSpinnerFile) : zen::Sprite::createWithSpriteFrameName(kSpinnerFrame);
    // Without a picture the node gets no child, size or action, but createWithColor() still
    // returns it, so callers need not expect null.
    if (!spinner_) {
        return;
    }
    const zen::Size size = spinner_->getContentSize();
    setContentSize(size);
    spinner_->setPosition(size.width / 2, size.height / 2);
    addChild(spinner_);
    // The turn takes zero time and the delay does the waiting, so the mark jumps from step to step
    // instead of gliding.
    spinner_->runAction(zen::RepeatForever::create(
        zen::Sequence::create({zen::RotateBy::create(0, kStepDegrees), zen::DelayTime::create(kStepSeconds)})));
}
