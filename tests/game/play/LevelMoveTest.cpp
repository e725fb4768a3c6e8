// A scripted level played through the real grid view: the sounds of a move and what key frames show.
#include <gtest/gtest.h>

#include <iostream>

#include "DrawListDump.h"
#include "PlayStage.h"
#include "ScriptedMove.h"
#include "StageController.h"
#include "tests/game/model/GridPicture.h"

namespace {

using namespace playtest;

class LevelMoveTest : public PlayStage {
protected:
    void start()
    {
        controller = StageController::create();
        scene->addChild(controller);
        controller->grid()->reset(gridtest::levelFromPicture(kScriptedLevel));
        controller->calls.clear();
        frames(1);
    }

    bool shoot(const Shot& shot) { return BubbleGrid::stickBubble(shot.cell, shot.kind, kUp); }

    std::string frame() const { return DrawListDump().dump(zen::Director::shared().getDrawList()); }

    zen::Ref<StageController> controller;
};

} // namespace

TEST_F(LevelMoveTest, Explore)
{
    start();
    std::cout << frame();
    shoot(kPopAndDrop);
    for (auto& c : controller->calls) std::cout << c << "\n";
    seconds(0.5f);
    std::cout << "pop children " << controller->grid()->getPopParticles()->getChildrenCount() << "\n";
    for (auto& c : controller->grid()->getPopParticles()->getChildren()) { auto* p = dynamic_cast<zen::ParticleSystem*>(c.get()); std::cout << "tex " << p->getTexture()->id() << " vis " << p->isVisible() << " run " << p->isRunning() << " size " << p->getStartSize() << " ";  std::cout << p->getParticleCount() << " " << p->isActive() << " dur " << p->getDuration() << " pos " << describe(p->getPosition()) << "\n"; }
    int n = 0; for (auto& c : zen::Director::shared().getDrawList().commands()) { if (n++ > 40) std::cout << c.quad.texture << " "; } std::cout << "\n";
    std::cout << "----\n" << frame();
}
