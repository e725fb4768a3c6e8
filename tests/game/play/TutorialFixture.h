// A running scene with blank pictures under the tutorial art's names, the sounds recorded, and a stand-in for
// the level controller that plays the tutorial sequence as the controller does: a panel that has gone asks
// for the next one of the same level, and the voice is the program-wide TutorialVoice.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "game/play/EffectSounds.h"
#include "game/play/ITutorial.h"
#include "game/play/TutorialVoice.h"
#include "game/play/Tutorials.h"
#include "tests/engine/scene/SceneTestFixture.h"
#include "tests/game/base/SpriteFrames.h"

namespace tutorial_testing {

class LevelStandIn : public ITutorial {
public:
    explicit LevelStandIn(zen::Node* layer) : layer_(layer) {}

    // The start of a level, after the boost choice.
    void startLevel(int level)
    {
        level_ = level;
        showTutorial();
    }

    void showNextTutorialInSequence() override
    {
        ++nextAsked;
        showTutorial();
    }
    void toggleTutorialAudio(bool on) override
    {
        voiceToggles.push_back(on);
        TutorialVoice::toggle(on);
    }

    Tutorial* panelUp() const { return layer_->getChildByTag<Tutorial>(kTutorialTag); }

    static constexpr int kTutorialTag = 567765;
    int nextAsked = 0;
    std::vector<bool> voiceToggles;
    std::vector<std::pair<int, int>> shown; // (level, sequence) of each panel made

private:
    void showTutorial()
    {
        if (!Tutorials::haveTutorial(level_)) {
            Tutorials::reset();
            return;
        }
        zen::Ref<Tutorial> panel = Tutorials::getTutorial(level_);
        shown.emplace_back(Tutorials::getLevelNumber(), Tutorials::getSequenceNumber());
        panel->setDelegate(this);
        panel->setPosition(160, 300);
        layer_->addChild(panel, 9, kTutorialTag);
        panel->show();
    }

    zen::Node* layer_;
    int level_ = 0;
};

class TutorialTest : public zen::testing::SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        testing_frames::addPicture("panelTutorialSplit.pvr.ccz", 280, 240);
        testing_frames::addPicture("panelTutorial.pvr.ccz", 200, 80);
        testing_frames::addPicture("tutorialArrowLeft.pvr.ccz", 30, 20);
        testing_frames::addFrame("buttonSquare_down.png", 50, 50);
        testing_frames::addFrame("iconInstructor.png", 60, 70);
        testing_frames::addFrame("iconInstructorAngry.png", 60, 70);
        for (const char* name :
             {"tutorial1A.png", "tutorial1B.png", "tutorial2A.png", "tutorial2B.png", "tutorial3.png", "tutorial4.png",
              "tutorial5.png", "tutorial6.png", "tutorial7.png", "tutorial12.png", "tutorial13.png", "tutorial15.png",
              "tutorial18.png", "tutorial25.png", "tutorial31.png"}) {
            testing_frames::addFrame(name, 250, 130);
        }
        EffectSounds::setPlayer([this](const EffectSound& sound) { sounds.push_back(sound.number); });
        Tutorials::reset();
        TutorialVoice::reset();
        layer = addNode();
        level = std::make_unique<LevelStandIn>(layer.get());
    }

    void TearDown() override
    {
        level.reset();
        layer = nullptr;
        Tutorials::reset();
        TutorialVoice::reset();
        EffectSounds::reset();
        SceneTest::TearDown();
        testing_frames::forgetAll();
    }

    // A listener on the level's layer, under the tutorial, that takes every touch it is given and counts it.
    void countTouchesBehind(int& count)
    {
        auto behind = zen::TouchListener::create();
        behind->onTouchBegan = [&count](const zen::Touch&, zen::TouchEvent&) {
            ++count;
            return true;
        };
        zen::Director::shared().getEventDispatcher().addTouchListener(behind, layer.get());
    }

    static constexpr int kOpenSound = 21;
    static constexpr float kAppeared = 0.4f;
    static constexpr float kGone = 0.2f;

    zen::Ref<zen::Node> layer;
    std::unique_ptr<LevelStandIn> level;
    std::vector<int> sounds;
};

} // namespace tutorial_testing
