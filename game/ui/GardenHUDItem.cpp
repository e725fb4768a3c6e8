/*
 * Draws one pot of the garden bar and turns a tap on it into a call to the delegate. build lays
 * the pot out once, from a copy of the plant; after that, timer notifications change only the
 * label, and a new picture needs a new pot. A tap asks MoneyPlants again whether the plant is ripe
 * and reports either a plant in progress or a finished one, with a coin animation ready for use.
 * The pot itself neither pays nor removes the plant.
 */
#include "game/ui/GardenHUDItem.h"

#include <algorithm>

#include "engine/action/Actions.h"
#include "engine/base/BoxedValue.h"
#include "game/base/Helpers.h"
#include "game/ui/DialogStyle.h"

namespace {
constexpr float kLabelScale = 0.42f;
constexpr float kLabelRoom = 0.8f; // of the pot's width
constexpr float kCoinGap = 2;
// The widest time the pot shows: every time takes the size this one fits at, so the text keeps its size as the
// hours and minutes drop away.
constexpr const char* kWidestTime = "88h 88m 88s";
} // namespace

GardenHUDItem::GardenHUDItem()
{
    build();
}

// Both members are set before build runs, because it reads them to choose what to draw.
GardenHUDItem::GardenHUDItem(const MoneyPlants::MoneyPlant& plant) : plant_(plant), empty_(false)
{
    build();
}

zen::Size GardenHUDItem::itemSize()
{
    zen::Ref<zen::Sprite> back = DialogStyle::picture(kBackFrame);
    // The fallback keeps the size above zero, as the bar divides by the pot's width.
    return back ? back->getContentSize() : zen::Size(64, 64);
}

void GardenHUDItem::build()
{
    setAnchorPoint({0, 0});
    const zen::Size size = itemSize();
    setContentSize(size);
    setCallback([this](zen::MenuItem*) { tap(); });
    if (zen::Ref<zen::Sprite> back = DialogStyle::picture(kBackFrame)) {
        back->setPosition(size.width / 2, size.height / 2);
        addChild(back);
    }
    // An empty pot has only its back. label_ stays null, which the later methods check for.
    if (empty_) {
        return;
    }
    const bool ripe = MoneyPlants::plantIsReady(plant_.id);
    // The plant's own pot stands in the back's pot.
    if (zen::Ref<zen::Sprite> picture = DialogStyle::picture(MoneyPlants::spriteName(ripe))) {
        // Anchored at the bottom centre, so pictures of different heights stand on the same level.
        picture->setAnchorPoint({0.5f, 0});
        picture->setPosition(size.width / 2, 0.06f * size.height);
        addChild(picture, 1);
    }
    collectButton_ = DialogStyle::picture(kCollectFrame);
    if (collectButton_) {
        DialogStyle::fitWidth(collectButton_.get(), 0.92f * size.width);
        collectButton_->setPosition(size.width / 2, 0.2f * size.height);
        // Stays hidden until setLabelToCollect shows it, as a growing plant has nothing to
        // collect.
        collectButton_->setVisible(false);
        addChild(collectButton_, 2);
    }
    // Teal on the orange pot: orange on orange could not be read.
    zen::Ref<zen::Node> label = DialogStyle::bitmapLabel(kWaitingText, DialogStyle::kTealFont, kLabelScale);
    label->setPosition(size.width / 2, 0.2f * size.height);
    addChild(label, 3);
    // A bare pointer is enough, as the label stays a child of this pot.
    label_ = label.get();
    // Measures with the widest time, notes the scale and puts the waiting text back. In a pot 100
    // wide the room is 80, so a time 250 wide at full scale fits at 0.32 instead of 0.42.
    DialogStyle::setText(label_, kWidestTime);
    DialogStyle::fitWidth(label_, kLabelRoom * size.width);
    timeScale_ = label_->getScaleX();
    DialogStyle::setText(label_, kWaitingText);
    label_->setScale(kLabelScale);
    if (ripe) {
        // Must follow the measuring above, since showLabel starts from timeScale_.
        setLabelToCollect();
    }
}

bool GardenHUDItem::readPlantNotice(const zen::RefCounted* notification, int& plantId, int& seconds)
{
    const zen::ValueMap& entries = zen::BoxedValue::valueOf(notification).asValueMap();
    const auto id = entries.find("idKey");
    const auto time = entries.find("timeKey");
    // Both entries are required before either output is written, so on false the caller's values
    // are unchanged.
    if (id == entries.end() || time == entries.end()) {
        return false;
    }
    plantId = id->second.asInt();
    seconds = time->second.asInt();
    return true;
}

void GardenHUDItem::timerTicked(const zen::RefCounted* notification)
{
    int id = 0;
    int seconds = 0;
    // The bar hands each notification to all its pots, and only the one whose plant matches goes
    // on. The id is compared last because readPlantNotice has to fill it first.
    if (empty_ || !label_ || !readPlantNotice(notification, id, seconds) || id != plant_.id) {
        return;
    }
    showLabel(Helpers::timeStringForSeconds(seconds));
}

void GardenHUDItem::showLabel(const std::string& text)
{
    // Put back first, since a longer text before may have been fitted at a smaller scale.
    label_->setScale(timeScale_);
    DialogStyle::setText(label_, text);
    DialogStyle::fitWidth(label_, kLabelRoom * getContentSize().width);
}

void GardenHUDItem::setLabelToCollect()
{
    if (collectButton_) {
        collectButton_->setVisible(true);
    }
    if (label_) {
        showLabel(kCollectText);
    }
}

std::string GardenHUDItem::labelText() const
{
    return DialogStyle::textOf(label_);
}

void GardenHUDItem::tap()
{
    if (empty_ || !delegate_) {
        return;
    }
    zen::Ref<GardenHUDItem> keepAlive(this); // the collection rebuilds the row
    // Asked at the moment of the tap, not taken from the label, which may lag behind the plant.
    if (!MoneyPlants::plantIsReady(plant_.id)) {
        delegate_->tapInProgressPlant(plant_.id);
        return;
    }
    // The point is the pot's middle in its parent's coordinates. A 100 by 80 pot at (10, 0) with
    // scale 1.5 gives (85, 60).
    const zen::Size scaled(getContentSize().width * getScaleX(), getContentSize().height * getScaleY());
    const zen::Vec2 centre = getPosition() + zen::Vec2(scaled.width / 2, scaled.height / 2);
    // This reference lasts only for the call; the animation lives on if the delegate gives it a
    // parent.
    zen::Ref<zen::Node> coins = collectionAnimationNode();
    delegate_->tapFinishedPlant(plant_.id, centre, coins.get());
}

zen::Ref<zen::Node> GardenHUDItem::collectionAnimationNode() const
{
    zen::Ref<zen::Node> node = zen::Node::create();
    zen::Ref<zen::Sprite> coin = DialogStyle::picture("iconCoin.png");
    zen::Ref<zen::Node> amount = DialogStyle::bitmapLabel("+" + Helpers::itos(plant_.coins), DialogStyle::kTealFont);
    // Without the coin art its size counts as zero and only the amount is shown. A 30 by 30 coin
    // and a 40 by 20 amount make a node of 72 by 30, with their centres at x 15 and 52.
    const zen::Size coinSize = coin ? coin->getContentSize() : zen::Size();
    const zen::Size amountSize = amount->getContentSize();
    const zen::Size size(coinSize.width + kCoinGap + amountSize.width, std::max(coinSize.height, amountSize.height));
    node->setContentSize(size);
    std::vector<zen::Ref<zen::Node>> parts;
    if (coin) {
        coin->setPosition(coinSize.width / 2, size.height / 2);
        parts.push_back(coin);
    }
    amount->setPosition(size.width - amountSize.width / 2, size.height / 2);
    parts.push_back(amount);
    // Coin and amount each fade by themselves, while the rise runs on their parent and so keeps
    // them together.
    for (const zen::Ref<zen::Node>& part : parts) {
        node->addChild(part);
        part->runAction(zen::FadeOut::create(kCollectionSeconds));
    }
    // Measured in the node's own height: 30 high rises by 120. The removal below waits the same
    // time, so the node goes when the fade is over.
    node->runAction(zen::MoveBy::create(kCollectionSeconds, zen::Vec2(0, kCollectionRise * size.height)));
    node->runAction(zen::Sequence::create({zen::DelayTime::create(kCollectionSeconds), zen::RemoveSelf::create()}));
    return node;
}
