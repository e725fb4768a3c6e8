/*
 * Wraps a single menu button in a node of the button's size, anchored at its centre, and passes a
 * tap on to the host's share prompt.
 */
#include "game/ui/ShareLikeNode.h"

#include "engine/scene/MenuItemImage.h"
#include "game/base/AndroidHostCalls.h"
#include "game/ui/DialogStyle.h"

zen::Ref<ShareLikeNode> ShareLikeNode::create()
{
    return zen::makeRef<ShareLikeNode>();
}

ShareLikeNode::ShareLikeNode()
{
    setAnchorPoint({0.5f, 0.5f});
    menu_ = zen::Menu::create();
    menu_->setPosition(0, 0);
    addChild(menu_);
    zen::Ref<zen::MenuItemImage> item =
        zen::MenuItemImage::create(DialogStyle::kBigButtonUp, DialogStyle::kBigButtonDown);
    // Without the art the menu stays empty and getShareButton() returns null, which the settings
    // dialog checks before registering the button.
    if (!item) {
        return;
    }
    button_ = item;
    const zen::Size size = item->getContentSize();
    setContentSize(size);
    // Half the size puts the button exactly over the node's own box.
    item->setPosition(size.width / 2, size.height / 2);
    menu_->addItem(item);
    if (zen::Sprite* icon = DialogStyle::addIcon(item.get(), kIconFrame)) {
        icon->setPositionX(0.22f * size.width);
    }
    DialogStyle::addLabel(item.get(), kLabelText, DialogStyle::kOrangeFont)->setPositionX(0.6f * size.width);
    item->setCallback([this](zen::MenuItem*) { tapShare(); });
}

void ShareLikeNode::tapShare()
{
    AndroidPromptShareJNI("");
}
