// What lies outside the visible rectangle is not drawn: quads that miss it are dropped, and a node that asks for
// it skips the children placed beyond its margin, subtrees included.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/ColorLayer.h"
#include "tests/engine/scene/SceneTestFixture.h"

namespace zen {
namespace {

using testing::SceneTest;

// A 10 x 10 colour layer centred on its position; its red channel names it.
Ref<ColorLayer> marker(std::uint8_t id, Vec2 position)
{
    auto layer = ColorLayer::create({id, 0, 0, 255}, Size(10, 10));
    layer->setAnchorPoint({0.5f, 0.5f});
    layer->setPosition(position);
    return layer;
}

std::vector<int> drawnIds()
{
    std::vector<int> ids;
    for (const DrawCommand& command : Director::shared().getDrawList().commands()) {
        if (command.kind == DrawCommand::Kind::Quad) {
            ids.push_back(command.quad.color.r);
        }
    }
    return ids;
}

TEST_F(SceneTest, QuadsOutsideTheVisibleRectangleAreNotDrawn)
{
    // The visible rectangle is 320 x 480 points from the origin.
    struct Case {
        Vec2 position;
        bool drawn;
    };
    const Case cases[] = {
        {{160, 240}, true}, {{-4, 240}, true},   {{324, 240}, true},  {{160, 484}, true}, {{160, -6}, false},
        {{-6, 240}, false}, {{326, 240}, false}, {{160, 486}, false}, {{-6, -6}, false},  {{160, 5000}, false},
    };
    for (const Case& c : cases) {
        scene->removeAllChildren();
        scene->addChild(marker(1, c.position));
        frames(1);
        EXPECT_EQ(drawnIds().size(), c.drawn ? 1u : 0u) << c.position.x << "," << c.position.y;
    }
}

TEST_F(SceneTest, TheVisibleRectangleIsInTheWorldSoAMovedParentBringsItsChildrenIn)
{
    auto band = Node::create();
    scene->addChild(band);
    band->addChild(marker(1, {100, 1000}));
    frames(1);
    EXPECT_TRUE(drawnIds().empty());
    band->setPosition(0, -800);
    frames(1);
    EXPECT_EQ(drawnIds(), std::vector<int>{1});
    band->setScale(0.4f); // the child comes to (40, 400)
    band->setPosition(0, 0);
    frames(1);
    EXPECT_EQ(drawnIds(), std::vector<int>{1});
}

TEST_F(SceneTest, WithoutAViewNothingIsCulled)
{
    Director::shared().setView(nullptr);
    scene->addChild(marker(1, {-500, -500}));
    frames(1);
    EXPECT_EQ(drawnIds(), std::vector<int>{1});
}

TEST_F(SceneTest, AChildCullMarginSkipsChildrenBeyondItWithTheirSubtrees)
{
    auto grid = Node::create();
    grid->setChildCullMargin(20);
    grid->setPosition(0, -1000); // rows 1000 to 1480 of the grid are on screen
    scene->addChild(grid);
    // Each cell carries a child drawn 35 points above it.
    for (const auto& [id, y] : {std::pair<int, float>{1, 985}, {2, 975}, {3, 1200}, {4, 1495}, {5, 1505}}) {
        auto cell = marker(static_cast<std::uint8_t>(id), {100, y});
        auto above = marker(static_cast<std::uint8_t>(id + 100), {5, 40});
        cell->addChild(above);
        grid->addChild(cell);
    }
    frames(1);
    // Cells 1 and 4 are visited but their own quads miss the screen; cell 2 lies beyond the margin, so its
    // child, which would show, is skipped with it; cell 5 and its child are off screen either way.
    EXPECT_EQ(drawnIds(), (std::vector<int>{101, 3, 103}));

    grid->setChildCullMargin(0);
    frames(1);
    EXPECT_EQ(drawnIds(), (std::vector<int>{101, 102, 3, 103}));
}

TEST_F(SceneTest, AChildCullMarginFollowsScaleAndPosition)
{
    auto grid = Node::create();
    grid->setChildCullMargin(1);
    grid->setScale(2);
    grid->setPosition(-100, 0); // node x 50 is screen x 0
    scene->addChild(grid);
    grid->addChild(marker(1, {48, 100}));  // screen x -4: a margin of 1 node point is 2 screen points
    grid->addChild(marker(2, {52, 100}));  // screen x 4
    grid->addChild(marker(3, {210, 100})); // screen x 320
    grid->addChild(marker(4, {212, 100})); // screen x 324: beyond the margin, skipped though its quad would show
    frames(1);
    EXPECT_EQ(drawnIds(), (std::vector<int>{2, 3}));
}

TEST_F(SceneTest, AZeroScaledNodeWithACullMarginDrawsAsWithout)
{
    auto grid = Node::create();
    grid->setChildCullMargin(10);
    grid->setScale(0);
    scene->addChild(grid);
    grid->addChild(marker(1, {100, 100}));
    frames(1);
    EXPECT_EQ(drawnIds(), std::vector<int>{1});
}

} // namespace
} // namespace zen
