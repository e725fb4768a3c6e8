// A level in the real game scene on each of the game's screens: the background covers the screen and rests on its
// bottom edge, the level is fitted and centred, the side pictures fill what it leaves free, the star meter sits
// under the pause button; and playing a level starts it in the model.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/Director.h"
#include "game/model/BubbleGrid.h"
#include "game/model/Level.h"
#include "game/model/PointsTracker.h"
#include "game/model/ShotQueue.h"
#include "game/play/StarMeter.h"
#include "game/scene/GameScene.h"
#include "tests/app/zambora/GameRun.h"

using namespace zen;

namespace {

struct ScreenCase {
    const char* profile;
    bool levelNarrowerThanScreen;
    friend void PrintTo(const ScreenCase& screen, std::ostream* out) { *out << screen.profile; }
};

const ScreenCase kScreens[] = {
    {"small", false}, {"phone", false}, {"tall-phone", false}, {"tablet", true}, {"large-tablet", true},
};

// Taller than every screen: it opens on its top and pans down before it rests.
constexpr int kLayoutLevel = 100;

class GameSceneLevelTest : public zen::testing::GameRun {
protected:
    static GameScene& scene() { return *GameScene::instance(); }

    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            stepFrame();
        }
    }

    // Launched at the level, the opening look over: the level rests where the player shoots.
    void launchResting(int level, const char* profile)
    {
        launch(level, profile);
        const int limit = static_cast<int>((LevelOpeningPan::kHoldSeconds + LevelOpeningPan::kLongestSeconds) * 60) + 2;
        stepFrame();
        for (int frame = 0; frame < limit && scene().getOpeningPan()->isRunning(); ++frame) {
            stepFrame();
        }
        ASSERT_FALSE(scene().getOpeningPan()->isRunning());
    }

    static Rect worldBox(const Node* node)
    {
        const AffineTransform toWorld = node->getNodeToWorldTransform();
        const Size size = node->getContentSize();
        const Vec2 a = toWorld.apply(Vec2(0, 0));
        const Vec2 b = toWorld.apply(Vec2(size.width, size.height));
        return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    }

    static StarMeter* starMeter()
    {
        for (const Ref<Node>& child : scene().getChildren()) {
            if (auto* meter = dynamic_cast<StarMeter*>(child.get())) {
                return meter;
            }
        }
        return nullptr;
    }
};

class GameSceneLevelLayoutTest : public GameSceneLevelTest, public ::testing::WithParamInterface<ScreenCase> {};

} // namespace

TEST_P(GameSceneLevelLayoutTest, TheScreenIsCoveredAndTheLevelIsFittedAndCentred)
{
    const ScreenCase screen = GetParam();
    launchResting(kLayoutLevel, screen.profile);
    ASSERT_EQ(scene().getScreen(), GameScene::Screen::Level);
    ASSERT_EQ(scene().getCurrentLevel(), kLayoutLevel);
    const Size visible = Director::shared().getVisibleSize();

    const Sprite* backgroundSprite = scene().getBackgroundSprite();
    ASSERT_TRUE(backgroundSprite);
    EXPECT_EQ(backgroundSprite->getLocalZOrder(), GameScene::BackgroundZ);
    const Rect background = worldBox(backgroundSprite);
    EXPECT_LE(background.minX(), 0);
    EXPECT_GE(background.maxX(), visible.width);
    EXPECT_NEAR(background.minY(), 0, 1e-3f) << "resting on the bottom edge";
    EXPECT_GE(background.maxY(), visible.height);

    ContainerLayer* controller = scene().getContainerLayer();
    EXPECT_EQ(controller->getLocalZOrder(), GameScene::ContainerZ);
    const Rect layer = worldBox(controller);
    EXPECT_NEAR(layer.midX(), visible.width / 2, 1e-3f);
    EXPECT_NEAR(layer.midY(), visible.height / 2, 1e-3f);
    EXPECT_LE(layer.size.width, visible.width + 1e-3f);
    EXPECT_LE(layer.size.height, visible.height + 1e-3f);
    const bool fillsOneWay =
        std::abs(layer.size.width - visible.width) < 1e-3f || std::abs(layer.size.height - visible.height) < 1e-3f;
    EXPECT_TRUE(fillsOneWay);
    EXPECT_NEAR(layer.size.height / layer.size.width, 1.5f, 1e-4f);

    // The side pictures fill exactly what the level leaves free, one mirrored on each side.
    std::vector<Rect> sides;
    for (const Ref<Sprite>& side : scene().getSidePictures()) {
        EXPECT_EQ(side->getLocalZOrder(), GameScene::SidePictureZ);
        EXPECT_EQ(side->getParent(), &scene());
        sides.push_back(worldBox(side.get()));
    }
    ASSERT_EQ(sides.size(), screen.levelNarrowerThanScreen ? 2u : 0u);
    for (const Rect& side : sides) {
        EXPECT_NEAR(side.size.width, layer.minX(), 1e-2f);
        EXPECT_NEAR(side.size.height, visible.height, 1e-2f);
    }
    if (!sides.empty()) {
        EXPECT_NEAR(std::min(sides[0].minX(), sides[1].minX()), 0, 1e-2f);
        EXPECT_NEAR(std::max(sides[0].maxX(), sides[1].maxX()), visible.width, 1e-2f);
    }

    // The level controller holds the grid view two pinatas above its cannon layer; the grid is 11.5 columns wide.
    const BubblesNode* grid = controller->getBubblesNode();
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->getParent(), controller);
    EXPECT_EQ(controller->getShotLayer()->getParent(), controller);
    const float bubble = grid->getBubbleSize();
    EXPECT_NEAR(grid->getPositionY(), 2 * bubble + controller->getShotLayer()->getBoundingBox().size.height, 1e-3f);
    EXPECT_NEAR(bubble * 11.5f, controller->getContentSize().width, 1e-3f);
}

TEST_P(GameSceneLevelLayoutTest, TheStarMeterSitsUnderThePauseButton)
{
    launchResting(kLayoutLevel, GetParam().profile);
    const StarMeter* meter = starMeter();
    ASSERT_TRUE(meter);
    EXPECT_EQ(meter->getLocalZOrder(), GameScene::StarMeterZ);
    EXPECT_TRUE(meter->isVisible());
    const PauseButton* pause = scene().getPauseButton();
    ASSERT_TRUE(pause->isVisible());
    const float H = Director::shared().getVisibleSize().height;
    const Rect button = worldBox(pause);
    // The meter's pictures are centred on its position; its back is the whole of it.
    ASSERT_FALSE(meter->getChildren().empty());
    const Rect box = worldBox(meter->getChildren().front().get());
    EXPECT_NEAR(box.size.width, meter->getContentSize().width, 1e-3f);
    // Its centre 0.55 of its width from the left edge and 0.42 of its height under the pause button's height from
    // the top, but never reaching over the button's lower edge.
    EXPECT_NEAR(box.midX(), 0.55f * box.size.width, 1e-3f);
    EXPECT_NEAR(box.midY(),
                std::min(H - button.size.height - 0.42f * box.size.height, button.minY() - box.size.height / 2), 1e-3f);
    EXPECT_LE(box.maxY(), button.minY() + 1e-3f);
    EXPECT_LT(box.minX(), button.midX()) << "on the pause button's side of the screen";
}

INSTANTIATE_TEST_SUITE_P(Screens, GameSceneLevelLayoutTest, ::testing::ValuesIn(kScreens), [](const auto& info) {
    std::string name = info.param.profile;
    std::erase(name, '-');
    return name;
});

TEST_F(GameSceneLevelTest, PlayingALevelStartsItInTheModel)
{
    launch(1);
    stepFrame();
    PointsTracker::increment(500);
    scene().playLevel(30);
    stepFrame();
    Level::LevelData data;
    data.loadLevel(30);
    ASSERT_TRUE(data.isPlayable());
    EXPECT_EQ(scene().getCurrentLevel(), 30);
    EXPECT_GT(data.initialShotCount, 0);
    EXPECT_EQ(ShotQueue::getRemainingShotCount(), data.initialShotCount);
    EXPECT_NE(ShotQueue::getLoadedType(), BubbleGrid::AnyOccupied);
    EXPECT_EQ(PointsTracker::currentCount(), 0);
    EXPECT_GT(BubbleGrid::largeBubbleCount(), 0);
    // The first entry of the level stands in the grid.
    const ValueMap& entry = data.bubbles.front().asValueMap();
    const ValueMap& cell = valueForKey(entry, "BubbleGridIndices").asValueMap();
    const BubbleGrid::BubbleType kind = BubbleGrid::typeForName(valueForKey(entry, "BubbleTypeName").asString());
    EXPECT_EQ(BubbleGrid::typeAt(valueForKey(cell, "RowIndex").asInt(), valueForKey(cell, "ColumnIndex").asInt()),
              kind);
}

TEST_F(GameSceneLevelTest, ANumberOutsideTheLevelsPlaysTheNearestLevel)
{
    launch(1);
    const std::pair<int, int> cases[] = {
        {0, 1}, {-7, 1}, {Level::kLastLevel + 1, Level::kLastLevel}, {100000, Level::kLastLevel}};
    for (const auto& [asked, played] : cases) {
        scene().playLevel(asked);
        stepFrame();
        EXPECT_EQ(scene().getCurrentLevel(), played) << asked;
        EXPECT_EQ(scene().getScreen(), GameScene::Screen::Level) << asked;
        EXPECT_EQ(scene().getContainerLayer()->getLevelNumber(), played) << asked;
    }
}
