/*
 * Renders a set of dialogs, turns the last frame's draw list into text and compares it with a
 * stored text file named after the case. Each case is made, parked, laid out, presented and given
 * two seconds before drawListText() reads the frame, then removed so that the next starts on an
 * empty screen. In an update run the file is written first and then read back, so the comparison
 * is of the text with itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/render/DrawList.h"
#include "game/meta/BoostInventory.h"
#include "game/model/Level.h"
#include "game/ui/PowerUpUnlockedDialog.h"
#include "tests/game/ui/LevelDialogsFixture.h"

namespace level_dialogs {
namespace {

// The frame's quads as text: textures numbered in order of first use, corners to a tenth of a point, texture
// coordinates to a thousandth, colour. Set ZAMBORA_UPDATE_GOLDENS=1 to write the files anew after a change of
// look that was checked by eye.
std::string drawListText()
{
    // Raw texture ids stay out of the text, so a golden does not depend on which ids the renderer
    // handed out.
    std::map<zen::TextureId, int> textures;
    std::ostringstream out;
    // Gives whole steps, so the text holds integers only: 12.34 at a step of 0.1 becomes 123, and
    // 0.5 at 0.001 becomes 500.
    const auto rounded = [](float value, float step) { return std::lround(value / step); };
    for (const zen::DrawCommand& command : zen::Director::shared().getDrawList().commands()) {
        if (command.kind == zen::DrawCommand::Kind::SetClip) {
            out << "clip " << command.clip.enabled << "\n";
            continue;
        }
        const zen::Quad& quad = command.quad;
        // emplace() leaves a known texture its number and gives a new one the size before
        // insertion: 0 for the first, 1 for the second.
        const int texture = textures.emplace(quad.texture, static_cast<int>(textures.size())).first->second;
        out << "t" << texture << " c" << int(quad.color.r) << "," << int(quad.color.g) << "," << int(quad.color.b)
            << "," << int(quad.color.a);
        for (const zen::Vertex& vertex : quad.vertices) {
            out << " " << rounded(vertex.x, 0.1f) << "," << rounded(vertex.y, 0.1f) << ":" << rounded(vertex.u, 0.001f)
                << "," << rounded(vertex.v, 0.001f);
        }
        out << "\n";
    }
    return out.str();
}

struct GoldenCase {
    // Also the golden's file name, so two cases of one dialog need different names, as the
    // tutorial case has.
    const char* name;
    int level;
    std::function<zen::Ref<BubbleDialog>(SceneStandIn&)> make;
};

const Economy::Rewards kRewards{{kRewardsKeyPearlCount, 1}, {kRewardsKeyEnergyCount, 2}, {kRewardsKeyMoneyPlantID, 7}};

TEST_F(LevelDialogsTest, EachDialogDrawsAsItsGoldenAtThePhoneSize)
{
    // Inventory and scores are set before a dialog is made, because the pictures depend on them.
    // The score belongs to level 60, which only the two-line case uses.
    BoostInventory::addBoosts(BubbleGrid::AimLine, 3);
    Level::updateHighScoreForLevel(60, 12345);
    const GoldenCase cases[] = {
        {"ChooseBoostsDialog", 12,
         [](SceneStandIn& s) -> zen::Ref<BubbleDialog> { return ChooseBoostsDialog::create(&s); }},
        {"ChooseBoostsDialog-tutorial", 7,
         [](SceneStandIn& s) -> zen::Ref<BubbleDialog> { return ChooseBoostsDialog::create(&s); }},
        {"TwoLineChooseBoostsDialog", 60,
         [](SceneStandIn& s) -> zen::Ref<BubbleDialog> { return TwoLineChooseBoostsDialog::create(&s); }},
        {"LevelCompleteDialog", 12,
         [](SceneStandIn& s) -> zen::Ref<BubbleDialog> {
             auto dialog = LevelCompleteDialog::create(&s);
             // Has to happen in here, since the loop lays the dialog out as soon as it gets it.
             dialog->setRewards(kRewards);
             return dialog;
         }},
        {"LevelFailedDialog", 30,
         [](SceneStandIn& s) -> zen::Ref<BubbleDialog> {
             auto dialog = LevelFailedDialog::create(&s);
             dialog->setRewards(kRewards);
             return dialog;
         }},
        {"ContinueDialog", 30, [](SceneStandIn& s) -> zen::Ref<BubbleDialog> { return ContinueDialog::create(&s); }},
        {"PowerUpUnlockedDialog", 8,
         [](SceneStandIn&) -> zen::Ref<BubbleDialog> {
             auto dialog = PowerUpUnlockedDialog::create();
             dialog->setType(BubbleGrid::ExtraAmmo);
             return dialog;
         }},
        {"UsePowerUpDialog", 30,
         [](SceneStandIn& s) -> zen::Ref<BubbleDialog> {
             auto dialog = UsePowerUpDialog::create(&s);
             dialog->setType(BubbleGrid::Rainbow);
             return dialog;
         }},
    };
    // Only the variable's presence counts, so setting it to 0 rewrites the files as well.
    const bool update = std::getenv("ZAMBORA_UPDATE_GOLDENS") != nullptr;
    for (const GoldenCase& each : cases) {
        SCOPED_TRACE(each.name);
        zen::Ref<BubbleDialog> dialog = park(each.make(standIn));
        dialog->layoutDialog(each.level);
        dialog->presentDialog();
        seconds(2);
        const std::string drawn = drawListText();
        const std::string path = std::string(ZEN_FIXTURES_DIR) + "/ui/" + each.name + ".txt";
        if (update) {
            // The temporary stream closes at the end of this statement, so the text is in the file
            // before it is read back below.
            std::ofstream(path) << drawn;
        }
        std::ifstream file(path);
        // A golden that cannot be opened ends the whole test, and the cases after it are not
        // compared.
        ASSERT_TRUE(file) << path;
        std::stringstream golden;
        golden << file.rdbuf();
        const std::string expected = golden.str();
        if (drawn != expected) {
            std::istringstream a(drawn), b(expected);
            std::string lineA, lineB;
            int line = 1;
            // Stops at the first pair of lines that differ and leaves them in lineA and lineB for
            // the message; line counts from 1.
            while (std::getline(a, lineA) && std::getline(b, lineB) && lineA == lineB) {
                ++line;
            }
            // Records the failure without returning, so one run reports every dialog that changed.
            ADD_FAILURE() << path << " differs from line " << line << ":\n  drawn:  " << lineA
                          << "\n  golden: " << lineB;
        }
        BubbleDialog::dismissAllDialogs();
        dialog->removeFromParent();
    }
}

} // namespace
} // namespace level_dialogs
