/*
 * Keeps two image nodes as children of a menu item and makes one of them visible according to the
 * selected state. The setters and the touch hooks all end in showImages, so visibility is decided
 * in one place.
 */
#include "engine/scene/MenuItemSprite.h"

namespace zen {

namespace {
// Below the item's own children (labels, icons added by the game).
constexpr int kImageZ = -1;
} // namespace

Ref<MenuItemSprite> MenuItemSprite::create(Ref<Node> normalImage, Ref<Node> selectedImage, Callback callback)
{
    if (!normalImage) {
        return nullptr;
    }
    Ref<MenuItemSprite> item = makeRef<MenuItemSprite>();
    item->setNormalImage(std::move(normalImage));
    item->setSelectedImage(std::move(selectedImage));
    item->setCallback(std::move(callback));
    return item;
}

void MenuItemSprite::setNormalImage(Ref<Node> image)
{
    // The old picture leaves first, so setting the same node again works: it has no parent by the
    // time it is added back.
    if (normal_) {
        removeChild(normal_.get());
    }
    normal_ = std::move(image);
    if (normal_) {
        normal_->setAnchorPoint(Vec2(0, 0));
        normal_->setPosition(0, 0);
        addChild(normal_, kImageZ);
        setContentSize(normal_->getContentSize());
    }
    showImages();
}

void MenuItemSprite::setSelectedImage(Ref<Node> image)
{
    if (selected_) {
        removeChild(selected_.get());
    }
    selected_ = std::move(image);
    if (selected_) {
        selected_->setAnchorPoint(Vec2(0, 0));
        selected_->setPosition(0, 0);
        addChild(selected_, kImageZ);
    }
    showImages();
}

void MenuItemSprite::showImages()
{
    const bool showSelected = isSelected() && selected_;
    if (normal_) {
        normal_->setVisible(!showSelected);
    }
    if (selected_) {
        selected_->setVisible(showSelected);
    }
}

void MenuItemSprite::selected()
{
    // showImages reads isSelected(), so the base class has to handle the change first.
    MenuItem::selected();
    showImages();
}

void MenuItemSprite::unselected()
{
    MenuItem::unselected();
    showImages();
}

} // namespace zen
