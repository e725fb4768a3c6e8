/*
 * Reads the running game for the script driver and plays the bot. State and targets are gathered
 * afresh from the scene on each call and change nothing in the game. The bot works as a small
 * state machine: nextAutoplayMove returns one move per call and keeps its plan between calls, so a
 * shot with one boost and one swap takes three acting calls: tap, tap, shoot. The moves are only
 * described here; the caller has to carry each one out before it asks for the next.
 */
#include "app/zambora/ScriptGameState.h"

#include <utility>

#include "engine/base/JsonText.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/meta/BoostInventory.h"
#include "game/meta/HighScores.h"
#include "game/model/AimSweep.h"
#include "game/model/BubbleGrid.h"
#include "game/model/PointsTracker.h"
#include "game/model/ShotPath.h"
#include "game/play/Tutorials.h"
#include "game/scene/GameScene.h"
#include "game/ui/BubbleDialog.h"

namespace {

// The order here is the key order of the "boosts" object, which must stay the same on every call.
const std::pair<BubbleGrid::BubbleType, const char*> kBoostNames[] = {
    {BubbleGrid::AimLine, "AimLine"},           {BubbleGrid::TripleSwap, "TripleSwap"},
    {BubbleGrid::UndoLastMove, "UndoLastMove"}, {BubbleGrid::ExtraAmmo, "ExtraAmmo"},
    {BubbleGrid::Rainbow, "Rainbow"},           {BubbleGrid::Conie, "Conie"},
    {BubbleGrid::KarlBoom, "KarlBoom"},
};

// Panels that a player taps away before playing on.
const int kPanelTags[] = {ContainerLayer::kLevelTutorialTag, ContainerLayer::kAimBoostTutorialTag,
                          ContainerLayer::kRainbowTutorialTag};

// Won is tested first, so a level won with its last shot reads "won" even when no shots remain.
const char* levelState(const ContainerLayer& level)
{
    if (level.isLevelWon()) {
        return "won";
    }
    if (level.isOutOfShots()) {
        return "failed";
    }
    return "playing";
}

std::string boostsJson()
{
    JsonFields fields;
    for (const auto& [type, name] : kBoostNames) {
        fields.addNumber(name, BoostInventory::getCount(type));
    }
    return fields.text();
}

// Hidden nodes and everything under them take no taps. Touches go front-most first, in reverse draw order, and a
// visible dialog swallows every touch its own menus did not take: whatever is drawn before one takes no tap.
void collectTargets(const zen::Node* node, std::vector<ScriptTarget>& targets)
{
    if (!node->isVisible()) {
        return;
    }
    const std::vector<zen::Ref<zen::Node>>& children = node->getChildren();
    // Children of negative z-order are drawn before their parent, so they are visited before the
    // node itself. The loop stops at the first child that is not negative and relies on the
    // children being sorted by z-order.
    auto child = children.begin();
    for (; child != children.end() && (*child)->getLocalZOrder() < 0; ++child) {
        collectTargets(child->get(), targets);
    }
    // The whole list goes, whatever subtree its entries came from, and so do those of the dialog's
    // own negative children. The dialog's own targets and its remaining children are added
    // afterwards and survive.
    if (dynamic_cast<const BubbleDialog*>(node)) {
        targets.clear();
    }
    if (const auto* source = dynamic_cast<const IScriptTargetSource*>(node)) {
        source->appendScriptTargets(targets);
    }
    for (; child != children.end(); ++child) {
        collectTargets(child->get(), targets);
    }
}

std::string dialogsJson()
{
    std::string list = "[";
    // The opening bracket counts as one character, so the first name gets no comma: A and B give
    // ["A","B"], no dialogs give [].
    for (const std::string& name : BubbleDialog::presentedDialogNames()) {
        list += (list.size() > 1 ? "," : "") + zen::json::quoted(name);
    }
    return list + "]";
}

// The level controller while a level is shown, else null.
ContainerLayer* levelController()
{
    GameScene* game = GameScene::instance();
    return game && game->getScreen() == GameScene::Screen::Level ? game->getContainerLayer() : nullptr;
}

} // namespace

void ScriptGameState::appendState(JsonFields& line)
{
    const GameScene* game = GameScene::instance();
    const ContainerLayer* controller = levelController();
    const bool level = controller != nullptr;
    const int levelNumber = level ? game->getCurrentLevel() : 0;
    const int score = level ? PointsTracker::currentCount() : 0;
    line.addText("scene", !game   ? "loading"
                          : level ? "level"
                                  : "map")
        .addNumber("level", levelNumber)
        .addNumber("score", score)
        .addNumber("stars", level ? HighScores::starsEarned(levelNumber, score) : 0)
        .addNumber("goalsLeft", level ? BubbleGrid::largeBubbleCount() : 0);
    line.addNumber("shots", controller ? controller->getRemainingShotCount() : 0)
        .addNumber("loaded", controller ? controller->getShotLayer()->getLoadedType() : BubbleGrid::AnyOccupied)
        .addText("levelState", controller ? levelState(*controller) : "none")
        .addJson("boosts", boostsJson());
    // Aiming alone is not enough: a path that will not stick has no landing cell, and the key is
    // then null.
    if (controller && controller->isAiming() && controller->getPath().willStick()) {
        const BubbleGrid::Cell cell = controller->getPath().targetCell();
        line.addJson("aim", "[" + std::to_string(cell.first) + "," + std::to_string(cell.second) + "]");
    } else {
        line.addJson("aim", "null");
    }
    line.addFraction("mapY", game ? game->getLevelSelectNode()->getMapY() : 0).addJson("dialogs", dialogsJson());
}

ScriptGameState::ScriptGameState(std::uint64_t seed) : seed_(seed) {}

ScriptGameState::~ScriptGameState() = default;

std::string ScriptGameState::autoplayBlocker()
{
    // A shot would only land on the dialog: the bot plays levels, not dialogs.
    const BubbleDialog* dialog = BubbleDialog::topDialog();
    return dialog ? "the " + dialog->getDialogName() + " is up" : std::string();
}

AutoplayMove ScriptGameState::nextAutoplayMove()
{
    // Under the splash the level asked for is still to come: wait for it rather than give up.
    if (!GameScene::instance()) {
        return {AutoplayMove::Kind::Wait, {}, {}};
    }
    ContainerLayer* controller = levelController();
    // Dropping the plan here keeps a half-done one from being carried into the next level.
    if (!controller || controller->isLevelWon() || controller->isOutOfShots() || !controller->isLevelActive()) {
        plan_.reset();
        return {AutoplayMove::Kind::Done, {}, {}};
    }
    // The pointer is only compared, never followed. The level number is compared as well, because
    // the same controller, or a new one at the same address, may show another level.
    if (controller != playedController_ || controller->getLevelNumber() != playedLevel_) {
        playedController_ = controller;
        playedLevel_ = controller->getLevelNumber();
        turn_ = 0;
        plan_.reset();
    }
    // Panels come before the checks for movement, so one is tapped away even while the cannon is
    // busy. The tap lands on the panel's anchor point.
    for (const int tag : kPanelTags) {
        const zen::Node* panel = controller->getChildByTag(tag);
        if (panel && panel->isVisibleWithAncestors()) {
            return {AutoplayMove::Kind::Tap, panel->convertToWorldSpace(panel->getAnchorPointInPoints()), {}};
        }
    }
    const ShotLayer* cannon = controller->getShotLayer();
    // A tall level's opening look moves the level under the touches: the bot watches it to the end.
    if (GameScene::instance()->getOpeningPan()->isRunning() || controller->isShotInFlight() || cannon->isAnimating() ||
        cannon->isRotating()) {
        return {AutoplayMove::Kind::Wait, {}, {}};
    }
    const ShotGeometry geometry = controller->shotGeometry();
    // A plan is chosen once and then worked off over several calls; choosing anew after each tap
    // could change the shot halfway.
    if (!plan_) {
        // Built at the first plan, since the bubble size comes from a level's geometry, and reused
        // for later shots.
        if (!strategy_) {
            strategy_ = std::make_unique<ShotStrategy>(geometry.bubbleSize);
        }
        const BoostLayer* boostBar = controller->getBoostLayer();
        ShotStrategy::Situation situation =
            ShotStrategy::Situation::fromQueue(geometry, cannon->getVisibleCount() == 3);
        situation.aimLineBoost = controller->getUsingAimLinesBoost();
        // Only boosts shown in the bar are counted, as the bot must be able to tap their buttons.
        for (const BubbleGrid::BubbleType boost : boostBar->getVisibleTypes()) {
            const int owned = BoostInventory::getCount(boost);
            switch (boost) {
            case BubbleGrid::Rainbow: situation.rainbows = owned; break;
            case BubbleGrid::Conie: situation.conies = owned; break;
            case BubbleGrid::KarlBoom: situation.karlBooms = owned; break;
            default: break;
            }
        }
        // The seed mixes in the turn, which grows only with a shot, so a choice repeated after a
        // failed tap draws from the same seed.
        const ShotStrategy::Choice choice =
            strategy_->chooseShot(situation, autoplayKind_, ShotStrategy::turnSeed(seed_, turn_));
        if (!choice.found) {
            // Nothing sticks anywhere: any shot flies back, so the bot has no move.
            return {AutoplayMove::Kind::Done, {}, {}};
        }
        // AnyOccupied stands for no boost; the boost step then counts as done from the start.
        plan_ = Plan{choice, choice.boost == BubbleGrid::AnyOccupied, 0};
    }
    // Marked before the button is looked up, so the tap is tried once per plan. Without a button
    // the code falls through to the swaps in the same call.
    if (!plan_->boostTapped) {
        plan_->boostTapped = true;
        const InLevelBoostButton* button = controller->getBoostLayer()->buttonFor(plan_->choice.boost);
        if (button && button->getParent()) {
            const zen::Rect box = button->getBoundingBox();
            return {AutoplayMove::Kind::Tap, button->getParent()->convertToWorldSpace({box.midX(), box.midY()}), {}};
        }
    }
    // One tap per call: with two swaps, two calls return a tap and the third goes on to the shot.
    if (plan_->swapsTapped < plan_->choice.swaps) {
        ++plan_->swapsTapped;
        const zen::Rect area = cannon->getTapSwapArea();
        return {AutoplayMove::Kind::Tap, cannon->convertToWorldSpace({area.midX(), area.midY()}), {}};
    }
    // Copied because the reset on the next line destroys the plan that holds it.
    const ShotStrategy::Choice choice = plan_->choice;
    plan_.reset();
    if (cannon->getLoadedType() != choice.shot) {
        // A tap was not taken as planned: choose again from what the cannon holds now.
        return {AutoplayMove::Kind::Wait, {}, {}};
    }
    ++turn_;
    // The release point comes first and the press second, in the field order of AutoplayMove. Both
    // are converted from the controller's space to world points.
    return {AutoplayMove::Kind::Shoot, controller->convertToWorldSpace(choice.touch),
            controller->convertToWorldSpace(AimSweep::touchAt(0, geometry))};
}

// Without a running scene nothing is added. Pass an empty list, since a visible dialog clears
// whatever it already holds.
void ScriptGameState::appendTargets(std::vector<ScriptTarget>& targets)
{
    if (const zen::Scene* scene = zen::Director::shared().getRunningScene()) {
        collectTargets(scene, targets);
    }
}
