// The engine demo's one scene: sprites from sheets, a frame animation, a bitmap-font and a system-font label,
// a menu whose button bursts particles, and moves, spins, fades and scales.
#pragma once

#include "DemoArt.h"
#include "engine/scene/Scene.h"

namespace zen {

class Action;
class BitmapLabel;

class DemoScene : public Scene {
public:
    // Null when a resource is missing (each logs a line).
    static Ref<DemoScene> create(const DemoArt& art);

    // What the menu button does: a particle burst at the button and a count in the bitmap label.
    void burst();

private:
    bool build();
    bool addSprite(const std::string& frame, float x, float y, float scale, Ref<Action> motion);

    DemoArt art_;
    BitmapLabel* counter_ = nullptr;
    int bursts_ = 0;
};

} // namespace zen
