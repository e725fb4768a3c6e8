/*
 * Draws the score and the goals left as one line of text on a dark band, polling PointsTracker and
 * BubbleGrid from a scheduled callback. The refresh compares both numbers with the last drawn pair
 * and only on a change sets the text and resizes the band and the node to fit.
 */
#include "game/ui/LevelCounters.h"

#include "engine/scene/Director.h"
#include "game/base/Helpers.h"
#include "game/model/BubbleGrid.h"
#include "game/model/PointsTracker.h"
#include "game/ui/DialogStyle.h"

zen::Ref<LevelCounters> LevelCounters::create()
{
    return zen::makeRef<LevelCounters>();
}

LevelCounters::LevelCounters()
{
    const float width = zen::Director::shared().getVisibleSize().width;
    band_ = zen::ColorLayer::create({0, 0, 0, kBandOpacity});
    addChild(band_);
    label_ = DialogStyle::systemLabel("", kTextSize * width, {255, 255, 255});
    label_->setAnchorPoint({0, 0.5f});
    addChild(label_, 1);
    // The shown numbers start at -1, so this first call draws even when both are 0.
    refresh();
    // Hidden (on the map, under a dialog) it reads nothing; it catches up when shown.
    schedule(
        [this](float) {
            if (isVisible()) {
                refresh();
            }
        },
        "LevelCounters.refresh");
}

void LevelCounters::setVisible(bool visible)
{
    zen::Node::setVisible(visible);
    if (visible) {
        // Without this, old numbers could show until the next scheduled call.
        refresh();
    }
}

std::string LevelCounters::textFor(int score, int goalsLeft)
{
    return "Score " + Helpers::stringWithCommasFor(score) + "   Goals " + Helpers::itos(goalsLeft);
}

void LevelCounters::refresh()
{
    const int score = PointsTracker::currentCount();
    const int goals = BubbleGrid::largeBubbleCount();
    if (score == shownScore_ && goals == shownGoals_) {
        return;
    }
    shownScore_ = score;
    shownGoals_ = goals;
    label_->setString(textFor(score, goals));
    const float margin = kMargin * zen::Director::shared().getVisibleSize().width;
    const zen::Size text = label_->getBoundingBox().size;
    // A full margin at each side but half of one above and below: text of 300 by 40 with a margin
    // of 10 gives a band of 320 by 50.
    const zen::Size band(text.width + 2 * margin, text.height + margin);
    band_->setContentSize(band);
    setContentSize(band);
    label_->setPosition(margin, band.height / 2);
}
