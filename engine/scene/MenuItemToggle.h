// A menu item that cycles through sub-items (an off face and an on face): activating it selects the next
// sub-item, then runs the callback, which reads the new index.
#pragma once

#include <vector>

#include "engine/scene/MenuItem.h"

namespace zen {

class MenuItemToggle : public MenuItem {
public:
    // Null without sub-items. Index 0 shows first.
    static Ref<MenuItemToggle> create(Callback callback, std::vector<Ref<MenuItem>> items);

    // An index out of range is ignored.
    void setSelectedIndex(std::size_t index);
    std::size_t getSelectedIndex() const { return index_; }
    MenuItem* getSelectedItem() const { return items_.empty() ? nullptr : items_[index_].get(); }
    const std::vector<Ref<MenuItem>>& getSubItems() const { return items_; }

    void selected() override;
    void unselected() override;
    void activate() override;

private:
    std::vector<Ref<MenuItem>> items_;
    std::size_t index_ = 0;
};

} // namespace zen
