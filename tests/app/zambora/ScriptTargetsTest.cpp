// The driver's targets are what a tap would reach now: a visible dialog swallows every touch its own buttons do
// not take, so nothing drawn under it is offered.
#include <algorithm>

#include "game/model/Level.h"
#include "game/ui/BubbleDialog.h"
#include "tests/app/zambora/GameRun.h"

using namespace zen;

namespace {

class ScriptTargetsTest : public zen::testing::GameRun {
protected:
    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            stepFrame();
        }
    }
    std::vector<std::string> targetIds()
    {
        std::vector<ScriptTarget> targets;
        game.appendTargets(targets);
        std::vector<std::string> ids;
        for (const ScriptTarget& target : targets) {
            ids.push_back(target.id);
        }
        return ids;
    }
    static bool anyStartsWith(const std::vector<std::string>& ids, const std::string& prefix)
    {
        return std::any_of(ids.begin(), ids.end(), [&](const std::string& id) { return id.starts_with(prefix); });
    }
    // A second run past the first level: the map is up.
    void onTheMap()
    {
        launch(0);
        Level::unlockUpToLevel(3);
        application.reset();
        Director::shared().reset();
        LoadingScene::reset();
        launch(0);
        frames(30);
        ASSERT_EQ(GameScene::instance()->getScreen(), GameScene::Screen::Map);
    }
};

TEST_F(ScriptTargetsTest, ADialogOverTheMapHidesTheLevelButtonsAndTheBarsBelowIt)
{
    ASSERT_NO_FATAL_FAILURE(onTheMap());
    const std::vector<std::string> before = targetIds();
    EXPECT_TRUE(anyStartsWith(before, "level-"));
    EXPECT_TRUE(anyStartsWith(before, "EconomyHUD/"));

    GameScene::instance()->getLevelSelectNode()->levelSelected(Level::kLastLevel);
    frames(30);
    ASSERT_EQ(BubbleDialog::presentedDialogNames(), std::vector<std::string>{"LevelLockedDialog"});
    const std::vector<std::string> over = targetIds();
    EXPECT_FALSE(anyStartsWith(over, "level-"));
    EXPECT_FALSE(anyStartsWith(over, "EconomyHUD/"));
    EXPECT_TRUE(anyStartsWith(over, "LevelLockedDialog/"));

    BubbleDialog::topDialog()->dismissDialog();
    frames(30);
    EXPECT_EQ(targetIds(), before) << "gone with the dialog";
}

} // namespace
