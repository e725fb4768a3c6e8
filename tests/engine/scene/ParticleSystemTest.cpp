/*
 * Runs particle emitters, built from plist fixtures or an in-memory dictionary, through a live
 * scene and checks their parsed settings, lifetime, drawing and caching. An emitter has to be
 * added to the scene before frames() can advance it at 60 Hz; the tests then read its particle
 * count or the quads of the last drawn frame. Expected values are mostly timelines: a number of
 * frames divided by 60 is set against an emission duration plus a particle's life. The base
 * fixture empties the caches and seeds the jitter, so particle counts repeat from run to run.
 */
#include "engine/scene/ParticleSystem.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "RenderSceneTest.h"
#include "engine/action/Move.h"
#include "engine/render/QuadBatcher.h"
#include "engine/scene/ParticleDescriptionCache.h"
#include "tests/engine/base/LogCapture.h"
#include "tests/engine/io/ScratchFolder.h"

using namespace zen;

namespace {

class ParticleSystemTest : public zen::testing::RenderSceneTest {
protected:
    // EXPECT is used because gtest's fatal assertions need a void function. A failed load is
    // recorded here and the null reference is still returned, so a test that wants to stop has to
    // assert on the result itself.
    Ref<ParticleSystem> burst()
    {
        Ref<ParticleSystem> system = ParticleSystem::create("particles/burst.plist");
        EXPECT_TRUE(system);
        return system;
    }

    // Vertices 0 and 2 are diagonal corners, so their midpoint is the centre even when the quad is
    // rotated. Corners (92, 92) and (108, 108) give (100, 100).
    static Vec2 centre(const Quad& quad)
    {
        return Vec2((quad.vertices[0].x + quad.vertices[2].x) / 2, (quad.vertices[0].y + quad.vertices[2].y) / 2);
    }

    // Plans batches from the draw list left by the last frame, so at least one frame must have
    // been stepped after the scene was set up.
    static int drawCalls()
    {
        std::vector<RenderBatch> plan;
        planBatches(Director::shared().getDrawList(), plan);
        return drawCallCount(plan);
    }
};

} // namespace

TEST_F(ParticleSystemTest, ReadsEveryKeyOfTheDescription)
{
    Ref<ParticleSystem> system = burst();
    ASSERT_TRUE(system);
    EXPECT_EQ(system->getTotalParticles(), 50);
    EXPECT_FLOAT_EQ(system->getDuration(), 0.5f);
    // 50 particles over a life of 1 s give 50 per second, so the 0.5 s duration emits about 25,
    // half of the capacity.
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 50.0f); // max particles / lifespan
    EXPECT_FLOAT_EQ(system->getAngle(), 90);
    EXPECT_FLOAT_EQ(system->getAngleVar(), 180);
    // The outer parentheses keep the commas inside the braces from being taken as separators of
    // the macro's arguments.
    EXPECT_EQ(system->getStartColor(), (Color4F{1, 0.5f, 0.25f, 1}));
    EXPECT_EQ(system->getEndColor(), (Color4F{1, 0.5f, 0.25f, 0}));
    EXPECT_FLOAT_EQ(system->getStartSize(), 16);
    EXPECT_FLOAT_EQ(system->getStartSizeVar(), 4);
    EXPECT_FLOAT_EQ(system->getEndSize(), 4);
    EXPECT_EQ(system->getPosVar(), Vec2(2, 3));
    EXPECT_EQ(system->getSourcePosition(), Vec2(160, 240));
    EXPECT_EQ(system->getGravity(), Vec2(0, -100));
    EXPECT_FLOAT_EQ(system->getSpeed(), 120);
    EXPECT_FLOAT_EQ(system->getSpeedVar(), 20);
    EXPECT_FLOAT_EQ(system->getEndSpin(), 90);
    EXPECT_FLOAT_EQ(system->getLife(), 1);
    EXPECT_EQ(system->getEmitterMode(), ParticleSystem::EmitterMode::Gravity);
    EXPECT_EQ(system->getBlendFunc(), (BlendFunc{BlendFunc::kSourceAlpha, BlendFunc::kOne}));
    // The mode is derived from the pair of factors: source alpha with one is additive, source
    // alpha with one minus source alpha is normal.
    EXPECT_EQ(system->getBlendFunc().blendMode(), BlendMode::Additive);
    EXPECT_EQ(system->getPositionType(), ParticleSystem::PositionType::Free);

    Ref<ParticleSystem> radius = ParticleSystem::create("particles/radius.plist");
    ASSERT_TRUE(radius);
    EXPECT_EQ(radius->getEmitterMode(), ParticleSystem::EmitterMode::Radius);
    EXPECT_FLOAT_EQ(radius->getStartRadius(), 50);
    EXPECT_FLOAT_EQ(radius->getEndRadius(), 10);
    EXPECT_FLOAT_EQ(radius->getRotatePerSecond(), 90);
    EXPECT_EQ(radius->getPositionType(), ParticleSystem::PositionType::Relative);
}

TEST_F(ParticleSystemTest, SettersScaleAnEmitterForTheDevice)
{
    Ref<ParticleSystem> system = burst();
    const float s = 2; // a screen 640 points wide
    // Lengths, speeds and accelerations are doubled, so size 16 becomes 32 and gravity -100
    // becomes -200. Angles, times and the emission rate do not depend on the screen's width and
    // stay as they are.
    system->setStartSize(system->getStartSize() * s);
    system->setStartSizeVar(system->getStartSizeVar() * s);
    system->setEndSize(system->getEndSize() * s);
    system->setSpeed(system->getSpeed() * s);
    system->setSpeedVar(system->getSpeedVar() * s);
    system->setGravity(system->getGravity() * s);
    system->setPosVar(system->getPosVar() * s);
    system->setStartColor(Color4F{0, 0.4f, 1, 1});
    system->setStartColorVar(Color4F{0.25f, 0.25f, 0.25f, 0});
    system->setEndColor(Color4F{0, 0.4f, 1, 0});
    system->setEndColorVar(Color4F{0, 0, 0, 0});
    system->setBlendFunc(BlendFunc{BlendFunc::kSourceAlpha, BlendFunc::kOneMinusSourceAlpha});
    EXPECT_FLOAT_EQ(system->getStartSize(), 32);
    EXPECT_FLOAT_EQ(system->getEndSize(), 8);
    EXPECT_FLOAT_EQ(system->getSpeed(), 240);
    EXPECT_EQ(system->getGravity(), Vec2(0, -200));
    EXPECT_EQ(system->getPosVar(), Vec2(4, 6));
    EXPECT_EQ(system->getBlendFunc().blendMode(), BlendMode::Normal);
    scene->addChild(system);
    // Ten frames are 1/6 s, about eight particles at 50 per second.
    frames(10);
    for (const Quad& quad : drawnQuads()) {
        EXPECT_EQ(quad.blend, BlendMode::Normal);
        // 0.25 * 255 is 63.75, so 64 allows for rounding up. The end colour has red 0 without
        // variance, so fading towards it cannot raise the channel.
        EXPECT_LE(quad.color.r, 64); // red 0 with a variance of 0.25
    }
}

TEST_F(ParticleSystemTest, AutoRemoveWaitsForTheLastParticle)
{
    Ref<ParticleSystem> system = burst();
    system->setAutoRemoveOnFinish(true);
    system->setPosition(160, 240);
    scene->addChild(system);
    // Thirty additions of 1/60 may land just before or just after 0.5 in floating point, so the
    // next check accepts either state and two more frames settle it.
    frames(30); // the 0.5 s of emission
    EXPECT_TRUE(system->isActive() || system->getParticleCount() > 0);
    frames(2);
    EXPECT_FALSE(system->isActive());
    // About 25 particles were emitted and the oldest is some 0.53 s old, short of its 1 s life, so
    // none should be gone yet.
    EXPECT_GT(system->getParticleCount(), 20);
    EXPECT_EQ(system->getParent(), scene.get());
    // 30 + 2 + 55 frames are 1.45 s, just before the last particle dies; the ten after that reach
    // 1.62 s, past it.
    frames(55); // a particle emitted at 0.5 s lives until 1.5 s
    EXPECT_EQ(system->getParent(), scene.get());
    frames(10);
    EXPECT_TRUE(system->isFinished());
    // The local reference keeps the system alive after the scene lets go of it, so its parent can
    // still be read.
    EXPECT_EQ(system->getParent(), nullptr);
}

TEST_F(ParticleSystemTest, ShorterDurationWhileRunningStopsEmissionAtOnce)
{
    Ref<ParticleSystem> system = ParticleSystem::create("particles/embedded.plist");
    ASSERT_TRUE(system);
    EXPECT_FLOAT_EQ(system->getDuration(), ParticleSystem::kDurationInfinity);
    scene->addChild(system);
    frames(60);
    EXPECT_TRUE(system->isActive());
    // The setter itself compares the new duration with the time already run, which is why the
    // system is inactive before another frame is stepped.
    system->setDuration(0.5f); // already emitted for 1 s
    EXPECT_FALSE(system->isActive());
    const int alive = system->getParticleCount();
    frames(1);
    // Only an upper bound holds here: nothing new is emitted, but old particles may die in this
    // frame.
    EXPECT_LE(system->getParticleCount(), alive);

    // A longer duration lets it run on until then.
    Ref<ParticleSystem> longer = ParticleSystem::create("particles/embedded.plist");
    scene->addChild(longer);
    frames(30);
    longer->setDuration(1);
    EXPECT_TRUE(longer->isActive());
    // 30 + 32 frames are 1.03 s, just past the new duration of 1 s, which counts from the start of
    // emission and not from the call.
    frames(32);
    EXPECT_FALSE(longer->isActive());
}

TEST_F(ParticleSystemTest, StopEmissionLetsParticlesDieNaturally)
{
    Ref<ParticleSystem> system = ParticleSystem::create("particles/embedded.plist");
    scene->addChild(system);
    frames(30);
    const int alive = system->getParticleCount();
    system->stopSystem();
    frames(1);
    // Stopping must not clear what is on screen. The margin of two covers particles whose life
    // ends in this very frame.
    EXPECT_GE(system->getParticleCount(), alive - 2);
    frames(70);
    EXPECT_EQ(system->getParticleCount(), 0);
    EXPECT_TRUE(system->isFinished());
    EXPECT_EQ(system->getParent(), scene.get()); // auto-remove is off
}

TEST_F(ParticleSystemTest, RelativeParticlesStayBehindAMovingEmitterAndMoveWithTheParent)
{
    auto level = Node::create();
    level->setPosition(50, 200); // on screen: quads outside the visible rectangle are not drawn
    scene->addChild(level);
    Ref<ParticleSystem> trail = ParticleSystem::create("particles/embedded.plist");
    trail->setPositionType(ParticleSystem::PositionType::Relative);
    // With speed, gravity and position variance at zero a particle keeps the place it was emitted
    // at, so a shift seen below comes from the position type alone.
    trail->setSpeed(0);
    trail->setSpeedVar(0);
    trail->setGravity(Vec2());
    trail->setPosVar(Vec2());
    level->addChild(trail);
    frames(3);
    // The centre is compared, not a corner, because a particle's size may change during its life.
    const Vec2 first = centre(drawnQuads().at(0));
    trail->setPosition(100, 0); // the emitter moves on; what it emitted stays
    frames(1);
    // Quads come in order of emission: the front one belongs to the oldest particle, from before
    // the move, and the back one to a particle emitted in this frame at the new position.
    std::vector<Quad> quads = drawnQuads();
    EXPECT_NEAR(centre(quads.front()).x, first.x, 0.01);
    EXPECT_NEAR(centre(quads.back()).x, first.x + 100, 0.01);
    level->setPosition(50, 150); // the level pans: the trail moves with it
    frames(1);
    EXPECT_NEAR(centre(drawnQuads().front()).y, centre(quads.front()).y - 50, 0.01);

    // Grouped particles move with the emitter.
    trail->setPositionType(ParticleSystem::PositionType::Grouped);
    // Restarting makes sure the quads compared next were emitted as grouped particles.
    trail->resetSystem();
    frames(3);
    const Vec2 grouped = centre(drawnQuads().at(0));
    trail->setPosition(200, 0);
    frames(1);
    // The emitter went from x = 100 to 200, and even its oldest particle has to follow by the full
    // 100.
    EXPECT_NEAR(centre(drawnQuads().at(0)).x, grouped.x + 100, 0.01);
}

TEST_F(ParticleSystemTest, EachSystemIsOneBatchAndNestedEmittersMoveWithIt)
{
    Ref<ParticleSystem> pops = burst();
    // The description's 0.5 s would end after 30 frames, but this test runs for 60.
    pops->setDuration(ParticleSystem::kDurationInfinity);
    Ref<ParticleSystem> child = ParticleSystem::create("particles/embedded.plist");
    pops->addChild(child);
    scene->addChild(pops);
    frames(20);
    EXPECT_GT(pops->getParticleCount(), 10);
    EXPECT_GT(child->getParticleCount(), 10);
    // Both systems hold more than ten particles by now, so two calls mean one for each system and
    // not one for each particle.
    EXPECT_EQ(drawCalls(), 2);
    pops->runAction(MoveBy::create(0.5f, Vec2(50, 0)));
    // 40 frames are 0.67 s, enough for the 0.5 s move to finish. The child sits at its parent's
    // origin, so its world x equals the distance moved.
    frames(40);
    EXPECT_FLOAT_EQ(child->convertToWorldSpace(Vec2()).x, 50);
}

TEST_F(ParticleSystemTest, BrokenDescriptionsGiveNoSystem)
{
    const char* const cases[] = {"particles/notexture.plist", "particles/none.plist", "sheet/sheet.png"};
    for (const char* file : cases) {
        // A fresh capture for each file means that every refusal has to log something of its own.
        zen::testing::LogCapture capture;
        EXPECT_FALSE(ParticleSystem::create(file)) << file;
        EXPECT_FALSE(capture.lines.empty()) << file;
    }
    ValueMap hostile;
    hostile["maxParticles"] = Value(1e9);
    hostile["particleLifespan"] = Value("nan");
    hostile["textureImageData"] = Value("!!!not base64!!!");
    zen::testing::LogCapture capture;
    EXPECT_FALSE(ParticleSystem::createWithDictionary(hostile, "", "hostile"));
    EXPECT_TRUE(capture.contains("base64"));
}

TEST_F(ParticleSystemTest, ADescriptionIsReadOnceAndEverySystemOfItStartsFromThatReading)
{
    zen::testing::ScratchFolder folder;
    std::ifstream original(ZEN_FIXTURES_DIR "/render/particles/embedded.plist", std::ios::binary);
    // The extra parentheses around the first iterator stop the line from being parsed as a
    // function declaration.
    const std::string text((std::istreambuf_iterator<char>(original)), std::istreambuf_iterator<char>());
    folder.write("pop.plist", text);
    // Replaces the fixture folder for this test; TearDown resets FileUtils, so later tests are not
    // affected.
    FileUtils::shared().setSearchPaths({folder.path()});
    const std::string file = "pop.plist";

    Ref<ParticleSystem> first = ParticleSystem::create(file);
    ASSERT_TRUE(first);
    EXPECT_EQ(ParticleDescriptionCache::shared().size(), 1u);
    folder.write("pop.plist", "not a property list"); // what a second reading would see
    Ref<ParticleSystem> second = ParticleSystem::create(file);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->getTotalParticles(), first->getTotalParticles());
    EXPECT_EQ(second->getLife(), first->getLife());
    EXPECT_EQ(ParticleDescriptionCache::shared().size(), 1u);

    // With the cache emptied the file has to be read again, and its overwritten text now makes the
    // creation fail.
    ParticleDescriptionCache::shared().clear();
    zen::testing::LogCapture capture;
    EXPECT_FALSE(ParticleSystem::create(file));
    EXPECT_EQ(ParticleDescriptionCache::shared().size(), 0u); // a failed reading is not kept
}
