// A node holding menu items, with a swallowing touch listener: a touch that begins on a visible, enabled
// item is claimed and the item shows its selected state while the finger is on it; lifting over an item
// activates it. A menu that is invisible, or has an invisible ancestor, ignores touches. Its origin is where
// the items are placed from: the centre of the visible area unless moved.
#pragma once

#include <vector>

#include "engine/input/TouchListener.h"
#include "engine/scene/MenuItem.h"

namespace zen {

class Menu : public Node {
public:
    static Ref<Menu> create(std::vector<Ref<MenuItem>> items = {});

    Menu();

    void addItem(Ref<MenuItem> item, int localZOrder = 0, int tag = Node::kInvalidTag);
    // Side by side, centred on the menu's origin, `padding` points apart (item widths as scaled).
    void alignItemsHorizontallyWithPadding(float padding);
    void alignItemsVerticallyWithPadding(float padding);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    MenuItem* getSelectedItem() const { return selected_.get(); }

    void cleanup() override;

private:
    bool onTouchBegan(const Touch& touch);
    void onTouchMoved(const Touch& touch);
    void onTouchEnded(const Touch& touch, TouchEvent& event);
    MenuItem* itemAt(Vec2 worldPoint) const;
    std::vector<MenuItem*> items() const;

    Ref<TouchListener> listener_;
    Ref<MenuItem> selected_; // kept alive until the touch ends, even if removed meanwhile
    bool enabled_ = true;
    bool tracking_ = false;
};

} // namespace zen
