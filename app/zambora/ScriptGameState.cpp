#include "app/zambora/ScriptGameState.h"

#include "engine/base/JsonText.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/meta/HighScores.h"
#include "game/model/BubbleGrid.h"
#include "game/model/PointsTracker.h"
#include "game/scene/GameScene.h"
#include "game/ui/BubbleDialog.h"

namespace {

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

std::string dialogsJson()
{
    std::string list = "[";
    for (const std::string& name : BubbleDialog::presentedDialogNames()) {
        list += (list.size() > 1 ? "," : "") + zen::json::quoted(name);
    }
    return list + "]";
}

} // namespace

void ScriptGameState::appendState(JsonFields& line)
{
    const GameScene* game = GameScene::instance();
    const bool inLevel = game && game->getScreen() == GameScene::Screen::Level;
    const int levelNumber = inLevel ? game->getCurrentLevel() : 0;
    const int score = inLevel ? PointsTracker::currentCount() : 0;
    line.addText("scene", !game     ? "loading"
                          : inLevel ? "level"
                                    : "map")
        .addNumber("level", levelNumber)
        .addNumber("score", score)
        .addNumber("stars", inLevel ? HighScores::starsEarned(levelNumber, score) : 0)
        .addNumber("goalsLeft", inLevel ? BubbleGrid::largeBubbleCount() : 0)
        .addFraction("mapY", game ? game->getLevelSelectNode()->getMapY() : 0)
        .addJson("dialogs", dialogsJson());
}

void ScriptGameState::appendTargets(std::vector<ScriptTarget>& targets)
{
    if (const zen::Scene* scene = zen::Director::shared().getRunningScene()) {
        collectTargets(scene, targets);
    }
}
