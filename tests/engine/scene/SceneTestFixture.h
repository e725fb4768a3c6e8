// A running scene on a 640 x 960 frame with a 320-point-wide design resolution, stepped by hand at 60 Hz, and
// touches fed through the director's input queue.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace zen::testing {

class SceneTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override
    {
        Director& director = Director::shared();
        director.reset();
        director.setView(View::create("test", Size(640, 960)));
        director.getView()->setDesignResolutionSize(320, 480, ResolutionPolicy::FixedWidth);
        scene = Scene::create();
        director.runWithScene(scene);
        director.step(0);
    }

    void TearDown() override
    {
        scene = nullptr;
        Director::shared().reset();
    }

    static void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            Director::shared().step(kFrame);
        }
    }

    static void seconds(float duration)
    {
        for (; duration > kFrame / 2; duration -= kFrame) {
            frames(1);
        }
    }

    // One touch event (finger 0), then a frame to deliver it.
    static void touch(TouchPhase phase, Vec2 at)
    {
        Director::shared().getInputQueue().pushTouch(phase, 0, at);
        frames(1);
    }

    static void tap(Vec2 at)
    {
        touch(TouchPhase::Began, at);
        touch(TouchPhase::Ended, at);
    }

    // A node added to the running scene.
    Ref<Node> addNode(Vec2 position = {})
    {
        auto node = Node::create();
        node->setPosition(position);
        scene->addChild(node);
        return node;
    }

    Ref<Scene> scene;
};

// The red channel of every quad in the last frame's draw list, in drawing order: tests name their markers by it.
inline std::vector<int> drawnIds()
{
    std::vector<int> ids;
    for (const DrawCommand& command : Director::shared().getDrawList().commands()) {
        if (command.kind == DrawCommand::Kind::Quad) {
            ids.push_back(command.quad.color.r);
        }
    }
    return ids;
}

} // namespace zen::testing
