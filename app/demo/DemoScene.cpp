/*
 * Builds the whole demo screen in one pass from the names in a DemoArt: sheets, backdrop, moving
 * sprites, labels and the menu. build() gives up at the first missing sheet, picture, frame, title
 * font or button, and create() then returns null. burst() serves both the button and the end of
 * build(), and shares the title label and the count with it.
 */
#include "DemoScene.h"

#include <algorithm>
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
// With the fixtures' scale of 3 the sprite swells to 4, with the game's 1.2 to 1.6.
constexpr float kPulse = 4.0f / 3; // how far the middle sprite swells, as a multiple of its scale
constexpr Color4B kBackground{24, 40, 72, 255};
} // namespace

Ref<DemoScene> DemoScene::create(const DemoArt& art)
{
    Ref<DemoScene> scene = makeRef<DemoScene>();
    scene->art_ = art;
    // The art is copied in before this call because build() reads its names from art_. On failure
    // the half-built scene goes away with its last reference.
    return scene->build() ? scene : nullptr;
}

bool DemoScene::build()
{
    // The sheets come first because the sprites and the animation below are found by frame name in
    // this cache.
    for (const std::string& sheet : art_.sheets) {
        if (!SpriteFrameCache::shared().addSpriteFramesWithFile(sheet)) {
            return false;
        }
    }
    const Size size = Director::shared().getVisibleSize();
    addChild(ColorLayer::create(kBackground, size), -10);
    if (!art_.background.empty()) {
        Ref<Sprite> picture = Sprite::create(art_.background);
        if (!picture) {
            return false;
        }
        // Cover the screen whatever its shape; the picture's middle stays in the middle.
        const Size own = picture->getContentSize();
        // The larger ratio wins, so neither side falls short. A 640 by 480 picture on a 320 by 480
        // screen has the ratios 0.5 and 1; scale 1 fills the height and lets 160 points hang over
        // on each side.
        picture->setScale(std::max(size.width / own.width, size.height / own.height));
        picture->setPosition(size.width / 2, size.height / 2);
        addChild(picture, -9);
    }

    // Sprites of the sheets, each with its own motion.
    const float scale = art_.spriteScale;
    // Each motion ends where it began, a full turn or a pair of opposite steps, so repeating it
    // does not drift.
    if (!addSprite(art_.sprites[0], size.width * 0.2f, size.height * 0.75f, scale,
                   RepeatForever::create(RotateBy::create(2, 360))) ||
        !addSprite(art_.sprites[1], size.width * 0.5f, size.height * 0.75f, scale,
                   RepeatForever::create(
                       Sequence::create({ScaleTo::create(0.5f, scale * kPulse), ScaleTo::create(0.5f, scale)}))) ||
        !addSprite(art_.sprites[2], size.width * 0.8f, size.height * 0.75f, scale,
                   RepeatForever::create(
                       Sequence::create({MoveBy::create(1, Vec2(0, -30)), MoveBy::create(1, Vec2(0, 30))})))) {
        return false;
    }

    // A frame animation looping through pictures of the sheets.
    Ref<Animation> animation = Animation::createWithFrameNames(art_.animationFrames, kFrameDelay);
    // The first frame doubles as the sprite's starting picture. Twelve frames at 1/15 second make
    // a loop of 0.8 seconds.
    if (!animation || !addSprite(art_.animationFrames.front(), size.width * 0.5f, size.height * 0.55f,
                                 art_.animationScale, RepeatForever::create(Animate::create(animation)))) {
        return false;
    }

    // Text: a bitmap font and the rounded system font, multi-line and centred.
    Ref<BitmapLabel> title = BitmapLabel::create("Pi\xc3\xb1"
                                                 "atas 0",
                                                 art_.font);
    if (!title) {
        return false;
    }
    title->setPosition(size.width / 2, size.height * 0.92f);
    title->setColor(art_.titleColor);
    // A plain pointer that burst() writes through later; it relies on the label staying a child of
    // this scene.
    counter_ = title.get();
    addChild(title);

    Ref<SystemLabel> hint = SystemLabel::create("Tap the button\nfor a burst", SystemFont::kRoundedBoldName, 18);
    hint->setPosition(size.width / 2, size.height * 0.36f);
    hint->setColor(art_.hintColor);
    hint->runAction(RepeatForever::create(Sequence::create({FadeTo::create(1, 120), FadeTo::create(1, 255)})));
    addChild(hint);

    // A one-button menu; the burst also fires once at the start so every run shows particles.
    Ref<MenuItemImage> button = MenuItemImage::create(art_.buttonUp, art_.buttonDown, [this](MenuItem*) { burst(); });
    if (!button) {
        return false;
    }
    button->setScale(art_.buttonScale);
    // Counted from the menu's origin. With that in the middle of the screen, 0.5 - 0.3 gives the
    // height of 0.2 at which burst() places its particles.
    button->setPosition(0, -size.height * 0.3f);
    Ref<Menu> menu = Menu::create({button});
    addChild(menu);
    // Has to come after counter_ is set. It also means that the title already counts 1 when the
    // scene is first shown.
    burst();
    return true;
}

bool DemoScene::addSprite(const std::string& frame, float x, float y, float scale, Ref<Action> motion)
{
    Ref<Sprite> sprite = Sprite::createWithSpriteFrameName(frame);
    if (!sprite) {
        return false;
    }
    sprite->setPosition(x, y);
    sprite->setScale(scale);
    sprite->runAction(std::move(motion));
    addChild(sprite);
    return true;
}

void DemoScene::burst()
{
    Ref<ParticleSystem> particles = ParticleSystem::create(art_.particles);
    // A missing emitter skips the count as well, and build() still succeeds.
    if (!particles) {
        return;
    }
    const Size size = Director::shared().getVisibleSize();
    // Each burst adds a node of its own under the same tag, so finished ones must remove
    // themselves or they would pile up.
    particles->setAutoRemoveOnFinish(true);
    particles->setPosition(size.width / 2, size.height * 0.2f);
    addChild(particles, 5, kBurstTag);
    ++bursts_;
    // The literal is split because a hex escape swallows all hex digits after it, and the "a" that
    // follows would be one.
    counter_->setString("Pi\xc3\xb1"
                        "atas " +
                        std::to_string(bursts_));
}

} // namespace zen
