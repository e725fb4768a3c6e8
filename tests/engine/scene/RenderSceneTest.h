// A running scene whose resources come from tests/fixtures/render, with every render cache emptied and the
// jitter source seeded, so sprites, labels, menus and particles start from the same state in every test.
#pragma once

#include "SceneTestFixture.h"
#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/render/BitmapFontCache.h"
#include "engine/render/SystemFont.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/ParticleDescriptionCache.h"
#include "engine/scene/SpriteFrameCache.h"

namespace zen::testing {

class RenderSceneTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        FileUtils::shared().setSearchPaths({ZEN_FIXTURES_DIR "/render"});
        clearCaches();
        previousJitter_ = Random::installJitter(std::make_unique<SeededRandom>(7));
    }

    void TearDown() override
    {
        Random::installJitter(std::move(previousJitter_));
        SceneTest::TearDown();
        clearCaches();
        FileUtils::shared().reset();
    }

    static void clearCaches()
    {
        SpriteFrameCache::shared().clear();
        AnimationCache::shared().clear();
        ParticleDescriptionCache::shared().clear();
        TextureCache::shared().removeAllTextures();
        BitmapFontCache::clear();
        SystemFont::reset();
    }

    // The quads the last frame drew, in order.
    static std::vector<Quad> drawnQuads()
    {
        std::vector<Quad> quads;
        for (const DrawCommand& command : Director::shared().getDrawList().commands()) {
            if (command.kind == DrawCommand::Kind::Quad) {
                quads.push_back(command.quad);
            }
        }
        return quads;
    }

private:
    std::unique_ptr<Random> previousJitter_;
};

} // namespace zen::testing
