#include "game/ui/PowerUpUnlockedDialog.h"

#include <algorithm>

#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/meta/BoostInfo.h"
#include "game/play/AnimationHelper.h"
#include "game/ui/DialogArt.h"

namespace {
constexpr float kSpacingPerHeight = 0.035f;
constexpr float kTitleSizePerWidth = 0.07f;
constexpr float kNameSizePerWidth = 0.065f;
constexpr float kTextSizePerWidth = 0.05f;
constexpr float kUnlockedScale = 0.8f;
constexpr float kButtonRise = 0.68f;
// The cream inside the frame, as a share of the panel's width: every text stays within it.
constexpr float kTextRoom = 0.82f;

// The one scale at which every boost's text (its name, or its description) fits the room: the texts of all
// boosts come in one size.
float sharedFit(zen::SystemLabel& label, float room, std::string BoostInfo::BoostData::*text)
{
    float scale = 1;
    for (int type = BubbleGrid::AimLine; type <= BubbleGrid::KarlBoom; ++type) {
        label.setString(BoostInfo::infoForBoost(static_cast<BubbleGrid::BubbleType>(type)).*text);
        const float width = label.getContentSize().width;
        if (width > 0) {
            scale = std::min(scale, room / width);
        }
    }
    return scale;
}

struct SharedScales {
    float name;
    float description;
};

// The boosts' texts never change during a run: their scales are measured once for each panel width (which also
// sets the texts' size) and screen density, not at every showing.
SharedScales sharedScales(zen::SystemLabel& name, zen::SystemLabel& description, float room)
{
    static float measuredRoom = -1;
    static float measuredDensity = -1;
    static SharedScales scales{1, 1};
    const float density = zen::Director::shared().getContentScaleFactor();
    if (room != measuredRoom || density != measuredDensity) {
        scales = {sharedFit(name, room, &BoostInfo::BoostData::name),
                  sharedFit(description, room, &BoostInfo::BoostData::description)};
        measuredRoom = room;
        measuredDensity = density;
    }
    return scales;
}
} // namespace

zen::Ref<PowerUpUnlockedDialog> PowerUpUnlockedDialog::create()
{
    return zen::makeRef<PowerUpUnlockedDialog>();
}

PowerUpUnlockedDialog::PowerUpUnlockedDialog() : BubbleDialog(Medium, "PowerUpUnlockedDialog")
{
    madeForOneShowing = true;
    const zen::Size size = getContentSize();
    congratulations_ = DialogArt::textLabel("Congratulations", kTitleSizePerWidth * size.width);
    unlocked_ = DialogArt::fontLabel("BOOST UNLOCKED!", DialogArt::kTealFont, kUnlockedScale);
    picture_ = zen::Sprite::create();
    name_ = DialogArt::textLabel("", kNameSizePerWidth * size.width);
    description_ = DialogArt::textLabel("", kTextSizePerWidth * size.width);
    for (zen::Node* node : std::initializer_list<zen::Node*>{congratulations_.get(), unlocked_.get(), picture_.get(),
                                                             name_.get(), description_.get()}) {
        addChild(zen::Ref<zen::Node>(node), 1);
    }
    ok_ = addButton("ok", "buttonBigOrange_up.png", "buttonBig_down.png", {}, [this] { tapOk(); });
    if (ok_) {
        ok_->setPosition(0, -size.height / 2 + kButtonRise * ok_->getContentSize().height);
        zen::Ref<zen::BitmapLabel> label = DialogArt::fontLabel("OKAY!", DialogArt::kOrangeFont);
        label->setPosition(ok_->getContentSize().width / 2, ok_->getContentSize().height / 2);
        ok_->addChild(label, 1);
    }
}

void PowerUpUnlockedDialog::layoutDialog(int)
{
    const BoostInfo::BoostData info = BoostInfo::infoForBoost(type_);
    const float room = kTextRoom * getContentSize().width;
    const SharedScales scales = sharedScales(*name_, *description_, room);
    name_->setScale(scales.name);
    name_->setString(info.name);
    description_->setScale(scales.description);
    description_->setString(info.description);
    if (zen::SpriteFrame* frame =
            zen::SpriteFrameCache::shared().getSpriteFrameByName(AnimationHelper::frameNameForBubbleType(type_))) {
        picture_->setSpriteFrame(frame);
    }
    // Stacked from the top, each item its own height below the last plus the spacing.
    const zen::Size size = getContentSize();
    const float spacing = kSpacingPerHeight * size.height;
    float top = size.height / 2 - 2 * spacing;
    for (zen::Node* node : std::initializer_list<zen::Node*>{congratulations_.get(), unlocked_.get(), picture_.get(),
                                                             name_.get(), description_.get()}) {
        const float height = node->getBoundingBox().size.height;
        node->setPosition(0, top - height / 2);
        top -= height + spacing;
    }
}

void PowerUpUnlockedDialog::tapOk()
{
    dismissAndRemoveDialog();
}
