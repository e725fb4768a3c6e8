// Every picture and frame name the game's own code builds resolves in each art folder once the start-up
// sheets are loaded.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ResourceManifest.h"
#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/base/TextureHelper.h"
#include "game/play/BoostTutorial.h"
#include "game/play/Tutorial.h"
#include "game/play/TutorialArrows.h"
#include "game/play/Tutorials.h"
#include "game/ui/BubbleDialog.h"

namespace {

using zen::testing::kResources;

using FrameName = std::string (*)(TextureHelper::BubbleType);

// One row ties a frame-name function to the kinds it must serve. `what` only labels failures, and
// the kinds stay plain ints until the test casts them to BubbleType for the call.
struct FrameTable {
    const char* what;
    FrameName name;
    std::vector<int> kinds;
};

// Both ends are included, so kindRange(0, 5) gives the six kinds 0 to 5; a first above last gives
// an empty list.
std::vector<int> kindRange(int first, int last)
{
    std::vector<int> kinds;
    for (int kind = first; kind <= last; ++kind) {
        kinds.push_back(kind);
    }
    return kinds;
}

// The kinds each frame function is asked for; the others have no frame of that state.
const FrameTable frameTables[] = {
    {"idle", TextureHelper::idleFrameNameFor, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 19, 20, 21}},
    {"aim", TextureHelper::aimFrameNameFor, {0, 1, 2, 3, 4, 5, 12, 19, 20, 21}},
    {"blink", TextureHelper::blinkFrameNameFor, {0, 1, 2, 3, 4, 5, 12, 13, 19, 20, 21}},
    {"hit", TextureHelper::hitFrameNameFor, {0, 1, 2, 3, 4, 5, 12, 14, 19, 20, 21}},
    {"bump", TextureHelper::bumpFrameNameFor, {0, 1, 2, 3, 4, 5, 12, 14}},
    {"happy", TextureHelper::happyFrameNameFor, kindRange(0, 12)},
    {"goal idle", TextureHelper::idleGoalFrameNameFor, kindRange(0, 5)},
    {"goal hit", TextureHelper::hitGoalFrameNameFor, kindRange(0, 5)},
    {"candy", TextureHelper::candyFrameNameFor, kindRange(0, 5)},
    {"cannon", TextureHelper::cannonFrontFrameName, kindRange(0, 23)},
};

// The test parameter is the name of an art folder. Each test starts with that folder's sheets
// freshly loaded into the shared caches.
class GameNamesTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        zen::FileUtils::shared().setSearchPaths({(kResources / GetParam()).string(), kResources.string()});
        for (const auto& line : zen::testing::manifest("frames.txt")) {
            // The first word of a manifest line names its sheet, and a sheet has one line per
            // frame. Comparing with the last loaded name alone skips the repeats as long as a
            // sheet's lines stay together; the empty check keeps back() valid on the first line.
            if (loadedSheets.empty() || loadedSheets.back() != line.at(0)) {
                loadedSheets.push_back(line.at(0));
                // A failed assertion here leaves SetUp and the test body is skipped, so a missing
                // sheet is reported once instead of as many missing frames.
                ASSERT_TRUE(zen::SpriteFrameCache::shared().addSpriteFramesWithFile(line.at(0) + ".plist"));
            }
        }
    }
    void TearDown() override
    {
        // The caches outlive the test, so they are emptied here; otherwise a frame loaded from one
        // art folder could satisfy a lookup made for the next.
        zen::SpriteFrameCache::shared().clear();
        zen::TextureCache::shared().removeAllTextures();
        zen::FileUtils::shared().reset();
    }

    std::vector<std::string> loadedSheets;
};

TEST_P(GameNamesTest, EveryFrameOfEveryKindIsInTheSheets)
{
    for (const FrameTable& table : frameTables) {
        for (int kind : table.kinds) {
            const std::string name = table.name(static_cast<TextureHelper::BubbleType>(kind));
            // An empty name ends the test at once, while a missing frame below is only recorded,
            // so one run lists them all.
            ASSERT_FALSE(name.empty()) << table.what << " of kind " << kind;
            EXPECT_NE(zen::SpriteFrameCache::shared().getSpriteFrameByName(name), nullptr)
                << table.what << " of kind " << kind << ": " << name;
        }
    }
}

TEST_P(GameNamesTest, EveryLevelBackgroundPlatformAndMapBandExists)
{
    std::vector<std::string> pictures = TextureHelper::mapBackgroundFilenames();
    // Two names are added per level, 368 for the 184 levels, on top of the map bands. A picture
    // shared by several levels is simply asked for again.
    for (int level = 1; level <= 184; ++level) {
        pictures.push_back(TextureHelper::backgroundFileNameFor(level));
        pictures.push_back(TextureHelper::cannonPlatformFileNameFor(level));
    }
    for (const std::string& picture : pictures) {
        EXPECT_NE(zen::TextureCache::shared().addImage(picture), nullptr) << picture;
    }
}

TEST_P(GameNamesTest, EveryDialogAndTutorialPictureExists)
{
    const std::string pictures[] = {
        BubbleDialog::panelFileFor(BubbleDialog::Small),
        BubbleDialog::panelFileFor(BubbleDialog::Medium),
        BubbleDialog::panelFileFor(BubbleDialog::Large),
        Tutorial::kBackgroundFile,
        BoostTutorial::kBackgroundFile,
        TutorialArrows::kArrowFile,
    };
    for (const std::string& picture : pictures) {
        EXPECT_NE(zen::TextureCache::shared().addImage(picture), nullptr) << picture;
    }
    const std::string frames[] = {
        BubbleDialog::kCloseButtonUpFrame,
        BubbleDialog::kCloseButtonDownFrame,
        TutorialArrows::kGapFrame,
        Tutorial::getFishSpriteName(Tutorial::Normal),
        Tutorial::getFishSpriteName(Tutorial::Angry),
    };
    for (const std::string& frame : frames) {
        EXPECT_TRUE(zen::SpriteFrameCache::shared().hasSpriteFrame(frame)) << frame;
    }
}

TEST_P(GameNamesTest, EachTutorialPanelTakesItsPictureFromTheSheetOfItsLevel)
{
    for (int level : Tutorials::kTutorialLevels) {
        // An empty overlay name marks the end of a level's panels, so the loop needs no table of
        // panel counts.
        for (int sequence = 0; !Tutorial::getOverlay(level, sequence).empty(); ++sequence) {
            SCOPED_TRACE(std::to_string(level) + "/" + std::to_string(sequence));
            std::string sheetTexture = Tutorial::getPictureSheet(level);
            // Only the ending changes: "tutorialPanels-1.plist" becomes
            // "tutorialPanels-1.pvr.ccz". A sheet name without ".plist" would make replace throw
            // std::out_of_range.
            sheetTexture.replace(sheetTexture.rfind(".plist"), std::string::npos, ".pvr.ccz");
            auto panel = Tutorial::create();
            panel->layoutFor(level, sequence);
            ASSERT_TRUE(panel->getPicture()->isVisible());
            EXPECT_EQ(panel->getPicture()->getTexture(), zen::TextureCache::shared().addImage(sheetTexture));
        }
    }
    // The loop takes its expected sheet from getPictureSheet itself, so these two fixed names are
    // what catches a level mapped to the wrong sheet.
    EXPECT_EQ(Tutorial::getPictureSheet(6), "tutorialPanels-1.plist");
    EXPECT_EQ(Tutorial::getPictureSheet(12), "tutorialPanels-2.plist");
}

INSTANTIATE_TEST_SUITE_P(Resources, GameNamesTest, ::testing::Values("SD", "HD", "HDR"));

} // namespace
