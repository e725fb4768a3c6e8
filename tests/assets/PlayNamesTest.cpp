// Every file and frame that the level's sound and animation catalogue, the falls, the grid view and the star
// meter name exists in each art folder (SD, HD, HDR) and at the resource root, under exactly that name.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "ResourceManifest.h"
#include "engine/io/PropertyList.h"
#include "game/play/AnimationHelper.h"
#include "game/play/BubbleAudioPlayer.h"
#include "game/play/PlayArt.h"

namespace {

namespace fs = std::filesystem;
using zen::testing::kResources;

// True when the folder holds an entry spelt exactly so, whatever the file system's view of case.
bool hasExactly(const fs::path& folder, const std::string& relative)
{
    // The name may carry subfolders, as "SoundEffects/Alarm_5Left.MP3" does, so the joined path is
    // split again: its parent is the folder to list and its last component is the spelling to
    // match.
    const fs::path path = folder / relative;
    const fs::path parent = path.parent_path();
    // A missing parent has to be answered here, because directory_iterator throws on a folder that
    // does not exist.
    if (!fs::is_directory(parent)) {
        return false;
    }
    // Comparing listed names makes case count. Asking fs::exists instead would accept
    // "Alarm_5Left.mp3" for "Alarm_5Left.MP3" on a file system that ignores case.
    for (const auto& entry : fs::directory_iterator(parent)) {
        if (entry.path().filename() == path.filename()) {
            return entry.is_regular_file();
        }
    }
    return false;
}

// The frame names of every sheet description in the folder, as written in them.
std::set<std::string> framesOfTheSheets(const fs::path& folder)
{
    // The sheets are merged into one set, so a caller learns that a frame exists somewhere in the
    // folder but not in which sheet.
    std::set<std::string> frames;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".plist") {
            continue;
        }
        const zen::ValueMap sheet = zen::plist::readDictionaryFile(entry.path().string());
        for (const auto& [name, fields] : zen::valueForKey(sheet, "frames").asValueMap()) {
            frames.insert(name);
        }
    }
    return frames;
}

std::vector<std::string> catalogueFrames()
{
    std::vector<std::string> frames;
    // The loop steps through the enumerators as integers, so it relies on Pulse being the first
    // animation and DoubleFishSwimRight the last, with no gaps. A type added after the last one
    // needs a new bound here to be checked.
    for (int type = AnimationHelper::Pulse; type <= AnimationHelper::DoubleFishSwimRight; ++type) {
        const auto kind = static_cast<AnimationHelper::AnimationType>(type);
        // Indices run from 0 to the count less one, so a count of 3 asks for frames 0, 1 and 2.
        for (int i = 0; i < AnimationHelper::getFrameCount(kind, BubbleGrid::AnyOccupied); ++i) {
            frames.push_back(AnimationHelper::frameName(AnimationHelper::getPrefix(kind, BubbleGrid::AnyOccupied), i));
        }
    }
    for (int type = BubbleGrid::AimLine; type <= BubbleGrid::KarlBoom; ++type) {
        frames.push_back(AnimationHelper::frameNameForBubbleType(static_cast<BubbleGrid::BubbleType>(type)));
    }
    frames.insert(frames.end(), PlayArt::kFrames.begin(), PlayArt::kFrames.end());
    return frames;
}

class PlayNamesTest : public ::testing::TestWithParam<std::string> {
protected:
    fs::path folder() const { return kResources / GetParam(); }
};

} // namespace

TEST_P(PlayNamesTest, EveryCatalogueAndPlayFrameIsInTheSheetsOfTheFolder)
{
    const std::set<std::string> sheets = framesOfTheSheets(folder());
    // Without this stop, a folder with no readable sheets would report each catalogue frame as
    // missing, one by one.
    ASSERT_FALSE(sheets.empty()) << folder();
    for (const std::string& frame : catalogueFrames()) {
        EXPECT_TRUE(sheets.contains(frame)) << frame << " is in no sheet of " << folder();
    }
}

TEST_P(PlayNamesTest, EveryPlayPictureParticleTextureAndFontIsThere)
{
    for (const char* picture : PlayArt::kPictures) {
        EXPECT_TRUE(hasExactly(folder(), picture)) << picture << " in " << folder();
    }
    for (const char* font : PlayArt::kFonts) {
        EXPECT_TRUE(hasExactly(folder(), font)) << font << " in " << folder();
    }
    // Particle descriptions are looked for at the resource root, unlike the pictures and fonts
    // above, so this part gives the same answer for each art folder.
    for (const char* particles : PlayArt::kParticles) {
        EXPECT_TRUE(hasExactly(kResources, particles)) << particles << " at the root";
    }
}

INSTANTIATE_TEST_SUITE_P(Resources, PlayNamesTest, ::testing::Values("SD", "HD", "HDR"));

TEST(PlayNames, EverySoundEffectAndMusicIsAtTheRootUnderItsExactName)
{
    for (int effect = 0; effect < BubbleAudioPlayer::kSoundEffectCount; ++effect) {
        const std::string file = BubbleAudioPlayer::getEffect(static_cast<BubbleAudioPlayer::SoundEffect>(effect));
        // An enumerator without a file name stops the test and reports its number.
        ASSERT_FALSE(file.empty()) << effect;
        EXPECT_TRUE(hasExactly(kResources, file)) << "effect " << effect << ": " << file;
    }
    for (int music = 0; music < BubbleAudioPlayer::kBackgroundMusicCount; ++music) {
        const std::string file = BubbleAudioPlayer::getMusic(static_cast<BubbleAudioPlayer::BackgroundMusic>(music));
        EXPECT_TRUE(hasExactly(kResources, file)) << "music " << music << ": " << file;
    }
}

TEST(PlayNames, AMisspeltCaseIsNotFound)
{
    // The correct spelling is checked first, to show that the refusal on the next line comes from
    // the case of the extension and not from an absent file.
    EXPECT_TRUE(hasExactly(kResources, "SoundEffects/Alarm_5Left.MP3"));
    EXPECT_FALSE(hasExactly(kResources, "SoundEffects/Alarm_5Left.mp3"));
    EXPECT_FALSE(hasExactly(kResources / "HD", "SkyPlain.pvr.ccz"));
}
