// The engine demo's one scene: sprites from a sheet (plain, trimmed, turned), a frame animation, a bitmap-font
// and a system-font label, a menu whose button bursts particles, and moves, spins, fades and scales.
#pragma once

#include "engine/scene/Scene.h"

namespace zen {

class BitmapLabel;

class DemoScene : public Scene {
public:
    // Null when a resource is missing (each logs a line).
    static Ref<DemoScene> create();

    // What the menu button does: a particle burst at the button and a count in the bitmap label.
    void burst();
    int burstCount() const { return bursts_; }

private:
    bool build();

    BitmapLabel* counter_ = nullptr;
    int bursts_ = 0;
};

} // namespace zen
