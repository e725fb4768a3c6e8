/*
 * Fills the garden bar from MoneyPlants and keeps it in step through notifications. A plant added,
 * ripened or removed rebuilds the whole row, while a timer notification is handed to the pots,
 * after a rebuild if plantsAddedFromStorage asks for one. Taps come up from the pots and go on to
 * the delegate, which does the collecting or shows the dialog. The bar keeps no garden state
 * besides the pots' copies, so the row is only as fresh as its last rebuild.
 */
#include "game/ui/GardenHUD.h"

#include <algorithm>
#include <cmath>

#include "engine/action/Actions.h"
#include "engine/base/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "game/base/Helpers.h"
#include "game/ui/DialogStyle.h"

namespace {
constexpr int kSlideActionTag = 553001;
constexpr float kBadgeLabelSize = 0.05f;
constexpr float kBadgeFill = 0.6f;
} // namespace

bool GardenHUD::plantsAddedFromStorage = false;

namespace {
// How many whole pots fit, but at least one, since scaleFor divides by the result. A width of 640
// with pots of 150 gives 4.
int placesFor(float width, float potWidth)
{
    return std::max(1, static_cast<int>(std::floor(width / potWidth)));
}

// Shares the leftover width among the pots. At 640 with pots of 150, four take 600 and each gains
// 10, so the scale is 160 / 150, about 1.07. A pot wider than the screen is shrunk instead: 150 on
// a width of 100 gives 0.67.
float scaleFor(float width, float potWidth)
{
    const int places = placesFor(width, potWidth);
    return (potWidth + (width - places * potWidth) / places) / potWidth;
}
} // namespace

float GardenHUD::shownHeight()
{
    const zen::Size pot = GardenHUDItem::itemSize();
    return pot.width > 0 ? scaleFor(DialogStyle::visibleWidth(), pot.width) * pot.height : pot.height;
}

zen::Ref<GardenHUD> GardenHUD::create()
{
    return zen::makeRef<GardenHUD>();
}

GardenHUD::GardenHUD()
{
    // The flag is static and outlives a bar. The repopulate below reads the current garden anyway,
    // so an older request is dropped.
    plantsAddedFromStorage = false;
    setAnchorPoint({0, 0});
    menu_ = zen::Menu::create();
    menu_->setPosition(0, 0);
    addChild(menu_);

    zen::NotificationCenter& centre = zen::NotificationCenter::shared();
    for (const char* name :
         {"moneyPlantAddedNotification", "moneyPlantReadyNotification", "moneyPlantRemovedNotification"}) {
        centre.addObserver(this, name, [this](zen::RefCounted*) { repopulate(); });
    }
    centre.addObserver(this, "moneyPlantTimerTickedNotification",
                       [this](zen::RefCounted* notification) { timerTicked(notification); });
    repopulate();
}

GardenHUD::~GardenHUD()
{
    // The observers capture this bar, so they must be gone before it is.
    zen::NotificationCenter::shared().removeAllObservers(this);
}

void GardenHUD::repopulate()
{
    for (const zen::Ref<GardenHUDItem>& pot : pots_) {
        pot->removeFromParent();
    }
    pots_.clear();

    const float width = DialogStyle::visibleWidth();
    const zen::Size pot = GardenHUDItem::itemSize();
    // The height is that of an unscaled pot, unlike shownHeight; the badge's place and the
    // distance of hide are measured by it.
    setContentSize({width, pot.height});
    const int places = placesFor(width, pot.width);
    const float scale = scaleFor(width, pot.width);

    std::vector<MoneyPlants::MoneyPlant> plants;
    for (int i = 0; i < MoneyPlants::plantCount(); ++i) {
        plants.push_back(MoneyPlants::getMoneyPlant(i));
    }
    // Sorts a copy, so the garden's own order is untouched; plants with equal time left keep that
    // order among themselves.
    std::stable_sort(
        plants.begin(), plants.end(),
        [](const MoneyPlants::MoneyPlant& a, const MoneyPlants::MoneyPlant& b) { return a.remaining < b.remaining; });

    const float scaledWidth = scale * pot.width;
    // Neighbours overlap, so the row is narrower than the width and is centred. Four pots of 160
    // on 640 take 640 - 28.8 = 611.2: the first starts at 14.4, and each next one 150.4 further
    // on.
    float x = width / 2 - (places * scaledWidth - (places - 1) * kPotOverlap * scaledWidth) / 2;
    for (int i = 0; i < places; ++i) {
        // With more plants than places, only those nearest to ripe get a pot; with fewer, the
        // remaining places are filled with empty pots.
        zen::Ref<GardenHUDItem> item = i < static_cast<int>(plants.size())
                                           ? zen::makeRef<GardenHUDItem>(plants[static_cast<std::size_t>(i)])
                                           : zen::makeRef<GardenHUDItem>();
        item->setDelegate(this);
        item->setScale(scale);
        item->setPosition(x, 0);
        menu_->addItem(item);
        pots_.push_back(item);
        x += (1 - kPotOverlap) * scaledWidth;
    }
    refreshCollectBadge();
}

void GardenHUD::refreshCollectBadge()
{
    // The badge is made once and survives rebuilds. Without its art there is none, and badgeText
    // stays empty.
    if (!badge_) {
        badge_ = DialogStyle::picture(kBadgeFrame);
        if (!badge_) {
            return;
        }
        const zen::Size size = badge_->getContentSize();
        // 0.05 W, but never taller than the badge (on a tablet W is large and the art is not).
        const float fontSize = std::min(kBadgeLabelSize * DialogStyle::visibleWidth(), kBadgeFill * size.height);
        badgeLabel_ = DialogStyle::systemLabel("0", fontSize, {255, 255, 255});
        badgeLabel_->setPosition(size.width / 2, size.height / 2);
        badge_->addChild(badgeLabel_);
        addChild(badge_, 1);
    }
    // Counted in the whole garden and not in the pots, so a ripe plant that found no place in the
    // row counts too.
    const int ripe = MoneyPlants::availablePlantsCount();
    badge_->setPosition(0.95f * getContentSize().width, getContentSize().height);
    badgeLabel_->setString(Helpers::itos(ripe));
    badge_->setVisible(ripe > 0);
}

std::string GardenHUD::badgeText() const
{
    return badgeLabel_ ? badgeLabel_->getString() : std::string();
}

void GardenHUD::timerTicked(const zen::RefCounted* notification)
{
    if (plantsAddedFromStorage) {
        // Cleared first, so one request causes one rebuild. The rebuild precedes the loop so that
        // the new pots already receive this tick's time.
        plantsAddedFromStorage = false;
        repopulate();
    }
    for (const zen::Ref<GardenHUDItem>& pot : pots_) {
        pot->timerTicked(notification);
    }
}

void GardenHUD::show()
{
    // Ends a slide still under way, so that two moves never pull at the bar together; the new one
    // starts from where the bar stands.
    stopActionByTag(kSlideActionTag);
    zen::Ref<zen::Action> slide =
        zen::EaseOut::create(zen::MoveTo::create(kSlideSeconds, zen::Vec2(0, 0)), kSlideEaseRate);
    slide->setTag(kSlideActionTag);
    runAction(slide);
}

void GardenHUD::hide()
{
    stopActionByTag(kSlideActionTag);
    // Goes below the screen by more than the row's height, as the badge stands at its top edge: a
    // row 100 high moves to -150.
    zen::Ref<zen::Action> slide = zen::EaseOut::create(
        zen::MoveTo::create(kSlideSeconds, zen::Vec2(0, -kHiddenHeights * getContentSize().height)), kSlideEaseRate);
    slide->setTag(kSlideActionTag);
    runAction(slide);
}

void GardenHUD::tapFinishedPlant(int plantId, zen::Vec2 point, zen::Node* plantNode)
{
    // Holds the bar until the end of this method, even if the delegate lets go of it while
    // collecting.
    zen::Ref<GardenHUD> keepAlive(this);
    if (delegate_) {
        delegate_->collectPlant(plantId, point, plantNode);
    }
    // Saved at once, so that a crash before the next trip to the background cannot pay the plant again.
    if (MoneyPlants::getMoneyPlantByID(plantId).id != plantId) {
        // Reached only when the lookup no longer finds this id, that is, when the plant has been
        // removed; if the delegate left it in place, nothing is saved.
        MoneyPlants::persistPlants();
    }
}

void GardenHUD::tapInProgressPlant(int plantId)
{
    if (delegate_) {
        delegate_->showPlantProgressDialog(plantId);
    }
}

void GardenHUD::appendScriptTargets(std::vector<ScriptTarget>& targets) const
{
    if (!isVisibleWithAncestors()) {
        return;
    }
    const zen::Vec2 origin = zen::Director::shared().getVisibleOrigin();
    for (std::size_t i = 0; i < pots_.size(); ++i) {
        const GardenHUDItem& pot = *pots_[i];
        if (pot.isEmpty()) {
            continue;
        }
        // Pots are placed by their bottom-left corner, so half the drawn size is added to reach
        // the middle, where a script should tap.
        const zen::Vec2 centre = pot.getPosition() + zen::Vec2(pot.getContentSize().width * pot.getScaleX() / 2,
                                                               pot.getContentSize().height * pot.getScaleY() / 2);
        const zen::Vec2 world = menu_->convertToWorldSpace(centre);
        // hide only moves the bar and leaves it visible, so the check above does not catch a bar
        // that has slid away.
        if (world.y < origin.y) {
            continue; // slid out below the screen
        }
        targets.push_back({"GardenHUD/pot-" + std::to_string(i),
                           world,
                           {{"ready", MoneyPlants::plantIsReady(pot.getPlantId()) ? "true" : "false"}}});
    }
}
