// The level controller on the phone screen with a game scene that counts what it is told: a fresh store, a level
// laid out from a picture, and helpers that aim and fire through the input queue as a finger would.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PlayStage.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "engine/scene/BitmapLabel.h"
#include "game/meta/BoostInventory.h"
#include "game/meta/PersistHelper.h"
#include "game/model/AimSweep.h"
#include "game/model/PointsTracker.h"
#include "game/model/ShotQueue.h"
#include "game/play/ContainerLayer.h"
#include "game/play/TutorialVoice.h"
#include "game/play/Tutorials.h"
#include "game/ui/BubbleDialog.h"
#include "tests/engine/io/ScratchFolder.h"
#include "tests/game/model/GridPicture.h"

namespace containertest {

using namespace playtest;
using Type = BubbleGrid::BubbleType;

// Three rows of reds with a blue goal in the top row: any red shot sticks, nothing pops until three meet.
inline const char* const kField = R"(
R R R R R B* + R R R R
 R R R R + + R R R R R
G G G G G + G G G G G
)";

struct Scene : IContainerLayer {
    int won = 0, failed = 0, firstShot = 0;
    std::vector<Type> miscTaps;
    std::vector<float> panUps;
    bool boostAvailable(Type) override { return true; }
    bool panningUnderway() override { return false; }
    void panUpToY(float y, float, float) override { panUps.push_back(y); }
    void setCurrentlyPanning() override {}
    void gameNowInWinningState() override { ++won; }
    void levelPotentiallyFailed() override { ++failed; }
    void showConfirmBoostPurchaseDialog(Type, bool) override {}
    void firstShotCompleted() override { ++firstShot; }
    void tapMiscBoostButton(Type type) override { miscTaps.push_back(type); }
    void setPanButtonVisibility() override {}
    void newHighScoreEarnedForLevel(int, int) override {}
    bool dialogIsUp() override { return BubbleDialog::dialogIsUp(); }
};

class ContainerLayerTest : public PlayStage {
protected:
    void SetUp() override
    {
        PlayStage::SetUp();
        zen::KeyValueStore::resetShared(scratch.path("settings.sqlite"));
        zen::FileUtils::shared().setWritablePath(scratch.path("writable/"));
        PersistHelper::initialize();
        controller = ContainerLayer::create();
        controller->setDelegate(&game);
        scene->addChild(controller);
        start(10, kField, 20);
    }
    void TearDown() override
    {
        BubbleDialog::dismissAllDialogs();
        controller = nullptr;
        BubbleGrid::reset();
        ShotQueue::clear();
        PointsTracker::reset();
        BoostInventory::reset();
        Tutorials::reset();
        TutorialVoice::reset();
        zen::KeyValueStore::resetShared();
        PlayStage::TearDown();
    }

    void start(int level, const char* picture, int shots)
    {
        Level::LevelData data = gridtest::levelFromPicture(picture);
        data.levelNumber = level;
        data.initialShotCount = shots;
        controller->resetContainer(data, 0);
        controller->setLevelStarted(true);
        frames(40);
    }
    // Every shot of the queue of one kind, the cannon redrawn.
    void loadOnly(Type kind, int shots)
    {
        controller->getShotLayer()->reset({kind}, {}, shots);
        frames(1);
    }

    // A point in the world along the angle from the shot start, far enough to leave the dead zone.
    zen::Vec2 aimAt(float degrees) const
    {
        const ShotGeometry geometry = controller->shotGeometry();
        const float radians = degrees / 57.29578f;
        return controller->convertToWorldSpace(geometry.shotStart() +
                                               zen::Vec2(std::sin(radians), std::cos(radians)) * 100.0f);
    }
    // A point given as fractions of the screen from its top-left corner, as scripts give them.
    static zen::Vec2 screenAt(float x, float y)
    {
        const zen::Size size = zen::Director::shared().getVisibleSize();
        return {x * size.width, (1 - y) * size.height};
    }
    static void touch(zen::TouchPhase phase, zen::Vec2 at)
    {
        zen::Director::shared().getInputQueue().pushTouch(phase, 0, at);
        frames(1);
    }
    // Press, hold for the frames, release.
    void shoot(float degrees, int holdFrames = 20)
    {
        touch(zen::TouchPhase::Began, aimAt(degrees));
        frames(holdFrames);
        touch(zen::TouchPhase::Ended, aimAt(degrees));
    }
    // Fires the loaded shot along an aim that lands in the cell; false when no aim does.
    bool shootInto(BubbleGrid::Cell cell)
    {
        AimSweep sweep;
        sweep.sweep(controller->getShotLayer()->getLoadedType(), controller->shotGeometry());
        for (const AimSweep::Landing& landing : sweep.landings()) {
            if (landing.target == cell) {
                const zen::Vec2 at = controller->convertToWorldSpace(landing.touch);
                touch(zen::TouchPhase::Began, at);
                frames(20);
                touch(zen::TouchPhase::Ended, at);
                return controller->isShotInFlight();
            }
        }
        return false;
    }
    void waitForLanding()
    {
        for (int i = 0; i < 600 && controller->isShotInFlight(); ++i) {
            frames(1);
        }
        frames(40);
    }
    // The points labels and warnings on the controller now (the shot count excepted).
    std::vector<zen::BitmapLabel*> labels() const
    {
        std::vector<zen::BitmapLabel*> found;
        for (const zen::Ref<zen::Node>& child : controller->getChildren()) {
            auto* label = dynamic_cast<zen::BitmapLabel*>(child.get());
            if (label && label != controller->getShotLayer()->getCountLabel()) {
                found.push_back(label);
            }
        }
        return found;
    }
    bool undoShown() const { return controller->getMiscBoostsHUD()->buttonFor(BubbleGrid::UndoLastMove)->isVisible(); }

    zen::testing::ScratchFolder scratch;
    Scene game;
    zen::Ref<ContainerLayer> controller;
};

} // namespace containertest
