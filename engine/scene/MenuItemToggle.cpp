/*
 * Holds several menu items but keeps only the current one attached as a child. setSelectedIndex
 * swaps the attached face and takes over its size; activate steps the index through it, and the
 * selected and unselected hooks pass the highlight on to that face.
 */
#include "engine/scene/MenuItemToggle.h"

namespace zen {

namespace {
constexpr int kShownItemZ = -1; // the face being shown, below the toggle's own children
} // namespace

Ref<MenuItemToggle> MenuItemToggle::create(Callback callback, std::vector<Ref<MenuItem>> items)
{
    std::erase_if(items, [](const Ref<MenuItem>& item) { return !item; });
    if (items.empty()) {
        return nullptr;
    }
    Ref<MenuItemToggle> toggle = makeRef<MenuItemToggle>();
    toggle->items_ = std::move(items);
    toggle->setCallback(std::move(callback));
    toggle->index_ = toggle->items_.size(); // forces the first setSelectedIndex to show item 0
    toggle->setSelectedIndex(0);
    return toggle;
}

void MenuItemToggle::setSelectedIndex(std::size_t index)
{
    if (index >= items_.size() || index == index_) {
        return;
    }
    if (index_ < items_.size()) {
        // No cleanup: a face swapped out keeps its actions and timers paused, and they resume when
        // it is shown again.
        removeChild(items_[index_].get(), false);
    }
    index_ = index;
    MenuItem* item = items_[index_].get();
    setContentSize(item->getContentSize());
    item->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(Ref<Node>(item), kShownItemZ); // the face keeps its own tag
}

void MenuItemToggle::selected()
{
    MenuItem::selected();
    items_[index_]->selected();
}

void MenuItemToggle::unselected()
{
    MenuItem::unselected();
    items_[index_]->unselected();
}

void MenuItemToggle::activate()
{
    if (isEnabled()) {
        // Wraps round: with two faces, index 1 gives (1 + 1) % 2 = 0.
        setSelectedIndex((index_ + 1) % items_.size());
    }
    MenuItem::activate();
}

} // namespace zen
