// Every name of the manifest resolves the way the game looks it up: the engine's search paths with the art folder
// first and the resource root after it, its frame cache, texture cache, font cache and particle loader.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ResourceManifest.h"
#include "engine/io/FileUtils.h"
#include "engine/render/BitmapFontCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {

namespace fs = std::filesystem;
using namespace zen;
using zen::testing::kResources;
using zen::testing::manifest;

// Runs each test once per art folder against the engine's shared lookup state, which is set up
// before the test and put back after it.
class ResourceLookupTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        // Order matters: a name present in both places must resolve to the art folder, so that one
        // comes before the root.
        FileUtils::shared().setSearchPaths({artFolder().string(), kResources.string()});
        // The art folders use the same names, so a frame, texture or font cached from SD would
        // otherwise answer for HD in the next run.
        clearCaches();
    }

    void TearDown() override
    {
        clearCaches();
        FileUtils::shared().reset();
    }

    static void clearCaches()
    {
        SpriteFrameCache::shared().clear();
        TextureCache::shared().removeAllTextures();
        BitmapFontCache::clear();
    }

    fs::path artFolder() const { return kResources / GetParam(); }

    // True when the search paths find the name in the art folder rather than at the root.
    bool foundInArtFolder(const std::string& name) const
    {
        const std::string path = FileUtils::shared().fullPathForName(name);
        return !path.empty() && fs::path(path).parent_path().string().starts_with(artFolder().string());
    }
};

TEST_P(ResourceLookupTest, TheThirteenSheetsLoadAndGiveEveryNamedFrame)
{
    // The first word of a line is the sheet and the second a frame on it. Grouping them lets each
    // sheet be loaded once.
    std::map<std::string, std::vector<std::string>> sheets;
    for (const auto& line : manifest("frames.txt")) {
        sheets[line.at(0)].push_back(line.at(1));
    }
    ASSERT_EQ(sheets.size(), 13u);
    // Loading is finished for all sheets before a frame is looked up. If two sheets listed the
    // same frame name, the lookup could return just one of them, and the atlas comparison below
    // would fail for the other.
    for (const auto& [sheet, frames] : sheets) {
        ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile(sheet + ".plist")) << sheet;
    }
    for (const auto& [sheet, frames] : sheets) {
        // The texture must already be cached under the sheet's own name, as a result of loading
        // the description. Nothing in this test loads it directly.
        Texture* atlas = TextureCache::shared().textureForKey(sheet + ".pvr.ccz");
        ASSERT_NE(atlas, nullptr) << sheet << ".pvr.ccz is not the sheet's texture";
        for (const std::string& name : frames) {
            SpriteFrame* frame = SpriteFrameCache::shared().getSpriteFrameByName(name);
            ASSERT_NE(frame, nullptr) << name;
            EXPECT_EQ(frame->getTexture(), atlas) << name << " is not on " << sheet << ".pvr.ccz";
            // Equal sizes mean the frame was packed untrimmed, with no transparent border cut
            // away.
            EXPECT_EQ(frame->getOriginalSizeInPixels(), frame->getRectInPixels().size) << name;
        }
    }
}

TEST_P(ResourceLookupTest, PicturesFontsAndParticleTexturesComeFromTheArtFolder)
{
    for (const auto& line : manifest("pictures.txt")) {
        EXPECT_TRUE(foundInArtFolder(line.at(0))) << line.at(0);
    }
    for (const auto& line : manifest("fonts.txt")) {
        EXPECT_TRUE(foundInArtFolder(line.at(0))) << line.at(0);
        EXPECT_NE(BitmapFontCache::load(line.at(0)), nullptr) << line.at(0);
    }
    // These names include their subfolder and resolve through the same search paths. Creating the
    // system must also have found its texture, which is checked on the object itself.
    for (const auto& line : manifest("particles.txt")) {
        Ref<ParticleSystem> system = ParticleSystem::create(line.at(0));
        ASSERT_TRUE(system) << line.at(0);
        ASSERT_NE(system->getTexture(), nullptr) << line.at(0);
    }
    // The textures are asked for by path too, since a system with a texture does not tell which
    // folder the picture came from.
    for (const char* texture : {"particlePaper.png", "particleSpark.png", "particleStar.png", "particleCandy.png"}) {
        EXPECT_TRUE(foundInArtFolder(std::string("Particles/") + texture)) << texture;
    }
}

TEST_P(ResourceLookupTest, SoundsAndMusicResolveAtTheRoot)
{
    for (const auto& line : manifest("audio.txt")) {
        EXPECT_TRUE(FileUtils::shared().isFileExist(line.at(0))) << line.at(0);
    }
    EXPECT_TRUE(FileUtils::shared().isFileExist("Fonts/Comfortaa-Bold.ttf"));
}

INSTANTIATE_TEST_SUITE_P(Resources, ResourceLookupTest, ::testing::Values("SD", "HD", "HDR"));

} // namespace
