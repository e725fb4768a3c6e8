// A level laid out the way the game scene lays it out: the level's background, the level controller's layer
// centred with the grid view in it, the side pictures beside a controller narrower than the screen, and the
// star meter under the pause button's place. For screenshots and frame dumps.
#pragma once

#include "StageController.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/play/StarMeter.h"

namespace playtest {

struct LevelScreen {
    zen::Ref<StageController> controller;
    zen::Ref<StarMeter> starMeter;
};

// Adds everything to the scene for the level (its number picks the background).
LevelScreen layOutLevel(zen::Scene* scene, int levelNumber);

} // namespace playtest
