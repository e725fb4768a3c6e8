/*
 * Reads the director's visible size once, at construction, as content size.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace zen {

Ref<Scene> Scene::create()
{
    return makeRef<Scene>();
}

Scene::Scene()
{
    setContentSize(Director::shared().getVisibleSize());
}

} // namespace zen
