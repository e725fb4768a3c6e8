#include "DemoScene.h"

#include <string>

#include "engine/action/Actions.h"
#include "engine/action/Animate.h"
#include "engine/render/SystemFont.h"
#include "engine/scene/BitmapLabel.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/SystemLabel.h"

namespace zen {

namespace {
constexpr int kBurstTag = 7;
constexpr float kFrameDelay = 1.0f / 15;
} // namespace

Ref<DemoScene> DemoScene::create()
{
    Ref<DemoScene> scene = makeRef<DemoScene>();
    return scene->build() ? scene : nullptr;
}

bool DemoScene::build()
{
    if (!SpriteFrameCache::shared().addSpriteFramesWithFile("sheet/format3.plist")) {
        return false;
    }
    const Size size = Director::shared().getVisibleSize();
    addChild(ColorLayer::create(Color4B{24, 40, 72, 255}, size), -10);

    // Sprites of one sheet, each with its own motion.
    Ref<Sprite> red = Sprite::createWithSpriteFrameName("red.png");
    red->setPosition(size.width * 0.2f, size.height * 0.75f);
    red->setScale(3);
    red->runAction(RepeatForever::create(RotateBy::create(2, 360)));
    addChild(red);

    Ref<Sprite> trimmed = Sprite::createWithSpriteFrameName("blue.png");
    trimmed->setPosition(size.width * 0.5f, size.height * 0.75f);
    trimmed->setScale(3);
    trimmed->runAction(RepeatForever::create(Sequence::create({ScaleTo::create(0.5f, 4), ScaleTo::create(0.5f, 3)})));
    addChild(trimmed);

    Ref<Sprite> turned = Sprite::createWithSpriteFrameName("turned.png");
    turned->setPosition(size.width * 0.8f, size.height * 0.75f);
    turned->setScale(3);
    turned->runAction(
        RepeatForever::create(Sequence::create({MoveBy::create(1, Vec2(0, -30)), MoveBy::create(1, Vec2(0, 30))})));
    addChild(turned);

    // A frame animation looping through four pictures of the sheet.
    Ref<Sprite> animated = Sprite::createWithSpriteFrameName("red.png");
    animated->setPosition(size.width * 0.5f, size.height * 0.55f);
    animated->setScale(4);
    animated->runAction(RepeatForever::create(Animate::create(
        Animation::createWithFrameNames({"red.png", "turned.png", "blue.png", "checker.png"}, kFrameDelay))));
    addChild(animated);

    // Text: a bitmap font and the rounded system font, multi-line and centred.
    Ref<BitmapLabel> title = BitmapLabel::create("Pi\xc3\xb1"
                                                 "atas 0",
                                                 "other-tools/sdf.fnt");
    if (!title) {
        return false;
    }
    title->setPosition(size.width / 2, size.height * 0.92f);
    title->setColor(Color3B{255, 220, 120});
    counter_ = title.get();
    addChild(title);

    Ref<SystemLabel> hint = SystemLabel::create("Tap the button\nfor a burst", SystemFont::kRoundedBoldName, 18);
    hint->setPosition(size.width / 2, size.height * 0.36f);
    hint->setColor(Color3B{238, 238, 238});
    hint->runAction(RepeatForever::create(Sequence::create({FadeTo::create(1, 120), FadeTo::create(1, 255)})));
    addChild(hint);

    // A one-button menu; the burst also fires once at the start so every run shows particles.
    Ref<MenuItemImage> button = MenuItemImage::create("checker.png", "red.png", [this](MenuItem*) { burst(); });
    button->setScale(4);
    button->setPosition(0, -size.height * 0.3f);
    Ref<Menu> menu = Menu::create({button});
    addChild(menu);
    burst();
    return true;
}

void DemoScene::burst()
{
    Ref<ParticleSystem> particles = ParticleSystem::create("particles/burst.plist");
    if (!particles) {
        return;
    }
    const Size size = Director::shared().getVisibleSize();
    particles->setAutoRemoveOnFinish(true);
    particles->setPosition(size.width / 2, size.height * 0.2f);
    addChild(particles, 5, kBurstTag);
    ++bursts_;
    counter_->setString("Pi\xc3\xb1"
                        "atas " +
                        std::to_string(bursts_));
}

} // namespace zen
