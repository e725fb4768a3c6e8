// The cannon layer, the shot-boost bar and the misc-boosts bar on the phone screen with the built art, laid out
// the way the level controller lays them out, with a stand-in controller that records what they ask of it, a
// scratch store for the boost counts, seeded shot colours, and a catch-all listener behind everything that
// shows which touches the layers left unclaimed.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PlayStage.h"
#include "engine/input/TouchListener.h"
#include "engine/io/KeyValueStore.h"
#include "game/meta/BoostInventory.h"
#include "game/model/ShotQueue.h"
#include "game/play/BoostLayer.h"
#include "game/play/BubbleAudioPlayer.h"
#include "game/play/MiscBoostsHUD.h"
#include "game/play/ShotLayer.h"

namespace playtest {

// Plays the level controller for the three layers. Reports they make are added to calls as one
// string each, in the order they arrive, while getBoostPosition, levelIsComplete and addCountLabel
// only answer or act and leave no entry. hideBoost and showBoostsExcept are recorded first and
// then passed on to boostLayer, so a test can check both the request and its effect on the boost
// bar.
class StandInController : public IShotLayer, public IBoostLayer, public IMiscBoostsHUD {
public:
    explicit StandInController(zen::Node* layer) : layer(layer) {}

    // The label goes on the level node at order 8, above the shot layer (1), the boost bar (2) and
    // the misc bar (5) that build adds there. Its offset is therefore in the level's space.
    void addCountLabel(zen::BitmapLabel* label, zen::Vec2 offset) override
    {
        label->setPosition(offset);
        layer->addChild(zen::Ref<zen::Node>(label), 8);
    }
    zen::Vec2 getBoostPosition(BubbleGrid::BubbleType type) override
    {
        // The button's place inside the bar plus the bar's own place gives a point in the level's
        // space. Until build has set boostLayer the answer is the zero point.
        return boostLayer ? boostLayer->getPosition() + boostLayer->getPositionFor(type) : zen::Vec2();
    }
    void hideBoost(BubbleGrid::BubbleType type) override
    {
        record("hideBoost", type);
        if (boostLayer) {
            boostLayer->hideBoostSprite(type);
        }
    }
    bool levelIsComplete() override { return complete; }
    void shotLayerDoneAnimating() override { calls.push_back("done"); }
    void shotsSwapped(BubbleGrid::BubbleType oldLoaded, BubbleGrid::BubbleType newLoaded) override
    {
        // The kinds are written as their enum numbers, old one first: with Red as 0 and Blue as 4,
        // going from Red to Blue reads "swapped 0 4".
        calls.push_back("swapped " + std::to_string(oldLoaded) + " " + std::to_string(newLoaded));
    }
    void showBoostsExcept(BubbleGrid::BubbleType type) override
    {
        record("showBoostsExcept", type);
        if (boostLayer) {
            boostLayer->showBoostsExcept(type);
        }
    }
    void showLowShotCountWarning() override { calls.push_back("warning"); }
    void confirmBoostPurchase(BubbleGrid::BubbleType type) override { record("confirm", type); }
    void aimLinesButtonTapped() override { calls.push_back("aimLines"); }
    void tripleSwapButtonTapped() override { calls.push_back("tripleSwap"); }
    void undoMoveButtonTapped() override { calls.push_back("undo"); }

    // Compares whole entries, so the number must be part of what is asked for: count("confirm")
    // finds nothing where "confirm 19" was recorded.
    int count(const std::string& call) const
    {
        int n = 0;
        for (const std::string& made : calls) {
            n += made == call ? 1 : 0;
        }
        return n;
    }

    zen::Node* layer;
    // Not owned. It is set by build as soon as the boost bar exists; the fixture's boosts
    // reference and the level node hold the layer.
    BoostLayer* boostLayer = nullptr;
    bool complete = false;
    std::vector<std::string> calls;

private:
    void record(const char* name, int value) { calls.push_back(std::string(name) + " " + std::to_string(value)); }
};

// Each test gets a fresh scratch store, seeded random rules and newly built layers. Tests send
// touches with tap or touch and then look at controller->calls, unclaimed, the played sounds or
// the layers themselves.
class ShotsStage : public PlayStage {
protected:
    static constexpr int kSeed = 20261224;

    void SetUp() override
    {
        PlayStage::SetUp();
        // Must come before build: the shot colours have to be drawn under the seeded rules, and
        // the boost counts have to come from the scratch store.
        openStore();
        build();
    }
    void TearDown() override
    {
        shots = nullptr;
        boosts = nullptr;
        misc = nullptr;
        level = nullptr;
        controller.reset();
        PlayStage::TearDown();
        // The queue and the inventory are static and outlive the fixture, so they are emptied here
        // as well as in openStore.
        ShotQueue::clear();
        BoostInventory::reset();
        // Gives back the rules that openStore took out, so tests that run later in the same
        // process do not draw from this seed.
        zen::Random::installRules(std::move(previousRules));
        // The shared store is taken off its file before the folder holding that file is deleted.
        zen::KeyValueStore::resetShared();
        std::filesystem::remove_all(folder);
    }

    // Builds the three layers on the current screen as the controller does, with a level of Red and Blue.
    void build(int shotCount = 20)
    {
        const zen::Size visible = zen::Director::shared().getVisibleSize();
        catchAll = zen::Node::create();
        // A lower order than the level's keeps this node behind the layers, so its listener gets
        // only what they let through.
        scene->addChild(catchAll, -10);
        auto listener = zen::TouchListener::create();
        listener->onTouchBegan = [this](const zen::Touch&, zen::TouchEvent&) {
            ++unclaimed;
            // Counted when a touch begins, not when it ends, so one tap that nobody takes raises
            // unclaimed by one.
            return true;
        };
        zen::Director::shared().getEventDispatcher().addTouchListener(listener, catchAll.get());

        level = zen::Node::create();
        level->setContentSize({visible.width, visible.height});
        scene->addChild(level);
        controller = std::make_unique<StandInController>(level.get());

        boosts = BoostLayer::create();
        boosts->setDelegate(controller.get());
        boosts->addBoosts({BubbleGrid::Rainbow, BubbleGrid::Conie, BubbleGrid::KarlBoom});
        level->addChild(boosts, 2);
        // Puts the bar against the right edge: on a screen 320 wide, a bar 120 wide gets x = 200.
        boosts->setPosition(visible.width - boosts->getContentSize().width, 0);
        // Set before the shot layer is made, so that anything it asks of the controller during its
        // own setup already finds the boost bar.
        controller->boostLayer = boosts.get();

        shots = ShotLayer::create();
        shots->setDelegate(controller.get());
        // Sized from the boost bar, which is why that is built first. With a screen 320 wide and a
        // bar 100 high the cannon layer is 160 by 130.
        shots->setContentSize({visible.width * 0.5f, boosts->getContentSize().height * 1.3f});
        shots->setTapSwapArea();
        level->addChild(shots, 1);

        misc = MiscBoostsHUD::create();
        misc->setDelegate(controller.get());
        // The height follows the screen's width, not its height: 44 on a width of 320, 88 on a
        // width of 640.
        misc->setPosition(0, visible.width * 44 / 320);
        level->addChild(misc, 5);

        shots->setUpDisplay();
        shots->updateDisplay();
        misc->reset({BubbleGrid::AimLine, BubbleGrid::TripleSwap, BubbleGrid::UndoLastMove});
        shots->reset(colours, {}, shotCount);
        frames(1);
        // Sounds made while building are dropped, so played counts only those of the test. Entries
        // the layers caused in controller->calls during the build are kept.
        audio->clearCalls();
    }

    // Touches in the scene's space (the level node sits at the origin), delivered by the next frame.
    static void touch(zen::TouchPhase phase, zen::Vec2 at)
    {
        // The touch is only queued here; the frame that follows delivers it. The id is always 0,
        // so this acts as a single finger, and a tap takes two frames.
        zen::Director::shared().getInputQueue().pushTouch(phase, 0, at);
        frames(1);
    }
    static void tap(zen::Vec2 at)
    {
        touch(zen::TouchPhase::Began, at);
        touch(zen::TouchPhase::Ended, at);
    }
    zen::Vec2 reservePlace() const { return shots->getReserveSpritePosition(); }
    zen::Vec2 boostButtonCentre(BubbleGrid::BubbleType type) const
    {
        // The box is in the bar's space, so the bar's position is added to reach the scene's space
        // that touch expects.
        const zen::Rect box = boosts->buttonFor(type)->getBoundingBox();
        return boosts->getPosition() + zen::Vec2(box.midX(), box.midY());
    }
    zen::Vec2 miscButtonCentre(BubbleGrid::BubbleType type) const
    {
        return misc->getPosition() + misc->getPositionFor(type);
    }

    // The temporary pinatas of running queue animations.
    int movingPinatas() const
    {
        int n = 0;
        for (const zen::Ref<zen::Node>& child : shots->getChildren()) {
            // Both conditions must hold for a child to count: the moving tag and being a Divize.
            // Other tagged children are passed over.
            n += child->getTag() == ShotLayer::kMovingTag && dynamic_cast<Divize*>(child.get()) ? 1 : 0;
        }
        return n;
    }

    int played(BubbleAudioPlayer::SoundEffect effect) const
    {
        const std::string file = BubbleAudioPlayer::getEffect(effect);
        int n = 0;
        for (const std::string& name : playedEffects()) {
            // Looks for the file name anywhere in the recorded name, so an entry with a folder in
            // front of it still counts.
            n += name.find(file) != std::string::npos ? 1 : 0;
        }
        return n;
    }

    BubbleGrid::KindSet colours{BubbleGrid::Red, BubbleGrid::Blue};
    std::unique_ptr<StandInController> controller;
    zen::Ref<zen::Node> catchAll;
    zen::Ref<zen::Node> level;
    zen::Ref<BoostLayer> boosts;
    zen::Ref<ShotLayer> shots;
    zen::Ref<MiscBoostsHUD> misc;
    int unclaimed = 0;

private:
    void openStore()
    {
        // The process id and the test's name keep test processes running side by side out of each
        // other's folder.
        folder =
            std::filesystem::temp_directory_path() / ("zambora-shots-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same name may have left, so the store starts without
        // old counts.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        zen::KeyValueStore::resetShared((folder / "settings.sqlite").string());
        previousRules = zen::Random::installRules(std::make_unique<zen::SeededRandom>(kSeed));
        // Done after the store has been switched, so the reset works on the scratch store and not
        // on the one that was open before.
        ShotQueue::clear();
        BoostInventory::reset();
    }

    std::filesystem::path folder;
    std::unique_ptr<zen::Random> previousRules;
};

} // namespace playtest
