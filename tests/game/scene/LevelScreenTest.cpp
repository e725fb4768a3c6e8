/*
 * Builds LevelScreen from the game's real resources on five screen sizes and checks where its
 * parts lie and what it sets up in the model. The fixture first prepares the program-wide
 * director, file paths, tables and sprite sheets for a screen, and only then may a level be
 * created. Changing the screen means preparing all of that again, since the asset folder depends
 * on the width. Positions are compared in world space against the director's visible size. Where
 * the resource tree is not built, the tests are skipped.
 */
#include "game/scene/LevelScreen.h"

#include <gtest/gtest.h>

#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/meta/ConfiguredLevelTuning.h"
#include "game/meta/HighScores.h"
#include "game/model/BubbleGrid.h"
#include "game/model/PointsTracker.h"
#include "game/model/ShotQueue.h"
#include "game/scene/ArtResources.h"
#include "tests/engine/io/ScratchFolder.h"

using namespace zen;

namespace {

const std::string kResources = std::string(ZEN_BINARY_DIR) + "/resources";

struct Screen {
    const char* name;
    float width, height; // pixels
    bool levelNarrowerThanScreen;
};

// The level is half as high again as it is wide. A 768 x 1024 screen is only 1.33 times as high,
// so the height limits the level and strips stay free at the sides. At 640 x 1136 the ratio is
// 1.78, the width limits it, and there are no side strips.
const Screen kScreens[] = {
    {"small", 320, 480, false},  {"phone", 640, 960, false},         {"tall phone", 640, 1136, false},
    {"tablet", 768, 1024, true}, {"large tablet", 1536, 2048, true},
};

// A screen set up as the game's start-up sets it: art folder, design resolution, tables and sheets.
class LevelScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!FileUtils::shared().isFileExist(kResources + "/HD/pinatas.plist")) {
            // Skips the test body, but TearDown still runs, so it has to work when no screen was
            // ever shown.
            GTEST_SKIP() << "the resource tree is not built";
        }
        FileUtils::shared().setWritablePath(scratch.path());
        KeyValueStore::resetShared(scratch.path("settings.sqlite"));
        // The plain phone is the screen for tests that do not choose their own.
        showOn(kScreens[1]);
    }

    void TearDown() override
    {
        Director::shared().reset();
        BubbleGrid::reset();
        ShotQueue::clear();
        PointsTracker::reset();
        HighScores::clear();
        SpriteFrameCache::shared().clear();
        TextureCache::shared().removeAllTextures();
        KeyValueStore::resetShared();
        FileUtils::shared().reset();
    }

    static void showOn(const Screen& screen)
    {
        Director& director = Director::shared();
        // Frames and textures of the last screen came from its own asset folder. They are dropped
        // before the search paths change, so that the same names are loaded again from the new
        // folder.
        director.reset();
        SpriteFrameCache::shared().clear();
        TextureCache::shared().removeAllTextures();
        const Size frame(screen.width, screen.height);
        director.setView(View::create("test", frame));
        const std::string folder = getAssetDirectory(frame.width);
        // The folder for this width comes first, and the common root serves what it does not have.
        FileUtils::shared().setSearchPaths({kResources + "/" + folder, kResources});
        const tagResource resource = getActualResource(folder, frame);
        director.setContentScaleFactor(contentScaleFactorFor(resource));
        director.getView()->setDesignResolutionSize(resource.designSize.width, resource.designSize.height,
                                                    ResolutionPolicy::FixedWidth);
        ConfiguredLevelTuning::install();
        HighScores::loadData();
        // Sheets are found by name through the search paths, so they can only be loaded once those
        // are set.
        for (const std::string& sheet : startupSpriteSheets()) {
            SpriteFrameCache::shared().addSpriteFramesWithFile(sheet);
        }
    }

    // Carries two opposite corners to world space, which is enough for a node that is not rotated.
    // A mirrored node swaps its corners, so the smaller value and the absolute difference are
    // taken: corners at x 100 and 40 give a left edge of 40 and a width of 60.
    static Rect worldBox(const Node* node)
    {
        const AffineTransform toWorld = node->getNodeToWorldTransform();
        const Size size = node->getContentSize();
        const Vec2 a = toWorld.apply(Vec2(0, 0));
        const Vec2 b = toWorld.apply(Vec2(size.width, size.height));
        return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    }

    zen::testing::ScratchFolder scratch;
};

} // namespace

TEST_F(LevelScreenTest, EveryScreenIsCoveredAndTheLevelIsFittedAndCentred)
{
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        showOn(screen);
        // These references end with each pass, before the next showOn empties the caches.
        Ref<LevelScreen> level = LevelScreen::create(100);
        Ref<Scene> scene = Scene::create();
        scene->addChild(level);
        const Size visible = Director::shared().getVisibleSize();

        const Rect background = worldBox(level->getBackground());
        // The background may reach past the sides and the top but must not fall short of them; at
        // the bottom it has to lie exactly on the edge.
        EXPECT_LE(background.minX(), 0);
        EXPECT_GE(background.maxX(), visible.width);
        EXPECT_NEAR(background.minY(), 0, 1e-3f) << "resting on the bottom edge";
        EXPECT_GE(background.maxY(), visible.height);

        const Rect layer = worldBox(level->getLevelLayer());
        EXPECT_NEAR(layer.midX(), visible.width / 2, 1e-3f);
        EXPECT_NEAR(layer.midY(), visible.height / 2, 1e-3f);
        EXPECT_LE(layer.size.width, visible.width + 1e-3f);
        EXPECT_LE(layer.size.height, visible.height + 1e-3f);
        // Together with the two limits above, this makes the layer the largest box of its shape
        // that fits: it never sticks out, and it touches the edges in at least one direction.
        const bool fillsOneWay =
            std::abs(layer.size.width - visible.width) < 1e-3f || std::abs(layer.size.height - visible.height) < 1e-3f;
        EXPECT_TRUE(fillsOneWay);
        EXPECT_NEAR(layer.size.height / layer.size.width, 1.5f, 1e-4f);

        // The side pictures fill exactly what the level leaves free, one mirrored on each side.
        std::vector<Rect> sides;
        for (const Ref<Node>& child : level->getChildren()) {
            if (child->getLocalZOrder() == LevelScreen::kSidePictureZ) {
                sides.push_back(worldBox(child.get()));
            }
        }
        ASSERT_EQ(sides.size(), screen.levelNarrowerThanScreen ? 2u : 0u);
        for (const Rect& side : sides) {
            // The layer is centred, so the strip on the right is as wide as the one on the left,
            // which is the layer's minX. On a view of 768 x 1024 the layer would be 682.7 wide and
            // each strip 42.7.
            EXPECT_NEAR(side.size.width, layer.minX(), 1e-2f);
            EXPECT_NEAR(side.size.height, visible.height, 1e-2f);
        }
        if (!sides.empty()) {
            // The order of the two among the children does not matter: the leftmost must start at
            // 0 and the rightmost must end at the screen's edge.
            EXPECT_NEAR(std::min(sides[0].minX(), sides[1].minX()), 0, 1e-2f);
            EXPECT_NEAR(std::max(sides[0].maxX(), sides[1].maxX()), visible.width, 1e-2f);
        }

        // The level controller holds the grid view two pinatas above its cannon layer.
        ContainerLayer* controller = level->getLevelLayer();
        ASSERT_TRUE(controller->getBubblesNode());
        EXPECT_EQ(controller->getBubblesNode()->getParent(), controller);
        EXPECT_EQ(controller->getShotLayer()->getParent(), controller);
        EXPECT_NEAR(controller->getBubblesNode()->getPositionY(),
                    2 * level->getBubbleSize() + controller->getShotLayer()->getBoundingBox().size.height, 1e-3f);
        // Eleven and a half bubbles span the layer, so their size follows from its width: a width
        // of 320 gives about 27.8.
        EXPECT_NEAR(level->getBubbleSize() * 11.5f, controller->getContentSize().width, 1e-3f);
    }
}

TEST_F(LevelScreenTest, BuildingTheScreenStartsTheLevelInTheModel)
{
    // Points left from an earlier game, so that the zero checked below shows that creating the
    // screen starts the count afresh.
    PointsTracker::increment(500);
    Ref<LevelScreen> level = LevelScreen::create(30);
    const Level::LevelData& data = level->getLevelData();
    ASSERT_TRUE(data.isPlayable());
    EXPECT_EQ(data.levelNumber, 30);
    EXPECT_GT(data.initialShotCount, 0);
    // A shot is loaded from the start, yet the remaining count still equals the level's full
    // number.
    EXPECT_EQ(ShotQueue::getRemainingShotCount(), data.initialShotCount);
    EXPECT_NE(ShotQueue::getLoadedType(), BubbleGrid::AnyOccupied);
    EXPECT_EQ(PointsTracker::currentCount(), 0);
    EXPECT_GT(BubbleGrid::largeBubbleCount(), 0);
    // The first entry of the level stands in the grid.
    const ValueMap& entry = data.bubbles.front().asValueMap();
    // The level data names a cell by row and column and a bubble by its type name. The name is
    // turned into the grid's own type before it is compared with what stands in that cell.
    const ValueMap& cell = valueForKey(entry, "BubbleGridIndices").asValueMap();
    const BubbleGrid::BubbleType kind = BubbleGrid::typeForName(valueForKey(entry, "BubbleTypeName").asString());
    EXPECT_EQ(BubbleGrid::typeAt(valueForKey(cell, "RowIndex").asInt(), valueForKey(cell, "ColumnIndex").asInt()),
              kind);
}

TEST_F(LevelScreenTest, ANumberOutsideTheLevelsShowsTheNearestLevel)
{
    // Levels run from 1 to 184. 0 and 185 are the first numbers outside, and the other two lie far
    // off on either side.
    const std::pair<int, int> cases[] = {{0, 1}, {-7, 1}, {185, 184}, {100000, 184}};
    for (const auto& [asked, shown] : cases) {
        // A new capture for each number, so the message must come from this call. It names the
        // number asked for, not the level shown instead.
        zen::testing::LogCapture captured;
        EXPECT_EQ(LevelScreen::create(asked)->getLevelNumber(), shown) << asked;
        EXPECT_TRUE(captured.contains("no level " + std::to_string(asked))) << asked;
    }
}

TEST_F(LevelScreenTest, TheStarMeterGoesUnderThePauseButton)
{
    Ref<LevelScreen> level = LevelScreen::create(1);
    // Any node can serve as the meter; a size of 100 x 40 and a centred anchor make the expected
    // position easy to work out.
    Ref<Node> meter = Node::create();
    meter->setContentSize(Size(100, 40));
    meter->setAnchorPoint(Vec2(0.5f, 0.5f));
    level->setStarMeter(meter);
    const SpriteFrame* pause = SpriteFrameCache::shared().getSpriteFrameByName("buttonPause.png");
    ASSERT_TRUE(pause);
    const float H = Director::shared().getVisibleSize().height;
    EXPECT_EQ(meter->getParent(), level.get());
    EXPECT_EQ(meter->getLocalZOrder(), LevelScreen::kStarMeterZ);
    // Half the width is 50, so the meter's left edge stands 5 points in from the screen's.
    EXPECT_FLOAT_EQ(meter->getPositionX(), 55);
    // The centre lies 0.42 x 40 = 16.8 points below a line one button height under the top. As
    // half the meter is 20, its upper edge reaches 3.2 points above that line.
    EXPECT_FLOAT_EQ(meter->getPositionY(), H - pause->getOriginalSize().height - 0.42f * 40);
}
