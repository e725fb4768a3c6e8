// One recognised swipe: which way, where its touch began, and whether its touch stops there.
#pragma once

#include "engine/base/Geometry.h"

struct SwipeGesture {
    // One of SwipeGestureRecognizer's direction bits.
    int direction = 0;
    zen::Vec2 location;
    bool cancelsTouchesInView = false;
};
