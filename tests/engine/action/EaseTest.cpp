/*
 * Compares the easing actions with their mathematical formulas. A table pairs each factory and
 * rate with a formula; the test runs the eased move on a node and checks its position against the
 * formula at regular times. Further tests cover the inner duration, an unusable rate and an eased
 * curve.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/action/Actions.h"
#include "tests/engine/scene/SceneTestFixture.h"

namespace zen {
namespace {

using testing::SceneTest;

// `make` wraps an inner action with the given rate, and `formula` maps linear progress t in 0 to 1
// to the expected eased progress. Both must describe the same easing.
struct EaseCase {
    const char* name;
    float rate;
    std::function<Ref<FiniteTimeAction>(Ref<FiniteTimeAction>, float)> make;
    std::function<double(double t, double r)> formula;
};

double easeInFormula(double t, double r)
{
    return std::pow(t, r);
}
double easeOutFormula(double t, double r)
{
    return std::pow(t, 1 / r);
}
double easeInOutFormula(double t, double r)
{
    return t < 0.5 ? std::pow(2 * t, r) / 2 : 1 - std::pow(2 - 2 * t, r) / 2;
}

Ref<FiniteTimeAction> easeIn(Ref<FiniteTimeAction> a, float r)
{
    return EaseIn::create(std::move(a), r);
}
Ref<FiniteTimeAction> easeOut(Ref<FiniteTimeAction> a, float r)
{
    return EaseOut::create(std::move(a), r);
}
Ref<FiniteTimeAction> easeInOut(Ref<FiniteTimeAction> a, float r)
{
    return EaseInOut::create(std::move(a), r);
}

// Every rate the screens use, checked through a one-second move of 1000 points at every sixth frame.
TEST_F(SceneTest, EachEasingFollowsItsFormulaAtEveryRateInUse)
{
    const EaseCase cases[] = {
        {"ease in 0.5", 0.5f, easeIn, easeInFormula},      {"ease in 1", 1, easeIn, easeInFormula},
        {"ease in 2", 2, easeIn, easeInFormula},           {"ease out 2", 2, easeOut, easeOutFormula},
        {"ease out 4", 4, easeOut, easeOutFormula},        {"ease in-out 2", 2, easeInOut, easeInOutFormula},
        {"ease in-out 3", 3, easeInOut, easeInOutFormula},
    };
    for (const EaseCase& c : cases) {
        auto node = addNode();
        node->runAction(c.make(MoveBy::create(1, {1000, 0}), c.rate));
        for (int frame = 6; frame <= 60; frame += 6) {
            frames(6);
            const double t = frame / 60.0;
            // With a move of 1000 points the tolerance is 0.00005 of the whole way. Ease in at
            // rate 2, for instance, must be at 250 in frame 30.
            EXPECT_NEAR(node->getPositionX(), 1000 * c.formula(t, c.rate), 0.05) << c.name << " at t=" << t;
        }
        EXPECT_EQ(node->getPositionX(), 1000) << c.name;
        node->removeFromParent();
    }
}

// A rate of 0 is replaced by 1, which is linear. Taken literally, t^0 is 1 for any t, so the
// action would jump to its end at once.
TEST(Ease, KeepsTheInnerDurationAndRefusesBadRates)
{
    auto eased = EaseInOut::create(MoveBy::create(0.6f, {1, 1}), 2);
    EXPECT_FLOAT_EQ(eased->getDuration(), 0.6f);
    auto bad = EaseIn::create(MoveBy::create(1, {1, 1}), 0);
    EXPECT_EQ(bad->getRate(), 1);
    EXPECT_FLOAT_EQ(bad->ease(0.3f), 0.3f);
}

TEST_F(SceneTest, EasedBezierEndsOnItsEndPoint)
{
    // The cannon's move: a cubic Bezier eased in with rate 0.5.
    auto cannon = addNode({0, 0});
    cannon->runAction(EaseIn::create(BezierTo::create(0.5f, {{10, -10}, {50, -10}, {50, 0}}), 0.5f));
    frames(15);
    // Fifteen of 30 frames is linear progress 0.5, which the easing turns into about 0.707; the
    // curve has to be evaluated at that eased value.
    const float t = std::pow(0.5f, 0.5f);
    const Vec2 expected = BezierTo::pointAt({0, 0}, {10, -10}, {50, -10}, {50, 0}, t);
    EXPECT_NEAR(cannon->getPositionX(), expected.x, 1e-3);
    EXPECT_NEAR(cannon->getPositionY(), expected.y, 1e-3);
    frames(15);
    EXPECT_EQ(cannon->getPosition(), Vec2(50, 0));
}

} // namespace
} // namespace zen
