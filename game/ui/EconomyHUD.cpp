/*
 * Builds a row of buttons in one menu and keeps their labels in step with the player's balances.
 * The constructor makes the items, then a repeating timer calls updateDisplay, which first lets
 * refreshInbox add or remove the inbox item and then rewrites and refits the labels. Taps go
 * through one callback that picks a delegate method by the item's name. items_ holds the buttons
 * in bar order whether or not they are in the menu at the moment, so the layout and the script
 * targets check each item's parent. A button whose picture is missing is left out, and its label
 * pointer stays null.
 */
#include "game/ui/EconomyHUD.h"

#include <algorithm>

#include "engine/action/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemSprite.h"
#include "game/base/Helpers.h"
#include "game/meta/Economy.h"
#include "game/social/FacebookSharingHelper.h"
#include "game/social/GiftInbox.h"
#include "game/ui/DialogStyle.h"

namespace {

// Shared by show() and hide(), so that either one can stop a slide the other has started.
constexpr int kSlideActionTag = 553101;
constexpr const char* kAddFrame = "iconHUDAdd.png";
constexpr float kLivesScaleX = 0.55f;
constexpr float kLivesScaleY = 0.66f;
constexpr float kCoinsButtonScale = 0.66f;
// About 0.82, against about 0.88 for kCoinScale below.
constexpr float kLargeCoinScale = 0.54f / 0.66f;
constexpr float kCoinScale = 0.58f / 0.66f;
constexpr float kLabelHeight = 0.6f; // of its item's height
constexpr const char* kInboxBadgeFrame = "iconCollectBadge.png";
constexpr float kInboxBadgeHeight = 0.5f; // of the inbox item's height
constexpr float kInboxBadgeFill = 0.6f;   // of the badge's height, the count's font size

// A button face stretched to (sx, sy) of its frame, inside a node of the stretched size, so that what the item
// carries keeps its own proportions.
zen::Ref<zen::Node> face(const std::string& frame, float sx, float sy)
{
    // A 200 by 100 frame at (0.55, 0.66) gives a node of 110 by 66 with the sprite at (55, 33).
    // Only the sprite is stretched; the node itself keeps scale 1.
    zen::Ref<zen::Sprite> sprite = DialogStyle::picture(frame);
    if (!sprite) {
        return nullptr;
    }
    const zen::Size size = sprite->getContentSize();
    zen::Ref<zen::Node> node = zen::Node::create();
    node->setContentSize({size.width * sx, size.height * sy});
    sprite->setScale(sx, sy);
    sprite->setPosition(size.width * sx / 2, size.height * sy / 2);
    node->addChild(sprite);
    return node;
}

zen::Ref<zen::MenuItem> faceItem(const std::string& up, const std::string& down, float sx, float sy)
{
    zen::Ref<zen::Node> normal = face(up, sx, sy);
    // The up face is required, because without it there is no button. A missing down face is
    // passed on as null.
    if (!normal) {
        return nullptr;
    }
    return zen::MenuItemSprite::create(normal, face(down, sx, sy));
}

// Scales a node down (never up) to at most `share` of the item's height.
void fitHeight(zen::Node* node, const zen::Node* item, float share)
{
    // The height is measured as currently scaled, so callers set the wanted scale first. A node 80
    // high in an item 100 high with a share of 0.6 ends at 0.75 of its scale. The result is taken
    // from the x scale, so the node should have equal scales on both axes.
    const float height = node->getContentSize().height * node->getScaleY();
    const float room = share * item->getContentSize().height;
    if (height > room && height > 0) {
        node->setScale(node->getScaleX() * room / height);
    }
}

// Places a child of an item at (fx, fy) of the item's size; an icon is kept within the item's height.
void place(zen::Node* item, zen::Node* child, float fx, float fy, int z = 1)
{
    // A picture that did not load arrives here as null and just leaves its spot empty.
    if (!child) {
        return;
    }
    if (dynamic_cast<zen::Sprite*>(child)) {
        // A z above 1 marks the small plus signs, which are held to 0.45 of the item's height;
        // main icons may take 0.8.
        fitHeight(child, item, z > 1 ? 0.45f : 0.8f);
    }
    const zen::Size size = item->getContentSize();
    child->setPosition(fx * size.width, fy * size.height);
    item->addChild(child, z);
}

} // namespace

zen::Ref<EconomyHUD> EconomyHUD::create()
{
    return zen::makeRef<EconomyHUD>();
}

EconomyHUD::EconomyHUD()
{
    using namespace DialogStyle;
    const zen::Size visible = zen::Director::shared().getVisibleSize();
    // With the origin at the lower left corner, the y that show() and hide() move to is the bar's
    // bottom edge.
    setAnchorPoint({0, 0});
    setContentSize({visible.width, kHeightShare * visible.height});
    menu_ = zen::Menu::create();
    menu_->setPosition(visible.width / 2, getContentSize().height / 2);
    addChild(menu_);

    if (zen::MenuItem* lives =
            addItem("lives", faceItem(kSmallButtonUp, kSmallButtonDown, kLivesScaleX, kLivesScaleY))) {
        place(lives, picture("iconLife.png").get(), 0.22f, 0.5f);
        if (zen::Ref<zen::Sprite> plus = picture(kAddFrame)) {
            plus->setScale(0.7f);
            place(lives, plus.get(), 0.38f, 0.28f, 2);
        }
        lives_ = bitmapLabel("0", kTealFont, 0.6f);
        place(lives, lives_.get(), 0.68f, 0.5f);
    }
    if (zen::MenuItem* coins =
            addItem("coins", faceItem(kBigButtonUp, kBigButtonDown, kCoinsButtonScale, kCoinsButtonScale))) {
        place(coins, picture("iconCoin.png").get(), 0.14f, 0.5f);
        if (zen::Ref<zen::Sprite> plus = picture(kAddFrame)) {
            // 2.0 of the 0.66 button: the plus keeps its size against the others.
            plus->setScale(2.0f * kCoinsButtonScale * 0.5f);
            place(coins, plus.get(), 0.25f, 0.3f, 2);
        }
        coins_ = bitmapLabel("0", kTealFont, kCoinScale);
        // Anchored at its left edge, the number grows to the right from 0.33 of the button.
        // updateDisplay allows it 0.62 of the width, so it ends by 0.95.
        coins_->setAnchorPoint({0, 0.5f});
        place(coins, coins_.get(), 0.33f, 0.5f);
    }
    if (zen::MenuItem* gems = addItem("gems", faceItem(kSmallOrangeButtonUp, kSmallButtonDown, 1, 1))) {
        place(gems, picture("iconGem.png").get(), 0.15f, 0.5f);
        if (zen::Ref<zen::Sprite> plus = picture(kAddFrame)) {
            plus->setScale(0.7f);
            place(gems, plus.get(), 0.27f, 0.28f, 2);
        }
        zen::Ref<zen::Node> caption = bitmapLabel("GEMS", kOrangeFont, 0.3f);
        // The caption is fitted once, as its text does not change. It sits in the upper part of
        // the button, which is why the number below gets a smaller height share than on the other
        // buttons.
        fitHeight(caption.get(), gems, 0.35f);
        place(gems, caption.get(), 0.64f, 0.72f);
        gems_ = bitmapLabel("0", kOrangeFont, 0.45f);
        place(gems, gems_.get(), 0.64f, 0.36f);
    }
    if (zen::MenuItem* inbox = addItem("inbox", faceItem(kSquareButtonUp, kSquareButtonDown, 1, 1))) {
        inbox_ = inbox;
        place(inbox, picture("iconMail.png").get(), 0.5f, 0.5f);
        inboxBadge_ = picture(kInboxBadgeFrame);
        // The badge and its label are created together, so elsewhere a check of inboxBadge_ covers
        // both.
        if (inboxBadge_) {
            const zen::Size size = inboxBadge_->getContentSize();
            inboxBadgeLabel_ = systemLabel("0", kInboxBadgeFill * size.height, {255, 255, 255});
            inboxBadgeLabel_->setPosition(size.width / 2, size.height / 2);
            inboxBadge_->addChild(inboxBadgeLabel_);
            if (size.height > 0) {
                // The label is a child and scales with the badge: a badge 40 high on an item 100
                // high gets scale 1.25, and its 24 point count shows at 30.
                inboxBadge_->setScale(kInboxBadgeHeight * inbox->getContentSize().height / size.height);
            }
            inboxBadge_->setPosition(0.85f * inbox->getContentSize().width, 0.85f * inbox->getContentSize().height);
            inbox->addChild(inboxBadge_, 3);
        }
    }
    addItem("settings", zen::MenuItemImage::create("buttonSettings_up.png", "buttonSettings_down.png"));
    // addItem has just put the inbox in the menu, so the flag must say so before refreshInbox
    // compares it with the login state. Left at false, a logged-out player would keep the inbox
    // button.
    inboxShown_ = true;
    refreshInbox();
    // Needed even after refreshInbox, which lays the row out only when the inbox comes or goes.
    layoutItems();

    schedule([this](float dt) { updateDisplay(dt); }, "economyHUDRefresh", kRefreshSeconds);
    // Fills the labels at once; otherwise they would show "0" until the first timer tick.
    updateDisplay(0);
}

void EconomyHUD::layoutItems()
{
    // The pills' outlines reach their frames' edges: a padding of one point lets them read as one run, so they
    // stand a share of the width apart, and the row is shrunk when it would not fit between the margins.
    const float width = getContentSize().width;
    // A bar 1000 wide gets gaps of 10; the one point minimum matters only below a width of 100.
    const float padding = std::max(kItemPadding, kItemGapShare * width);
    menu_->alignItemsHorizontallyWithPadding(padding);
    float row = 0;
    for (const Item& item : items_) {
        // An inbox that is out of the menu must not take up room in the sum.
        if (item.item->getParent() == menu_.get()) {
            row += item.item->getContentSize().width * item.item->getScaleX() + padding;
        }
    }
    // The loop adds a gap after each item, one more than there are between them.
    row -= padding;
    const float room = (1 - 2 * kItemGapShare) * width;
    // With a width of 1000 the room is 980, so a row of 1190 is scaled to about 0.82. A row that
    // fits goes back to 1, so the bar regains its size once the inbox leaves.
    menu_->setScale(row > room && row > 0 ? room / row : 1);
}

zen::MenuItem* EconomyHUD::addItem(const std::string& name, zen::Ref<zen::MenuItem> item)
{
    // The null result lets the constructor skip the icons and label of a button that could not be
    // made.
    if (!item) {
        return nullptr;
    }
    item->setCallback([this, name](zen::MenuItem*) {
        // Checked at tap time, so the delegate may be set after construction. tapLives relies on
        // this check and makes none of its own.
        if (!delegate_) {
            return;
        }
        if (name == "lives") {
            tapLives();
        } else if (name == "coins") {
            delegate_->showBuyCoinsDialog();
        } else if (name == "gems") {
            delegate_->showBuyPearlsDialog();
        } else if (name == "inbox") {
            delegate_->showInboxDialog();
        } else {
            // Any name not matched above ends up here, so a new button needs its own branch as
            // well as its addItem call.
            delegate_->showSettingsDialog();
        }
    });
    menu_->addItem(item);
    // The order of the addItem calls becomes the bar order that refreshInbox restores. The
    // reference held here also keeps an item alive while it is out of the menu.
    items_.push_back({name, item});
    return item.get();
}

void EconomyHUD::tapLives()
{
    // Nothing to buy while the lives are full.
    if (!Economy::fullEnergy()) {
        delegate_->showBuyEnergyDialog();
    }
}

void EconomyHUD::refreshInbox()
{
    if (!inbox_) {
        return;
    }
    const bool shown = FacebookSharingHelper::userIsLoggedIntoFacebook();
    // The menu is rebuilt only when the login state changes, not on every tick.
    if (shown != inboxShown_) {
        inboxShown_ = shown;
        // Re-added in bar order, so the inbox always stands between the gems and the settings.
        for (const Item& item : items_) {
            if (item.item->getParent() == menu_.get()) {
                menu_->removeChild(item.item.get(), false);
            }
        }
        for (const Item& item : items_) {
            if (item.item != inbox_ || shown) {
                menu_->addItem(item.item);
            }
        }
        layoutItems();
    }
    if (inboxBadge_) {
        // Two energy gifts, one request and no moves gifts show 3. At zero the badge is hidden,
        // which inboxBadgeText reports as an empty string.
        const std::size_t waiting =
            GiftInbox::energyGifts().size() + GiftInbox::energyRequests().size() + GiftInbox::movesGifts().size();
        inboxBadgeLabel_->setString(Helpers::itos(static_cast<int>(waiting)));
        inboxBadge_->setVisible(waiting > 0);
    }
}

void EconomyHUD::updateDisplay(float)
{
    refreshInbox();
    const int coins = Economy::getSoftCurrencyCount();
    if (lives_) {
        DialogStyle::setText(lives_.get(), Helpers::itos(Economy::getEnergyCount()));
        // fitHeight only shrinks, so the scale is reset first; otherwise a label made smaller once
        // would never grow back.
        lives_->setScale(0.6f);
        if (const zen::Node* item = lives_->getParent()) {
            fitHeight(lives_.get(), item, kLabelHeight);
        }
    }
    if (coins_) {
        DialogStyle::setText(coins_.get(), Helpers::stringWithCommasFor(coins));
        // 99,999 still gets the larger scale; 100,000 is the first count to get the smaller one.
        coins_->setScale(coins > kLargeCoinCount ? kLargeCoinScale : kCoinScale);
        if (const zen::Node* item = coins_->getParent()) {
            DialogStyle::fitWidth(coins_.get(), 0.62f * item->getContentSize().width);
            fitHeight(coins_.get(), item, kLabelHeight);
        }
    }
    if (gems_) {
        DialogStyle::setText(gems_.get(), Helpers::itos(Economy::getHardCurrencyCount()));
        gems_->setScale(0.45f);
        if (const zen::Node* item = gems_->getParent()) {
            DialogStyle::fitWidth(gems_.get(), 0.6f * item->getContentSize().width);
            fitHeight(gems_.get(), item, 0.45f);
        }
    }
}

void EconomyHUD::show()
{
    const float height = getContentSize().height;
    const float visibleHeight = zen::Director::shared().getVisibleSize().height;
    // An unfinished slide would otherwise go on moving the bar towards its own target at the same
    // time.
    stopActionByTag(kSlideActionTag);
    zen::Ref<zen::Action> slide = zen::EaseOut::create(
        zen::MoveTo::create(kSlideSeconds, zen::Vec2(getPositionX(), visibleHeight - height)), kSlideEaseRate);
    slide->setTag(kSlideActionTag);
    runAction(slide);
}

void EconomyHUD::hide()
{
    const float height = getContentSize().height;
    const float visibleHeight = zen::Director::shared().getVisibleSize().height;
    stopActionByTag(kSlideActionTag);
    zen::Ref<zen::Action> slide = zen::EaseOut::create(
        zen::MoveTo::create(kSlideSeconds, zen::Vec2(getPositionX(), visibleHeight + height)), kSlideEaseRate);
    slide->setTag(kSlideActionTag);
    runAction(slide);
}

std::string EconomyHUD::livesText() const
{
    return DialogStyle::textOf(lives_.get());
}

std::string EconomyHUD::coinsText() const
{
    return DialogStyle::textOf(coins_.get());
}

std::string EconomyHUD::gemsText() const
{
    return DialogStyle::textOf(gems_.get());
}

std::string EconomyHUD::inboxBadgeText() const
{
    return inboxBadge_ && inboxBadge_->isVisible() ? inboxBadgeLabel_->getString() : std::string();
}

zen::MenuItem* EconomyHUD::getItem(const std::string& name) const
{
    // Searches items_ rather than the menu, so the inbox is found even while it is not shown.
    for (const Item& item : items_) {
        if (item.name == name) {
            return item.item.get();
        }
    }
    return nullptr;
}

void EconomyHUD::appendScriptTargets(std::vector<ScriptTarget>& targets) const
{
    if (!isVisibleWithAncestors()) {
        return;
    }
    const zen::Vec2 origin = zen::Director::shared().getVisibleOrigin();
    const float top = origin.y + zen::Director::shared().getVisibleSize().height;
    for (const Item& item : items_) {
        // Leaves out the inbox while it is not in the bar.
        if (item.item->getParent() != menu_.get()) {
            continue;
        }
        // Item positions are relative to the menu, so the conversion takes in the row's scale and
        // how far the bar has slid.
        const zen::Vec2 world = menu_->convertToWorldSpace(item.item->getPosition());
        if (world.y > top) {
            continue; // slid out above the screen
        }
        std::vector<std::pair<std::string, std::string>> facts;
        if (item.name == "lives") {
            facts.emplace_back("text", "\"" + livesText() + "\"");
        } else if (item.name == "coins") {
            facts.emplace_back("text", "\"" + coinsText() + "\"");
        } else if (item.name == "gems") {
            facts.emplace_back("text", "\"" + gemsText() + "\"");
        } else if (item.name == "inbox") {
            // Written as a bare number, unlike the quoted texts above; a hidden badge counts as 0.
            facts.emplace_back("waiting", inboxBadgeText().empty() ? "0" : inboxBadgeText());
        }
        targets.push_back({"EconomyHUD/" + item.name, world, std::move(facts)});
    }
}
