/*
 * Turns a rewards map into a centred row of icon and label pairs and stretches the panel behind
 * it. setRewards() only stores the map; updateDisplay() throws the old row away and builds a new
 * one, so it must be called after each change. titleVisible() rebuilds too, because the title
 * moves the row down.
 */
#include "game/ui/RewardsSection.h"

#include <algorithm>

#include "engine/scene/Director.h"
#include "game/ui/DialogArt.h"

namespace {
// Looks the key up without inserting it; a missing reward counts as 0 and is then left out of the
// row.
int rewardOf(const Economy::Rewards& rewards, const char* key)
{
    const auto found = rewards.find(key);
    return found == rewards.end() ? 0 : found->second;
}
} // namespace

zen::Ref<RewardsSection> RewardsSection::create()
{
    return zen::makeRef<RewardsSection>();
}

RewardsSection::RewardsSection()
{
    background_ = DialogArt::fileSprite(kBackgroundFile);
    addChild(background_);
    title_ = DialogArt::fontLabel(kTitle, DialogArt::kTealFont, 0.5f);
    title_->setVisible(false);
    addChild(title_, 1);
    row_ = zen::Node::create();
    addChild(row_, 1);
    setContentSize(background_->getContentSize());
}

void RewardsSection::titleVisible(bool visible)
{
    title_->setVisible(visible);
    updateDisplay();
}

void RewardsSection::updateDisplay()
{
    row_->removeAllChildren();
    labels_.clear();
    struct Reward {
        const char* frame;
        int count;
    };
    const Reward rewards[] = {
        {kMoneyPlantFrame, rewards_.count(kRewardsKeyMoneyPlantID) ? 1 : 0},
        {kGemFrame, rewardOf(rewards_, kRewardsKeyPearlCount)},
        {kLifeFrame, rewardOf(rewards_, kRewardsKeyEnergyCount)},
    };
    std::vector<zen::Ref<zen::Node>> items;
    for (const Reward& reward : rewards) {
        if (reward.count <= 0) {
            continue;
        }
        zen::Ref<zen::Sprite> icon = DialogArt::frameSprite(reward.frame);
        icon->setScale(kIconScale);
        zen::Ref<zen::BitmapLabel> label =
            DialogArt::fontLabel("+" + std::to_string(reward.count), DialogArt::kTealFont, kLabelScale);
        labels_.push_back(label);
        // Icons land on even indexes and labels on odd ones; the gap tests below rely on this
        // order.
        items.push_back(icon);
        items.push_back(label);
    }
    const float pairGap = kPairGapPer320 * zen::Director::shared().getVisibleSize().width / 320;
    float width = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // A gap follows each label except the last. Two pairs of 30 + 40 with a gap of 10 make
        // 150, not 160, so the row stays centred.
        width += items[i]->getBoundingBox().size.width + (i % 2 == 1 && i + 1 < items.size() ? pairGap : 0);
    }
    const zen::Size background = background_->getContentSize();
    const float rowY = title_->isVisible() ? -kTitleDropPerHeight * background.height : 0;
    float x = -width / 2;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const float itemWidth = items[i]->getBoundingBox().size.width;
        items[i]->setPosition(x + itemWidth / 2, rowY);
        row_->addChild(items[i]);
        x += itemWidth + (i % 2 == 1 ? pairGap : 0);
    }
    // An empty row keeps the full panel and a single pair gets a fixed share. Longer rows set the
    // width: a row of 150 on a panel of 300 gives 1.2 * 150 / 300 = 0.6.
    float scaleX = 1;
    if (items.size() == 2) {
        scaleX = kOnePairBackgroundScale;
    } else if (items.size() > 2 && background.width > 0) {
        scaleX = kBackgroundPerRow * width / background.width;
    }
    background_->setScaleX(scaleX);
    if (title_->isVisible()) {
        title_->setPosition(0, background.height / 2 - title_->getBoundingBox().size.height * 0.8f);
    }
    // Reports the stretched width, 180 in that example, so whoever places this node measures the
    // panel as drawn.
    setContentSize(zen::Size(background.width * scaleX, background.height));
}

std::vector<std::string> RewardsSection::shownTexts() const
{
    std::vector<std::string> texts;
    for (const auto& label : labels_) {
        texts.push_back(label->getString());
    }
    return texts;
}
