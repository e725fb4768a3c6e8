#include "engine/scene/MenuItem.h"

namespace zen {

MenuItem::MenuItem()
{
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

void MenuItem::activate()
{
    if (enabled_ && callback_) {
        Ref<MenuItem> keepAlive(this); // the callback may remove the menu, and this item with it
        callback_(this);
    }
}

} // namespace zen
