// A stage for level play tests: the director on one of the game's screens (frame, design resolution and art
// folder as the start-up chooses them), the built resource tree with the thirteen sheets loaded as the loading
// screen loads them, a recording audio engine, seeded jitter, and every process-wide part of level play back
// at its start. Frames are stepped by hand at 60 Hz.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/NullAudioEngine.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/game/meta/ScriptedRandom.h"

namespace playtest {

struct Screen {
    const char* name;
    int width, height; // pixels
    float designWidth, designHeight;
    const char* folder; // art folder
};

inline constexpr Screen kSmall{"small", 320, 480, 320, 480, "SD"};
inline constexpr Screen kPhone{"phone", 640, 960, 320, 480, "HD"};
inline constexpr Screen kTallPhone{"tall-phone", 640, 1136, 320, 568, "HD"};
inline constexpr Screen kTablet{"tablet", 768, 1024, 768, 1024, "HD"};
inline constexpr Screen kLargeTablet{"large-tablet", 1536, 2048, 768, 1024, "HDR"};

inline constexpr float kFrame = 1.0f / 60;

class PlayStage : public ::testing::Test {
protected:
    void SetUp() override { openScreen(kPhone); }
    void TearDown() override;

    // Starts afresh on the screen: director, caches, sheets, audio, jitter and the static parts of play.
    void openScreen(const Screen& screen);
    static void frames(int count);
    static void seconds(float time) { frames(static_cast<int>(time * 60 + 0.5f)); }

    // The jitter source hands out these fractions of one in order (then numbers close to 0).
    void scriptJitter(const std::vector<double>& fractions);

    // The effect files played since the last clear, in order.
    std::vector<std::string> playedEffects() const;

    zen::NullAudioEngine* audio = nullptr;
    zen::Ref<zen::Scene> scene;
    Screen screen = kPhone;

private:
    std::unique_ptr<zen::Random> previousJitter;
    bool opened = false;
};

} // namespace playtest
