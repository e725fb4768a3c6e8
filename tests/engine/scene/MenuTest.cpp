/*
 * Drives a menu through the input queue, as a real touch would, and observes item selection,
 * images and a counter raised by the item's callback. The fixture puts one item in a menu in the
 * scene, and the helpers turn a touch phase into a queued event followed by a frame. The tests
 * then vary what surrounds that touch: sliding off, hidden ancestors, a listener underneath,
 * toggles, and a callback that removes the menu.
 */
#include "engine/scene/Menu.h"

#include <gtest/gtest.h>

#include "RenderSceneTest.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemToggle.h"
#include "engine/scene/Sprite.h"

using namespace zen;

namespace {

class MenuTest : public zen::testing::RenderSceneTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the scene used below belongs to it.
        RenderSceneTest::SetUp();
        ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("sheet/format3.plist"));
        // A 16 x 16 item at (100, 100) of a menu placed at the origin.
        item = MenuItemImage::create("red.png", "checker.png", [this](MenuItem*) { ++activations; });
        item->setPosition(100, 100);
        menu = Menu::create({item});
        menu->setPosition(0, 0);
        scene->addChild(menu);
    }

    void touch(TouchPhase phase, Vec2 location)
    {
        Director::shared().getInputQueue().pushTouch(phase, 0, location);
        // Queued touches are delivered while a frame runs, so without this the caller would see no
        // effect.
        frames(1);
    }

    void tap(Vec2 location)
    {
        // Press and release fall in separate frames.
        touch(TouchPhase::Began, location);
        touch(TouchPhase::Ended, location);
    }

    Ref<MenuItemImage> item;
    Ref<Menu> menu;
    int activations = 0;
};

} // namespace

TEST_F(MenuTest, ShowsTheSelectedImageWhilePressedAndActivatesOnRelease)
{
    // Off centre on purpose: the item spans 92 to 108 on both axes, so (104, 96) is still inside.
    touch(TouchPhase::Began, {104, 96});
    EXPECT_TRUE(item->isSelected());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_EQ(activations, 0);
    touch(TouchPhase::Ended, {104, 96});
    EXPECT_EQ(activations, 1);
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(item->getNormalImage()->isVisible());
}

TEST_F(MenuTest, ReleaseAwayFromTheItemDoesNothing)
{
    touch(TouchPhase::Began, {100, 100});
    touch(TouchPhase::Moved, {200, 200});
    // Leaving the item deselects it, but the menu keeps following the touch.
    EXPECT_FALSE(item->isSelected());
    touch(TouchPhase::Ended, {200, 200});
    EXPECT_EQ(activations, 0);

    // Sliding back onto the item selects it again; lifting there activates.
    touch(TouchPhase::Began, {100, 100});
    touch(TouchPhase::Moved, {300, 300});
    touch(TouchPhase::Moved, {101, 101});
    EXPECT_TRUE(item->isSelected());
    touch(TouchPhase::Ended, {101, 101});
    EXPECT_EQ(activations, 1);

    // A touch that begins outside every item is not claimed.
    tap({10, 10});
    EXPECT_EQ(activations, 1);
}

TEST_F(MenuTest, SwallowsTheTouchItClaims)
{
    int below = 0;
    auto layer = Node::create();
    // At z -1 the layer lies under the menu, so the menu is offered the touch first.
    scene->addChild(layer, -1);
    auto listener = TouchListener::create();
    listener->onTouchBegan = [&](const Touch&, TouchEvent&) {
        ++below;
        return true;
    };
    Director::shared().getEventDispatcher().addTouchListener(listener, layer.get());
    tap({100, 100});
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(below, 0);
    // No item lies here, so the menu does not claim the touch and it reaches the listener below.
    tap({10, 10});
    EXPECT_EQ(below, 1);
}

TEST_F(MenuTest, IgnoresTouchesWhenItOrAnAncestorIsInvisible)
{
    auto dialog = Node::create();
    // Detached without cleanup, since cleanup drops the touch listeners attached to a subtree.
    menu->removeFromParent(false);
    dialog->addChild(menu);
    scene->addChild(dialog);

    // The three taps hide one level at a time: the dialog, then the menu, then the item.
    dialog->setVisible(false);
    tap({100, 100});
    menu->setVisible(false);
    dialog->setVisible(true);
    tap({100, 100});
    menu->setVisible(true);
    item->setVisible(false);
    tap({100, 100});
    EXPECT_EQ(activations, 0);
    item->setVisible(true);
    tap({100, 100});
    EXPECT_EQ(activations, 1);
}

TEST_F(MenuTest, TheSamePictureMayServeBothStates)
{
    auto same = MenuItemImage::create("checker.png", "checker.png");
    ASSERT_TRUE(same);
    EXPECT_EQ(same->getContentSize(), Size(16, 16));
    // Without a loadable picture there is no item, only a null Ref.
    EXPECT_FALSE(MenuItemImage::create("none.png", "none.png"));
}

TEST_F(MenuTest, ToggleFlipsBeforeItsCallback)
{
    std::vector<std::size_t> seen;
    auto off = MenuItemImage::create("red.png", "red.png");
    auto on = MenuItemImage::create("turned.png", "turned.png");
    off->setTag(7);
    on->setTag(8);
    Ref<MenuItemToggle> toggle = MenuItemToggle::create(
        [&](MenuItem* sender) { seen.push_back(static_cast<MenuItemToggle*>(sender)->getSelectedIndex()); }, {off, on});
    toggle->setPosition(200, 100);
    toggle->setTag(19);
    menu->addItem(toggle);
    EXPECT_EQ(toggle->getContentSize(), Size(16, 16));

    tap({200, 100});
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);
    // The toggle takes the size of the face it shows, here the 8 x 16 one.
    EXPECT_EQ(toggle->getContentSize(), Size(8, 16));
    tap({200, 100});
    // The callback saw 1 on the first tap and 0 on the second, so the index had already changed
    // when it ran.
    EXPECT_EQ(seen, (std::vector<std::size_t>{1, 0}));
    toggle->setSelectedIndex(1);
    // Only indices 0 and 1 exist, so 5 is ignored and the selection stays at 1.
    toggle->setSelectedIndex(5);
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);
    EXPECT_EQ(menu->getChildByTag(19), toggle.get());
    // Showing a face does not take its tag away.
    EXPECT_EQ(toggle->getChildByTag(8), on.get());
    // The face not shown is no longer a child, so its tag finds nothing.
    EXPECT_EQ(toggle->getChildByTag(7), nullptr);
    toggle->setSelectedIndex(0);
    EXPECT_EQ(toggle->getChildByTag(7), off.get());
    EXPECT_EQ(on->getTag(), 8);
}

TEST_F(MenuTest, AlignsItemsHorizontallyWithPadding)
{
    auto second = MenuItemImage::create("turned.png", "turned.png");
    second->setScale(2);
    menu->addItem(second);
    menu->alignItemsHorizontallyWithPadding(4);
    // Widths 16 and 2 x 8, 4 apart: 36 wide, centred on the menu's origin.
    EXPECT_FLOAT_EQ(item->getPositionX(), -18 + 8);
    EXPECT_FLOAT_EQ(second->getPositionX(), -18 + 16 + 4 + 8);
    EXPECT_FLOAT_EQ(second->getPositionY(), 0);
}

TEST_F(MenuTest, CallbackMayRemoveTheMenu)
{
    Menu* raw = menu.get();
    // The callback holds a plain pointer. A Ref to the menu would form a cycle from menu to item
    // to callback, and nothing would be released.
    item->setCallback([this, raw](MenuItem*) {
        ++activations;
        raw->removeFromParent();
    });
    // With the fixture's own references gone, the scene holds the menu, so removal inside the
    // callback can release the menu and item while the touch is still being handled.
    menu = nullptr;
    item = nullptr;
    tap({100, 100});
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}
