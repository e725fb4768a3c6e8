/*
 * Builds a fresh, repeatable world for a play test and takes it down again. openScreen works from
 * the outside in: the director and static state are cleared, then the view, search paths, sheets,
 * audio and jitter are put in place, and last the scene runs. The process-wide singletons outlive
 * a fixture, so TearDown empties them again and hands back the jitter source that was there
 * before. In between, a test moves time with frames and reads sounds from the recording engine.
 */
#include "PlayStage.h"

#include <cmath>
#include <filesystem>

#include "engine/base/NotificationCenter.h"
#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/render/BitmapFontCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/ParticleDescriptionCache.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/model/BubbleGrid.h"
#include "game/model/PointsTracker.h"
#include "game/play/BubbleAudioPlayer.h"
#include "game/play/Candy.h"
#include "game/play/DivizeFalls.h"
#include "tests/game/meta/ScriptedRandom.h"

namespace playtest {

namespace {

constexpr const char* kSheets[] = {
    "icons.plist",
    "buttons.plist",
    "candies.plist",
    "cannon.plist",
    "aimArrows.plist",
    "pinatas.plist",
    "goalpinatas.plist",
    "specialpinatas.plist",
    "tutorialPanels-1.plist",
    "tutorialPanels-2.plist",
    "fxPulseEffect.plist",
    "fxRainbowSparkle.plist",
    "fxStarShines.plist",
};
constexpr std::uint64_t kJitterSeed = 20140601;

void clearCaches()
{
    zen::SpriteFrameCache::shared().clear();
    zen::AnimationCache::shared().clear();
    zen::ParticleDescriptionCache::shared().clear();
    zen::TextureCache::shared().removeAllTextures();
    zen::BitmapFontCache::clear();
}

void resetPlay()
{
    BubbleGrid::reset();
    PointsTracker::reset();
    BubbleAudioPlayer::reset();
    Candy::resetCounter();
    DivizeFalls::resetCounters();
}

} // namespace

void PlayStage::openScreen(const Screen& chosen)
{
    // SetUp has already opened a screen when a test asks for another. Closing it first puts the
    // original jitter source back; otherwise previousJitter would be overwritten with the seeded
    // one and the original lost.
    if (opened) {
        TearDown();
    }
    // Set before the sheets load, because a failed ASSERT leaves this method early and TearDown
    // must still clean up.
    opened = true;
    screen = chosen;
    zen::Director& director = zen::Director::shared();
    director.reset();
    clearCaches();
    resetPlay();
    director.setView(
        zen::View::create("test", zen::Size(static_cast<float>(screen.width), static_cast<float>(screen.height))));
    director.getView()->setDesignResolutionSize(screen.designWidth, screen.designHeight,
                                                zen::ResolutionPolicy::FixedWidth);
    // Pixels per design point, for example 640 / 320 = 2 on the phone and 1536 / 768 = 2 on the
    // large tablet.
    const float scale = static_cast<float>(screen.width) / screen.designWidth;
    director.setContentScaleFactor(scale);
    const std::filesystem::path resources = std::filesystem::path(ZEN_BINARY_DIR) / "resources";
    // The screen's own art folder comes before the shared root, so its pictures are found first.
    zen::FileUtils::shared().setSearchPaths({(resources / screen.folder).string(), resources.string()});
    for (const char* sheet : kSheets) {
        ASSERT_TRUE(zen::SpriteFrameCache::shared().addSpriteFramesWithFile(sheet)) << sheet;
    }
    auto recording = std::make_unique<zen::NullAudioEngine>();
    // The plain pointer is taken before ownership moves to AudioEngine, and is good until TearDown
    // installs null.
    audio = recording.get();
    zen::AudioEngine::install(std::move(recording));
    previousJitter = zen::Random::installJitter(std::make_unique<zen::SeededRandom>(kJitterSeed));
    BubbleAudioPlayer::setPlayEffects(true);
    audio->clearCalls();
    scene = zen::Scene::create();
    director.runWithScene(scene);
    director.step(0);
}

void PlayStage::TearDown()
{
    if (!opened) {
        return;
    }
    opened = false;
    scene = nullptr;
    zen::Director::shared().reset();
    resetPlay();
    clearCaches();
    zen::NotificationCenter::shared().clear();
    zen::AudioEngine::install(nullptr);
    audio = nullptr;
    zen::Random::installJitter(std::move(previousJitter));
    zen::FileUtils::shared().reset();
}

void PlayStage::frames(int count)
{
    for (int i = 0; i < count; ++i) {
        zen::Director::shared().step(kFrame);
    }
}

void PlayStage::scriptJitter(const std::vector<double>& fractions)
{
    std::vector<std::uint32_t> numbers;
    for (double fraction : fractions) {
        // Scales a fraction to the 32-bit range: 0.5 becomes 2147483648. Fractions must stay below
        // 1, since 1 itself gives 2^32, which wraps to 0.
        numbers.push_back(static_cast<std::uint32_t>(std::llround(fraction * 4294967296.0)));
    }
    zen::Random::installJitter(std::make_unique<ScriptedRandom>(numbers));
}

std::vector<std::string> PlayStage::playedEffects() const
{
    std::vector<std::string> files;
    for (const std::string& call : audio->calls()) {
        if (call.rfind("playEffect ", 0) == 0) {
            // Skips the 11 characters of "playEffect " and keeps the text up to the next space, or
            // all of it if there is none.
            const std::string rest = call.substr(11);
            files.push_back(rest.substr(0, rest.find(' ')));
        }
    }
    return files;
}

} // namespace playtest
