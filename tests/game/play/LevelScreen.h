// A level screen for screenshots and frame dumps: the level's background, a stand-in controller holding only the
// grid view, centred, the side pictures beside a controller narrower than the screen, and the star meter under
// the pause button's place. It keeps the layout its golden pictures were taken with, not the game scene's (whose
// background rests on the bottom edge, whose grid sits on the measured cannon layer and whose meter never reaches
// over the pause button, with the cannon, bars and buttons drawn too), so the pictures change with what they
// show (the grid view, the level's art, the meter), not with the scene's layout, which its own tests check.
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
