/*
 * Builds the labels, icons and pictures that dialogs put on their panels and buttons. Labels
 * travel as plain nodes, so textOf and setText find the concrete label class at run time, while
 * addIcon and addLabel build on picture, bitmapLabel and fitWidth. The functions keep no state of
 * their own, and the raw pointers they return rely on the item holding the new child.
 */
#include "game/ui/DialogStyle.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"

namespace DialogStyle {

float visibleWidth()
{
    return zen::Director::shared().getVisibleSize().width;
}

zen::Ref<zen::SystemLabel> systemLabel(const std::string& text, float size, zen::Color3B color)
{
    zen::Ref<zen::SystemLabel> label = zen::SystemLabel::create(text, kSystemFont, size);
    label->setColor(color);
    return label;
}

zen::Ref<zen::Node> bitmapLabel(const std::string& text, const std::string& font, float scale)
{
    zen::Ref<zen::Node> label = zen::BitmapLabel::create(text, font);
    if (!label) {
        label = zen::Node::create();
        label->setAnchorPoint({0.5f, 0.5f});
    }
    label->setScale(scale);
    return label;
}

std::string textOf(const zen::Node* label)
{
    // A dynamic_cast of null gives null, so a label that was never made also reads as empty text.
    if (const auto* bitmap = dynamic_cast<const zen::BitmapLabel*>(label)) {
        return bitmap->getString();
    }
    if (const auto* system = dynamic_cast<const zen::SystemLabel*>(label)) {
        return system->getString();
    }
    return {};
}

void setText(zen::Node* label, const std::string& text)
{
    if (auto* bitmap = dynamic_cast<zen::BitmapLabel*>(label)) {
        bitmap->setString(text);
    } else if (auto* system = dynamic_cast<zen::SystemLabel*>(label)) {
        system->setString(text);
    }
}

void fitWidth(zen::Node* label, float room)
{
    // Content size leaves out the node's own scale, hence the product. A label 300 wide at scale
    // 0.8 measures 240; with room for 180 its scale becomes 0.6.
    const float width = label->getContentSize().width * label->getScaleX();
    if (width > room && width > 0) {
        label->setScale(label->getScaleX() * room / width);
    }
}

zen::Ref<zen::Sprite> picture(const std::string& name)
{
    // The sheets' frames are the .png names; whole pictures ship as .pvr.ccz and .jpg files.
    if (name.ends_with(".png")) {
        if (zen::SpriteFrame* frame = zen::SpriteFrameCache::shared().getSpriteFrameByName(name)) {
            return zen::Sprite::createWithSpriteFrame(frame);
        }
    }
    // A .png name that no loaded sheet knows falls through to here and is tried as a file.
    zen::Ref<zen::Sprite> sprite = zen::Sprite::create(name);
    if (!sprite) {
        zen::log::warning("DialogStyle: no picture %s", name.c_str());
    }
    return sprite;
}

zen::Sprite* addIcon(zen::Node* item, const std::string& frame, float scale)
{
    zen::Ref<zen::Sprite> icon = picture(frame);
    if (!icon) {
        return nullptr;
    }
    const zen::Size size = item->getContentSize();
    icon->setPosition(size.width / 2, size.height / 2);
    icon->setScale(scale);
    item->addChild(icon, 1);
    return icon.get();
}

zen::Node* addLabel(zen::Node* item, const std::string& text, const std::string& font, float scale)
{
    zen::Ref<zen::Node> label = bitmapLabel(text, font, scale);
    const zen::Size size = item->getContentSize();
    label->setPosition(size.width / 2, size.height / 2);
    fitWidth(label.get(), kLabelRoom * size.width);
    // One level above addIcon's 1, so the text draws over an icon on the same item.
    item->addChild(label, 2);
    return label.get();
}

} // namespace DialogStyle
