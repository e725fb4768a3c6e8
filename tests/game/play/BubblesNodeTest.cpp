#include "game/play/BubblesNode.h"

#include <gtest/gtest.h>

#include "PlayStage.h"
#include "StageController.h"
#include "tests/game/model/GridPicture.h"

namespace {

using namespace playtest;
using Cell = BubbleGrid::Cell;

class BubblesNodeTest : public PlayStage {
protected:
    void SetUp() override
    {
        PlayStage::SetUp();
        controller = StageController::create();
        scene->addChild(controller);
    }

    BubblesNode& grid() { return *controller->grid(); }

    zen::Ref<StageController> controller;
};

} // namespace

TEST_F(BubblesNodeTest, TheBubbleSizeComesFromTheLargePanel)
{
    EXPECT_NEAR(grid().getBubbleSize(), 320.0f / 11.5f, 1e-4);
    EXPECT_FLOAT_EQ(grid().fullBubbleRadius(), grid().getBubbleSize() / 2);
    EXPECT_FLOAT_EQ(grid().getContentSize().width, 320);
}
