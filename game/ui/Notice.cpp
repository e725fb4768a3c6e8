/*
 * Shows a text on a band sized to it, then fades it out by one tagged action sequence. show
 * measures the label before it sizes the band, and restarts the sequence last, so a single node
 * serves one notice after another.
 */
#include "game/ui/Notice.h"

#include <algorithm>

#include "engine/action/Actions.h"
#include "engine/scene/Director.h"
#include "game/ui/DialogStyle.h"

zen::Ref<Notice> Notice::create()
{
    return zen::makeRef<Notice>();
}

Notice::Notice()
{
    band_ = zen::ColorLayer::create({0, 0, 0, kBandOpacity});
    addChild(band_);
    label_ = DialogStyle::systemLabel("", 1, {255, 255, 255});
    addChild(label_, 1);
    band_->setCascadeOpacityEnabled(true);
    label_->setCascadeOpacityEnabled(true);
    setVisible(false);
}

void Notice::show(const std::string& text, zen::Vec2 centre)
{
    const float width = zen::Director::shared().getVisibleSize().width;
    const float margin = kMargin * width;
    label_->setFontSize(kTextSize * width);
    label_->setString(text);
    label_->setScale(1);
    // With a visible width of 1000 the margin is 40, the text gets at most 820 and the band at
    // most 900.
    DialogStyle::fitWidth(label_.get(), kWidest * width - 2 * margin);
    const zen::Size textSize = label_->getBoundingBox().size;
    const zen::Size band(std::min(textSize.width + 2 * margin, kWidest * width), textSize.height + 2 * margin);
    band_->setContentSize(band);
    band_->setPosition(-band.width / 2, -band.height / 2);
    label_->setPosition(0, 0);
    setPosition(centre);

    // The sequence of an earlier notice would otherwise go on and hide this one too soon.
    stopActionByTag(kShowTag);
    setOpacity(0);
    setVisible(true);
    zen::Ref<zen::Action> showing = zen::Sequence::create({
        zen::FadeTo::create(kFadeSeconds, 255),
        zen::DelayTime::create(kStaySeconds),
        zen::FadeTo::create(kFadeSeconds, 0),
        zen::Hide::create(),
    });
    showing->setTag(kShowTag);
    runAction(showing);
}

std::string Notice::currentText() const
{
    // The label keeps its last text after hiding, so visibility decides.
    return isVisible() ? label_->getString() : std::string();
}
