// The root of what the director shows: a node the size of the visible area, anchored at (0, 0).
#pragma once

#include "engine/scene/Node.h"

namespace zen {

class Scene : public Node {
public:
    static Ref<Scene> create();
    Scene();
};

} // namespace zen
