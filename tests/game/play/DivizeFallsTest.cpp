/*
 * Lets pinatas and freed fish fall over a bare layer and checks their path, their spin, what they
 * leave behind and when they are removed. Each test notes the layer's children, starts a fall, and
 * finds the new node as the one not there before. Random draws are scripted where an exact end
 * point is expected, and the candies a goal throws up are caught by a callback instead of being
 * made into nodes. Starting points are given in the grid's coordinates, 100 below the layer's.
 */
#include "game/play/DivizeFalls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "PlayStage.h"
#include "engine/scene/BitmapLabel.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/play/BubblesNode.h"

namespace {

using namespace playtest;

// A layer with an empty grid on it and a DivizeFalls that adds its nodes to that layer. The end
// points worked out in the tests rest on the layer's size of 320 by 480.
class DivizeFallsTest : public PlayStage {
protected:
    void SetUp() override
    {
        PlayStage::SetUp();
        layer = zen::Node::create();
        layer->setContentSize(zen::Size(320, 480));
        scene->addChild(layer);
        grid = BubblesNode::create(nullptr);
        // Off the layer's origin on purpose for the numbers below: a point at y 220 in the grid is
        // at y 320 in the layer, so a missed conversion would show.
        grid->setPosition(0, 100);
        layer->addChild(grid);
        falls =
            std::make_unique<DivizeFalls>(layer.get(), grid.get(), [this](BubbleGrid::BubbleType type, zen::Vec2 at) {
                candies.push_back({type, at});
            });
    }
    void TearDown() override
    {
        // Goes first, while the layer and the grid it was given as plain pointers still exist.
        falls.reset();
        PlayStage::TearDown();
    }

    using Children = std::vector<zen::Ref<zen::Node>>;
    // The children of the layer that `before` did not hold, in draw order.
    std::vector<zen::Node*> added(const Children& before) const
    {
        std::vector<zen::Node*> nodes;
        // The earlier list holds references, so a child that has left the layer since is kept
        // alive and a new node cannot turn up at its address and be taken for an old one.
        for (const zen::Ref<zen::Node>& child : layer->getChildren()) {
            if (std::find(before.begin(), before.end(), child) == before.end()) {
                nodes.push_back(child.get());
            }
        }
        return nodes;
    }
    static bool shows(zen::Node* node, const std::string& frame)
    {
        auto* sprite = dynamic_cast<zen::Sprite*>(node);
        // A node that is not a sprite gives false here, not a failed cast further on.
        return sprite && sprite->isFrameDisplayed(zen::SpriteFrameCache::shared().getSpriteFrameByName(frame));
    }

    zen::Ref<zen::Node> layer;
    zen::Ref<BubblesNode> grid;
    std::unique_ptr<DivizeFalls> falls;
    std::vector<std::pair<BubbleGrid::BubbleType, zen::Vec2>> candies;
};

} // namespace

TEST_F(DivizeFallsTest, AnOrdinaryPinataSpinsOffToOneSideThenShowsItsDropPoints)
{
    scriptJitter({0.5});
    const Children before = layer->getChildren();
    falls->addFallingNormalDivize({100, 220}, BubbleGrid::Red); // y 320 in the layer: a one-second fall
    ASSERT_EQ(added(before).size(), 1u);
    // The reference keeps the pinata alive after the layer drops it, so its last position and
    // rotation can still be read.
    zen::Ref<zen::Node> pinata(added(before)[0]);
    EXPECT_TRUE(shows(pinata.get(), "divize-red-hit.png"));
    EXPECT_EQ(pinata->getLocalZOrder(), DivizeFalls::kFallingZOrder);
    EXPECT_EQ(pinata->getPosition(), zen::Vec2(100, 320));
    seconds(0.5f);
    // Half the second gives half of the 20 degrees, so the spin runs evenly.
    EXPECT_NEAR(pinata->getRotation(), 10, 0.5);
    seconds(0.5f);
    EXPECT_EQ(pinata->getParent(), nullptr);
    EXPECT_NEAR(pinata->getRotation(), 20, 1e-3);
    // dx = 320 x 0.12 + 0.5 x 320 x 0.035 = 44; the fall ends a tenth of the screen below it.
    EXPECT_NEAR(pinata->getPositionX(), 144, 1e-3);
    EXPECT_NEAR(pinata->getPositionY(), -48, 1e-3);

    const std::vector<zen::Node*> points = added(before);
    // The pinata has gone, so the one new child left is its points label.
    ASSERT_EQ(points.size(), 1u);
    auto* label = dynamic_cast<zen::BitmapLabel*>(points[0]);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "250");
    EXPECT_EQ(label->getLocalZOrder(), DivizeFalls::kPointsZOrder);
    EXPECT_FLOAT_EQ(label->getScale(), 0.3f);
    // Where the pinata left the screen, its whole label on the screen's bottom edge (the grid's place counts
    // no more).
    EXPECT_NEAR(label->getPositionX(), 144, 1e-3);
    // Half the label's height above 0 puts its lower edge exactly on the bottom of the screen.
    EXPECT_NEAR(label->getPositionY(), label->getBoundingBox().size.height / 2, 0.5);
    zen::Ref<zen::Node> held(label);
    seconds(1.6f);
    EXPECT_EQ(held->getParent(), nullptr);
}

TEST_F(DivizeFallsTest, SuccessiveFallsAlternateTheirSpin)
{
    std::vector<float> spins;
    for (int i = 0; i < 3; ++i) {
        // Noted afresh on each pass, because the points label of the fall before can still be on
        // the layer and would otherwise be found first.
        const Children before = layer->getChildren();
        falls->addFallingNormalDivize({100, 220}, BubbleGrid::Blue);
        zen::Ref<zen::Node> pinata(added(before).at(0));
        seconds(1);
        spins.push_back(pinata->getRotation());
        // The sideways draw is not scripted here, so the side is checked and not the distance: to
        // the right of 100 exactly when the rotation is positive.
        EXPECT_EQ(pinata->getPositionX() > 100, pinata->getRotation() > 0) << "it flies the way it spins";
    }
    EXPECT_NEAR(spins[0], 20, 1e-3);
    EXPECT_NEAR(spins[1], -20, 1e-3);
    EXPECT_NEAR(spins[2], 20, 1e-3);
}

TEST_F(DivizeFallsTest, ADrivenOutPointsLabelStaysOnTheLayer)
{
    // The first fall goes right by at least 320 x 0.12 = 38.4, so from 310 it ends beyond 348, off
    // the layer. The label centred there has to be moved back until its right edge is within 320.
    falls->addFallingNormalDivize({310, 220}, BubbleGrid::Green);
    seconds(1.1f);
    const auto* label = dynamic_cast<zen::BitmapLabel*>(layer->getChildren().back().get());
    ASSERT_NE(label, nullptr);
    EXPECT_LE(label->getPositionX() + label->getBoundingBox().size.width / 2, 320.01f);
}

TEST_F(DivizeFallsTest, AFreedTrappedFishDriftsDownTheMiddleAlternatingSides)
{
    // One draw for each fish, both 0.5, so the two drifts are equally long and differ in side
    // alone.
    scriptJitter({0.5, 0.5});
    std::vector<zen::Ref<zen::Node>> fish;
    for (int i = 0; i < 2; ++i) {
        const Children before = layer->getChildren();
        // The x of 60 has no part in the end point: both fish finish about the middle of the
        // layer, at 160 + 12.8 and 160 - 12.8.
        falls->addFallingCandiedDivize(BubbleGrid::OrangeTrapped, {60, 100}); // y 200: a one-second drift
        fish.emplace_back(added(before).at(0));
        EXPECT_TRUE(shows(fish.back().get(), "divize-orange-happy.png"));
        EXPECT_EQ(fish.back()->getLocalZOrder(), DivizeFalls::kCandiedZOrder);
    }
    seconds(0.9f);
    EXPECT_NE(fish[0]->getParent(), nullptr);
    seconds(0.1f);
    // dx = 320 x 0.01 + 0.5 x 320 x 0.06 = 12.8 either side of the middle.
    EXPECT_NEAR(fish[0]->getPositionX(), 172.8f, 1e-3);
    EXPECT_NEAR(fish[1]->getPositionX(), 147.2f, 1e-3);
    EXPECT_NEAR(fish[0]->getPositionY(), -48, 1e-3);
    EXPECT_EQ(fish[0]->getParent(), nullptr);
}

TEST_F(DivizeFallsTest, AGoalDropsToTheBottomBurstsAndThrowsUpThreeCandies)
{
    // The first value decides the spin, the other four are the x and y offsets of the second and
    // third candy.
    scriptJitter({0.7, 0.5, 0.5, 0.25, 0.75});
    const Children before = layer->getChildren();
    falls->addFallingGoalDivize({160, 280}, BubbleGrid::Purple); // y 380: a one-second drop
    EXPECT_EQ(playedEffects(), std::vector<std::string>{"SoundEffects/DivizeDrop-Goal.mp3"});
    zen::Ref<zen::Node> goal(added(before).at(0));
    EXPECT_TRUE(shows(goal.get(), "divize-goal-purple-hit.png"));
    seconds(0.99f);
    EXPECT_TRUE(candies.empty());
    // Two frames at 60 Hz carry the time from 0.99 s past the full second, so the landing falls
    // between the empty check and the ones below.
    frames(2);
    EXPECT_EQ(goal->getParent(), nullptr);
    EXPECT_NEAR(goal->getRotation(), -20, 1e-3) << "a coin flip of 0.7 spins it back";
    EXPECT_EQ(playedEffects(),
              (std::vector<std::string>{"SoundEffects/DivizeDrop-Goal.mp3", "SoundEffects/DivizeBurst-Goal.mp3",
                                        "SoundEffects/CandyDrop.mp3"}));
    ASSERT_EQ(candies.size(), 3u);
    const float a = 32; // a tenth of the layer's width
    const zen::Vec2 at(160, 0);
    // The first candy starts where the goal landed. The second starts at 160 - 16 = 144 and 16
    // below, the third at 160 + 8 = 168 and 24 below.
    EXPECT_EQ(candies[0].second, at);
    EXPECT_NEAR(candies[1].second.x, at.x - 0.5f * a, 1e-3);
    EXPECT_NEAR(candies[1].second.y, at.y - 0.5f * a, 1e-3);
    EXPECT_NEAR(candies[2].second.x, at.x + 0.25f * a, 1e-3);
    EXPECT_NEAR(candies[2].second.y, at.y - 0.75f * a, 1e-3);
    for (const auto& [type, point] : candies) {
        EXPECT_EQ(type, BubbleGrid::Purple);
    }
    const zen::ParticleSystem* burst = nullptr;
    for (const zen::Ref<zen::Node>& child : layer->getChildren()) {
        // Keeps the first particle system found and passes over later ones.
        burst = burst ? burst : dynamic_cast<const zen::ParticleSystem*>(child.get());
    }
    ASSERT_NE(burst, nullptr);
    // One step below the falling pinatas, so those still coming down are drawn over the burst.
    EXPECT_EQ(burst->getLocalZOrder(), DivizeFalls::kFallingZOrder - 1);
    EXPECT_EQ(burst->getPosition(), at);
}
