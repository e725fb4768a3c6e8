/*
 * Covers actions built from other actions: sequences, spawns, repeats and eased wrappers. The
 * plain tests check durations without any node, while the scene tests run composites on nodes and
 * count callbacks or read properties after a known number of frames. Together they fix how
 * durations combine, how rounds follow each other, and how tags, clones and null steps behave.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/action/Actions.h"
#include "tests/engine/scene/SceneTestFixture.h"

namespace zen {
namespace {

using testing::SceneTest;

// An instant step with no effect, used where a composite needs a member that adds no time.
Ref<FiniteTimeAction> call()
{
    return CallFunc::create([] {});
}

TEST(CompositeAction, TotalDurations)
{
    struct Case {
        const char* name;
        Ref<Action> action;
        float duration;
    };
    const Case cases[] = {
        {"sequence", Sequence::create({MoveBy::create(0.5f, {}), DelayTime::create(0.25f), call()}), 0.75f},
        {"spawn takes the longest",
         Spawn::create({ScaleTo::create(0.3f, 1), Sequence::create({DelayTime::create(0.2f), FadeOut::create(0.2f)})}),
         0.4f},
        {"repeat", Repeat::create(Sequence::create({ScaleTo::create(0.66f, 1.1f), ScaleTo::create(0.67f, 1)}), 3),
         3.99f},
        {"eased sequence", EaseOut::create(Sequence::create({DelayTime::create(1), DelayTime::create(2)}), 2), 3},
        {"instants only", Sequence::create({call(), Hide::create(), RemoveSelf::create()}), 0},
        {"empty sequence", Sequence::create(std::vector<Ref<FiniteTimeAction>>{}), 0},
        {"nested",
         Sequence::create(
             {Repeat::create(DelayTime::create(0.1f), 4), Spawn::create({DelayTime::create(0.5f), call()})}),
         0.9f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.action->getDuration(), c.duration, 1e-5) << c.name;
        // The clone is measured as well, so a copy that loses its inner steps or its repeat count
        // shows up here.
        EXPECT_NEAR(c.action->clone()->getDuration(), c.duration, 1e-5) << c.name << " (clone)";
    }
    EXPECT_TRUE(std::isinf(RepeatForever::create(DelayTime::create(1))->getDuration()));
}

TEST_F(SceneTest, SequenceBuiltFromAListOfAnyLength)
{
    // The map's refresh queue: "wait 0.1 s, update band" pairs.
    std::vector<int> updated;
    std::vector<Ref<FiniteTimeAction>> steps;
    for (int band = 0; band < 5; ++band) {
        steps.push_back(DelayTime::create(0.1f));
        // `band` is captured by value, since the loop variable has changed and gone by the time
        // the step runs. Each pair takes 6 frames, so two bands are done after 12 frames and all
        // five after 30.
        steps.push_back(CallFunc::create([&updated, band] { updated.push_back(band); }));
    }
    auto map = addNode();
    map->runAction(Sequence::create(steps));
    frames(12);
    EXPECT_EQ(updated, (std::vector<int>{0, 1}));
    frames(18);
    EXPECT_EQ(updated, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(SceneTest, SpawnRunsItsActionsTogetherEachEndingOnItsOwnTime)
{
    auto piece = addNode();
    int removedAt = -1;
    // The callback reads this variable by reference, so it lives outside the loop and the loop
    // steps one frame at a time to keep it current.
    int frame = 0;
    piece->runAction(Spawn::create({ScaleTo::create(1, 2), MoveBy::create(0.5f, {10, 0}),
                                    Sequence::create({DelayTime::create(0.75f), FadeTo::create(0.25f, 0),
                                                      CallFunc::create([&] { removedAt = frame; })})}));
    for (frame = 1; frame <= 60; ++frame) {
        frames(1);
        // At half a second the move has just ended while the scale is halfway from 1 to 2; the
        // short action must neither wait for the long one nor cut it off.
        if (frame == 30) {
            EXPECT_EQ(piece->getPositionX(), 10);
            EXPECT_NEAR(piece->getScale(), 1.5f, 1e-4);
        }
    }
    // The delay and the fade last 0.75 + 0.25 s, so the callback is due in frame 60, together with
    // the end of the scale.
    EXPECT_EQ(removedAt, 60);
    EXPECT_EQ(piece->getScale(), 2);
    EXPECT_EQ(piece->getOpacity(), 0);
}

// A relative turn adds up because each round starts from the rotation the previous one left: 90
// after 30 frames and 270 after 90. Restarting from the original state would end at 90.
TEST_F(SceneTest, RepeatRunsRoundsFromTheStateAtEachRoundsStart)
{
    auto star = addNode();
    int pulses = 0;
    star->runAction(
        Repeat::create(Sequence::create({RotateBy::create(0.5f, 90), CallFunc::create([&] { ++pulses; })}), 3));
    frames(30);
    EXPECT_EQ(pulses, 1);
    EXPECT_FLOAT_EQ(star->getRotation(), 90);
    frames(60);
    EXPECT_EQ(pulses, 3);
    EXPECT_FLOAT_EQ(star->getRotation(), 270);
    EXPECT_EQ(star->getNumberOfRunningActions(), 0u);
}

// One round is two half-second scalings, 60 frames, so 600 frames must give exactly 10 rounds with
// no time lost between them. The extra 60 frames after the stop would have produced an eleventh.
TEST_F(SceneTest, RepeatForeverKeepsGoingUntilStopped)
{
    auto arrow = addNode();
    int rounds = 0;
    auto breathe = RepeatForever::create(
        Sequence::create({EaseInOut::create(ScaleTo::create(0.5f, 1.1f), 2),
                          EaseInOut::create(ScaleTo::create(0.5f, 1.0f), 2), CallFunc::create([&] { ++rounds; })}));
    arrow->runAction(breathe);
    frames(600);
    EXPECT_EQ(rounds, 10);
    EXPECT_EQ(arrow->getNumberOfRunningActions(), 1u);
    arrow->stopAllActions();
    frames(60);
    EXPECT_EQ(rounds, 10);
}

// Two actions share a tag. The lookup returns the one started first, but the stop removes both,
// leaving just the untagged fall, which has covered half of its 100 points after one second.
TEST_F(SceneTest, TagsQueryAndStopOnlyTheTaggedActions)
{
    auto pinata = addNode();
    auto blink = RepeatForever::create(Sequence::create({DelayTime::create(1), call()}));
    blink->setTag(123123);
    auto fall = MoveBy::create(2, {0, -100});
    pinata->runAction(blink);
    pinata->runAction(fall);
    auto second = Sequence::create({DelayTime::create(1), call()});
    second->setTag(123123);
    pinata->runAction(second);

    EXPECT_EQ(pinata->getActionByTag(123123), blink.get());
    EXPECT_EQ(pinata->getActionByTag(7), nullptr);
    pinata->stopActionByTag(123123);
    EXPECT_EQ(pinata->getActionByTag(123123), nullptr);
    EXPECT_EQ(pinata->getNumberOfRunningActions(), 1u);
    frames(60);
    EXPECT_NEAR(pinata->getPositionY(), -50, 1e-3);

    // A finished action is no longer found.
    auto brief = DelayTime::create(0.1f);
    brief->setTag(5);
    pinata->runAction(brief);
    frames(6);
    EXPECT_EQ(pinata->getActionByTag(5), nullptr);
}

// The clone is taken while the original is 15 frames into its 45, yet it starts from the first
// step with neither target nor tag. The pinata therefore lands at 50 + 10 = 60 after 45 frames,
// and the trail 15 frames later.
TEST_F(SceneTest, ClonesRunIndependentlyOnASecondNode)
{
    // The flight is built once and flown by the pinata and by its trail.
    auto flight =
        Sequence::create({BezierTo::create(0.5f, {{0, 50}, {50, 50}, {50, 0}}), MoveBy::create(0.25f, {10, 0})});
    flight->setTag(42);
    auto pinata = addNode();
    auto trail = addNode();
    pinata->runAction(flight);
    frames(15);
    auto copy = flight->clone();
    EXPECT_EQ(copy->getTarget(), nullptr);
    EXPECT_EQ(copy->getTag(), Action::kInvalidTag);
    trail->runAction(copy);
    frames(30);
    EXPECT_EQ(pinata->getPosition(), Vec2(60, 0));
    EXPECT_NE(trail->getPosition(), Vec2(60, 0));
    frames(15);
    EXPECT_EQ(trail->getPosition(), Vec2(60, 0));
}

// A null step adds no time and does not end the list: the sequence still counts the delay after
// it. Composites left with nothing inside are valid and last 0 s.
TEST(CompositeAction, NullStepsAreDropped)
{
    auto sequence = Sequence::create({DelayTime::create(1), nullptr, DelayTime::create(1)});
    EXPECT_FLOAT_EQ(sequence->getDuration(), 2);
    auto spawn = Spawn::create({nullptr});
    EXPECT_FLOAT_EQ(spawn->getDuration(), 0);
    auto repeat = Repeat::create(nullptr, 3);
    EXPECT_FLOAT_EQ(repeat->getDuration(), 0);
}

} // namespace
} // namespace zen
