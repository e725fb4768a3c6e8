// A menu item of two pictures named like sprites: a frame of the sprite-frame cache, else an image file.
// Both names may be the same picture.
#pragma once

#include <string>

#include "engine/scene/MenuItemSprite.h"

namespace zen {

class MenuItemImage : public MenuItemSprite {
public:
    // Null, with a log line, when the normal picture does not load; an empty selected name keeps the normal one.
    static Ref<MenuItemImage> create(const std::string& normalImage, const std::string& selectedImage,
                                     Callback callback = {});
};

} // namespace zen
