// A point in the grid's own coordinates: cell centres, the shot's position and its direction of travel.
#pragma once

struct GridPoint {
    float x = 0.0f;
    float y = 0.0f;
};
