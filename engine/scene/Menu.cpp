/*
 * Follows one touch at a time over a group of items: onTouchBegan() claims it and sets tracking_,
 * moves shift selected_ from item to item, and onTouchEnded() clears both before the item is
 * activated. The items are not stored apart; items() picks them out of the children at each call,
 * so alignment and hit testing use the children's current order.
 */
#include "engine/scene/Menu.h"

#include "engine/scene/Director.h"

namespace zen {

Ref<Menu> Menu::create(std::vector<Ref<MenuItem>> items)
{
    Ref<Menu> menu = makeRef<Menu>();
    for (Ref<MenuItem>& item : items) {
        menu->addItem(std::move(item));
    }
    return menu;
}

Menu::Menu()
{
    const Size visible = Director::shared().getVisibleSize();
    const Vec2 origin = Director::shared().getVisibleOrigin();
    setContentSize(visible);
    setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    listener_ = TouchListener::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](const Touch& touch, TouchEvent&) { return onTouchBegan(touch); };
    listener_->onTouchMoved = [this](const Touch& touch, TouchEvent&) { onTouchMoved(touch); };
    listener_->onTouchEnded = [this](const Touch& touch, TouchEvent& event) { onTouchEnded(touch, event); };
    Director::shared().getEventDispatcher().addTouchListener(listener_, this);
}

// Ends a touch in progress: the item loses its selected look, and later moves or the lift of that
// touch are ignored because tracking_ is off.
void Menu::cleanup()
{
    if (selected_) {
        selected_->unselected();
        selected_ = nullptr;
    }
    tracking_ = false;
    Node::cleanup();
}

void Menu::addItem(Ref<MenuItem> item, int localZOrder, int tag)
{
    if (!item) {
        return;
    }
    if (tag == Node::kInvalidTag) {
        addChild(std::move(item), localZOrder);
    } else {
        addChild(std::move(item), localZOrder, tag);
    }
}

std::vector<MenuItem*> Menu::items() const
{
    std::vector<MenuItem*> found;
    for (const Ref<Node>& child : getChildren()) {
        if (auto* item = dynamic_cast<MenuItem*>(child.get())) {
            found.push_back(item);
        }
    }
    return found;
}

void Menu::alignItemsHorizontallyWithPadding(float padding)
{
    const std::vector<MenuItem*> all = items();
    // Starts at -padding because the loop adds one padding per item, but n items have n - 1 gaps.
    // Widths 40 and 60 with padding 10 give -10 + 50 + 70 = 110, so x starts at -55 and, with
    // anchors at 0.5, the items land at -35 and 25.
    float width = all.empty() ? 0 : -padding;
    for (MenuItem* item : all) {
        // The absolute value lets a mirrored item, with a negative scale, still take up its width.
        width += item->getContentSize().width * std::abs(item->getScaleX()) + padding;
    }
    float x = -width / 2;
    for (MenuItem* item : all) {
        const float itemWidth = item->getContentSize().width * std::abs(item->getScaleX());
        item->setPosition(x + itemWidth * item->getAnchorPoint().x, 0);
        x += itemWidth + padding;
    }
}

void Menu::alignItemsVerticallyWithPadding(float padding)
{
    const std::vector<MenuItem*> all = items();
    float height = all.empty() ? 0 : -padding;
    for (MenuItem* item : all) {
        height += item->getContentSize().height * std::abs(item->getScaleY()) + padding;
    }
    float y = height / 2;
    for (MenuItem* item : all) {
        const float itemHeight = item->getContentSize().height * std::abs(item->getScaleY());
        // Here y is the item's top edge, and the list runs downwards from it. The anchor counts
        // from the bottom, hence 1 - anchor: top 50, height 40 and anchor 0.5 give 30.
        item->setPosition(0, y - itemHeight * (1 - item->getAnchorPoint().y));
        y -= itemHeight + padding;
    }
}

MenuItem* Menu::itemAt(Vec2 worldPoint) const
{
    const Vec2 local = convertToNodeSpace(worldPoint);
    const std::vector<MenuItem*> all = items();
    // Front-most first: the reverse of draw order.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        MenuItem* item = *it;
        if (item->isVisible() && item->isEnabled() && item->rect().containsPoint(local)) {
            return item;
        }
    }
    return nullptr;
}

bool Menu::onTouchBegan(const Touch& touch)
{
    // While tracking_ is set, a second finger is turned away, so selected_ belongs to a single
    // touch.
    if (tracking_ || !enabled_ || !isVisibleWithAncestors()) {
        return false;
    }
    MenuItem* item = itemAt(touch.getLocation());
    if (!item) {
        return false;
    }
    selected_ = item;
    selected_->selected();
    tracking_ = true;
    return true;
}

void Menu::onTouchMoved(const Touch& touch)
{
    if (!tracking_) {
        return;
    }
    MenuItem* item = itemAt(touch.getLocation());
    // Also true when both are null, as when the finger slides over empty space. Leaving an item
    // sets selected_ to null but keeps tracking, so the finger can slide back, or onto another
    // item, and select it.
    if (item == selected_.get()) {
        return;
    }
    if (selected_) {
        selected_->unselected();
    }
    selected_ = item;
    if (selected_) {
        selected_->selected();
    }
}

void Menu::onTouchEnded(const Touch& touch, TouchEvent& event)
{
    if (!tracking_) {
        return;
    }
    tracking_ = false;
    // Holds the item in a local and empties the members first, because the callback may remove the
    // item or clean up this menu. An item taken out of the menu during the touch is still alive
    // here, but the parent check below keeps it from activating.
    Ref<MenuItem> item = std::move(selected_);
    if (!item) {
        return;
    }
    item->unselected();
    // A cancelled touch (the app went away) never activates; nor does a lift outside the item.
    if (event.getPhase() != TouchPhase::Cancelled && item->getParent() == this &&
        item->rect().containsPoint(convertToNodeSpace(touch.getLocation()))) {
        item->activate();
    }
}

} // namespace zen
