/*
 * Builds a menu item from picture names, each of which may be a cached sprite frame or an image of
 * its own.
 */
#include "engine/scene/MenuItemImage.h"

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

namespace zen {

namespace {

Ref<Sprite> pictureNamed(const std::string& name)
{
    // The frame cache is asked first, so a frame hides an image of the same name.
    if (SpriteFrameCache::shared().hasSpriteFrame(name)) {
        return Sprite::createWithSpriteFrameName(name);
    }
    return Sprite::create(name);
}

} // namespace

Ref<MenuItemImage> MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                         Callback callback)
{
    Ref<Sprite> normal = pictureNamed(normalImage);
    if (!normal) {
        log::warning("menu: no picture %s for an item", normalImage.c_str());
        return nullptr;
    }
    Ref<MenuItemImage> item = makeRef<MenuItemImage>();
    item->setNormalImage(normal);
    // Only the normal picture is required; an empty name here skips the lookup and sets no
    // selected picture.
    if (!selectedImage.empty()) {
        item->setSelectedImage(pictureNamed(selectedImage));
    }
    item->setCallback(std::move(callback));
    return item;
}

} // namespace zen
