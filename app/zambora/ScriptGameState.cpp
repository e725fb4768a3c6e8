#include "app/zambora/ScriptGameState.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/meta/HighScores.h"
#include "game/model/BubbleGrid.h"
#include "game/model/PointsTracker.h"
#include "game/scene/LevelScreen.h"

namespace {

const LevelScreen* findLevelScreen(const zen::Node* node)
{
    if (const auto* screen = dynamic_cast<const LevelScreen*>(node)) {
        return screen;
    }
    for (const zen::Ref<zen::Node>& child : node->getChildren()) {
        if (const LevelScreen* screen = findLevelScreen(child.get())) {
            return screen;
        }
    }
    return nullptr;
}

// Hidden nodes and everything under them take no taps.
void collectTargets(const zen::Node* node, std::vector<ScriptTarget>& targets)
{
    if (!node->isVisible()) {
        return;
    }
    if (const auto* source = dynamic_cast<const IScriptTargetSource*>(node)) {
        source->appendScriptTargets(targets);
    }
    for (const zen::Ref<zen::Node>& child : node->getChildren()) {
        collectTargets(child.get(), targets);
    }
}

} // namespace

void ScriptGameState::appendState(JsonFields& line)
{
    const zen::Scene* scene = zen::Director::shared().getRunningScene();
    const LevelScreen* level = scene ? findLevelScreen(scene) : nullptr;
    const int levelNumber = level ? level->getLevelNumber() : 0;
    const int score = PointsTracker::currentCount();
    line.addText("scene", level ? "level" : "none")
        .addNumber("level", levelNumber)
        .addNumber("score", score)
        .addNumber("stars", level ? HighScores::starsEarned(levelNumber, score) : 0)
        .addNumber("goalsLeft", level ? BubbleGrid::largeBubbleCount() : 0);
}

void ScriptGameState::appendTargets(std::vector<ScriptTarget>& targets)
{
    if (const zen::Scene* scene = zen::Director::shared().getRunningScene()) {
        collectTargets(scene, targets);
    }
}
