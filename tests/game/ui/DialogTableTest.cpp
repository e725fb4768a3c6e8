// Every dialog of the settings, pause, confirmation, locked-level, boost-information, Facebook, garden and
// store screens, through one table: presented, laid out at the phone and the tablet sizes, and dismissed through each
// of its buttons and the back key, with the stack, the bar notifications and the scene's calls checked after
// each step, and each button tapped twice, during the pop-in and again during the shrink-away.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "engine/scene/BitmapLabel.h"
#include "engine/scene/SystemLabel.h"
#include "game/ui/BoostInfoDialog.h"
#include "game/ui/CurrencyInfoDialog.h"
#include "game/ui/FacebookDialogs.h"
#include "game/ui/InboxDialog.h"
#include "game/ui/LevelLockedDialog.h"
#include "game/ui/MoneyPlantDialog.h"
#include "tests/game/ui/UiFixture.h"

namespace {

using namespace ui_testing;
using D = BubbleDialog;

// A recipe for one dialog in a state where its buttons can be used. The name must be exactly the
// one the dialog reports, since it is compared with the stack's names and with the prefix of the
// button ids.
struct DialogKind {
    const char* name;
    bool bothBars; // brings in the garden and economy bars
    std::function<zen::Ref<BubbleDialog>(SceneStandIn&)> make;
};

// Built on first use and kept for the whole run, so references to its entries stay valid.
const std::vector<DialogKind>& dialogKinds()
{
    static const std::vector<DialogKind> kinds = {
        {"SettingsDialog", false,
         [](SceneStandIn& scene) {
             auto dialog = zen::makeRef<SettingsDialog>();
             dialog->setDelegates(&scene, &scene);
             return zen::Ref<BubbleDialog>(dialog);
         }},
        {"PauseDialog", true,
         [](SceneStandIn& scene) {
             auto dialog = zen::makeRef<PauseDialog>();
             dialog->setDelegate(&scene);
             return zen::Ref<BubbleDialog>(dialog);
         }},
        {"QuitLevelDialog", false,
         [](SceneStandIn& scene) {
             auto dialog = zen::makeRef<QuitLevelDialog>();
             dialog->setDelegate(&scene);
             return zen::Ref<BubbleDialog>(dialog);
         }},
        {"RestartLevelDialog", false,
         [](SceneStandIn& scene) {
             auto dialog = zen::makeRef<RestartLevelDialog>();
             dialog->setDelegate(&scene);
             return zen::Ref<BubbleDialog>(dialog);
         }},
        {"LevelLockedDialog", false,
         [](SceneStandIn&) { return zen::Ref<BubbleDialog>(zen::makeRef<LevelLockedDialog>()); }},
        {"BoostInfoDialog", false,
         [](SceneStandIn&) { return zen::Ref<BubbleDialog>(zen::makeRef<BoostInfoDialog>()); }},
        {"ConnectingToFacebookDialog", false,
         [](SceneStandIn&) { return zen::Ref<BubbleDialog>(zen::makeRef<ConnectingToFacebookDialog>()); }},
        {"ConnectedToFacebookDialog", false,
         [](SceneStandIn&) { return zen::Ref<BubbleDialog>(zen::makeRef<ConnectedToFacebookDialog>()); }},
        {"ConnectForFreeFishDialog", false,
         [](SceneStandIn& scene) {
             auto dialog = zen::makeRef<ConnectForFreeFishDialog>();
             dialog->setDelegate(&scene);
             return zen::Ref<BubbleDialog>(dialog);
         }},
        {"FacebookStartDialog", false,
         [](SceneStandIn& scene) {
             auto dialog = zen::makeRef<FacebookStartDialog>();
             dialog->setDelegate(&scene);
             return zen::Ref<BubbleDialog>(dialog);
         }},
        {"MoneyPlantDialog", false,
         [](SceneStandIn&) {
             auto dialog = zen::makeRef<MoneyPlantDialog>();
             // This adds a plant to shared state every time it runs, which is why the tests clear
             // the plants before making a dialog.
             dialog->setMoneyPlant(
                 MoneyPlants::addPlant(250, 3600, 7, MoneyPlants::Growing, MoneyPlants::GoldenSponge));
             return zen::Ref<BubbleDialog>(dialog);
         }},
        {"BuyCurrencyDialog", false,
         [](SceneStandIn& scene) {
             auto dialog = zen::makeRef<BuyCurrencyDialog>(CurrencyInfo::HardCurrency);
             dialog->setDelegate(&scene);
             // The rows that buy a pack expect the dialog to go away, which depends on this flag.
             dialog->dismissOnPurchase = true;
             return zen::Ref<BubbleDialog>(dialog);
         }},
        {"CurrencyInfoDialog", false,
         [](SceneStandIn&) { return zen::Ref<BubbleDialog>(zen::makeRef<CurrencyInfoDialog>()); }},
        {"MoreEnergyDialog", false,
         [](SceneStandIn& scene) {
             auto dialog = zen::makeRef<MoreEnergyDialog>();
             dialog->setDelegate(&scene);
             return zen::Ref<BubbleDialog>(dialog);
         }},
        {"ConfirmBoostPurchaseDialog", true,
         [](SceneStandIn& scene) {
             auto dialog = zen::makeRef<ConfirmBoostPurchaseDialog>();
             dialog->setDelegate(&scene);
             dialog->setType(BubbleGrid::Rainbow);
             dialog->setInLevel(true);
             return zen::Ref<BubbleDialog>(dialog);
         }},
        {"ItemsPurchaseProgressDialog", false,
         [](SceneStandIn&) {
             auto dialog = zen::makeRef<ItemsPurchaseProgressDialog>();
             dialog->setCurrencyInfo(CurrencyInfo::SoftCurrency, 88000);
             return zen::Ref<BubbleDialog>(dialog);
         }},
        {"PurchaseCompleteDialog", false,
         [](SceneStandIn&) {
             auto dialog = zen::makeRef<PurchaseCompleteDialog>();
             dialog->setCurrencyType(CurrencyInfo::HardCurrency);
             dialog->setCount(625);
             return zen::Ref<BubbleDialog>(dialog);
         }},
        {"RetryPurchaseDialog", false,
         [](SceneStandIn& scene) {
             auto dialog = zen::makeRef<RetryPurchaseDialog>();
             dialog->setDelegate(&scene);
             // The id comes back in the calls expected from the retry, cancel, close and back
             // rows, so changing it here means changing it there.
             dialog->setProductId("dadaza42000coins");
             return zen::Ref<BubbleDialog>(dialog);
         }},
        {"InboxDialog", false,
         [](SceneStandIn&) {
             // Each gift's sender gets a name, and the one energy gift and one moves gift give the
             // dialog the two rows, row-0 and row-1, that the id table expects.
             FriendNames::setData({"f1", "f2"}, {"Ana", "Bo"});
             GiftInbox::setEnergyGiftsData({"r1"}, {"f1"});
             GiftInbox::setMovesGiftsData({"r2"}, {"f2"});
             return zen::Ref<BubbleDialog>(zen::makeRef<InboxDialog>());
         }},
    };
    return kinds;
}

// Finds a recipe by name. An unknown name throws, so a misspelt row fails its test instead of
// passing unnoticed.
const DialogKind& kind(const std::string& name)
{
    for (const DialogKind& k : dialogKinds()) {
        if (k.name == name) {
            return k;
        }
    }
    throw std::runtime_error("no dialog kind " + name);
}

class DialogTableTest : public UiTest {
protected:
    // Follows the order a dialog needs: built, parked in the scene, then laid out, and only
    // afterwards presented by the test.
    zen::Ref<BubbleDialog> make(const DialogKind& k, int level = 12)
    {
        zen::Ref<BubbleDialog> dialog = park(k.make(sceneStandIn));
        dialog->layoutDialog(level);
        return dialog;
    }

    std::vector<std::string> callsSoFar() const
    {
        // The scene's calls come first and the host's after them, so the order between the two
        // kinds is not kept. No row expects an entry marked as a host call, so one made by
        // accident fails the comparison.
        std::vector<std::string> all = sceneStandIn.calls;
        for (const HostCall& call : host.calls) {
            all.push_back("host " + call.operation);
        }
        return all;
    }

    // The notifications one presentation must post, in order: three for a dialog that brings in
    // both bars, otherwise just its own.
    static std::vector<std::string> presenting(bool bothBars)
    {
        if (bothBars) {
            return {D::kShowGardenHUDNotification, D::kShowEconomyHUDNotification, D::kDialogPresentedNotification};
        }
        return {D::kDialogPresentedNotification};
    }

    // Mirrors the list above for a dismissal, again with the garden bar before the economy bar.
    static std::vector<std::string> dismissing(bool bothBars)
    {
        if (bothBars) {
            return {D::kHideGardenHUDNotification, D::kHideEconomyHUDNotification, D::kDialogDismissedNotification};
        }
        return {D::kDialogDismissedNotification};
    }
};

// The axis-aligned box of a node's content in world points.
zen::Rect worldBox(const zen::Node& node)
{
    // Two opposite corners are enough for nodes that are moved, scaled or mirrored; the minimum
    // and the absolute value keep the size positive when an axis is flipped. For a node tilted at
    // an angle the two corners would not span its box.
    const zen::Size size = node.getContentSize();
    const zen::Vec2 a = node.convertToWorldSpace({0, 0});
    const zen::Vec2 b = node.convertToWorldSpace({size.width, size.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

bool inside(const zen::Rect& inner, const zen::Rect& outer)
{
    // Half a point of tolerance on each side: with a panel edge at 10, a box starting at 9.6 still
    // counts as inside and one at 9.4 does not.
    constexpr float kSlack = 0.5f;
    return inner.origin.x >= outer.origin.x - kSlack && inner.origin.y >= outer.origin.y - kSlack &&
           inner.origin.x + inner.size.width <= outer.origin.x + outer.size.width + kSlack &&
           inner.origin.y + inner.size.height <= outer.origin.y + outer.size.height + kSlack;
}

bool overlap(const zen::Rect& a, const zen::Rect& b)
{
    // The shared width and height, negative when the boxes are apart. More than one point is
    // needed in both directions, so buttons spanning 0 to 60 and 59 to 100 merely touch, while 58
    // to 100 overlaps if the heights do too.
    const float w = std::min(a.origin.x + a.size.width, b.origin.x + b.size.width) - std::max(a.origin.x, b.origin.x);
    const float h = std::min(a.origin.y + a.size.height, b.origin.y + b.size.height) - std::max(a.origin.y, b.origin.y);
    return w > 1 && h > 1;
}

std::string describe(const zen::Rect& r)
{
    std::ostringstream text;
    text << "(" << r.origin.x << ", " << r.origin.y << " " << r.size.width << " x " << r.size.height << ")";
    return text.str();
}

// The buttons and texts of a settled dialog: every button and label inside the panel (the close button may
// stand over its corner), no button over another, the panel centred on the screen.
void expectLaidOutInsideItsPanel(BubbleDialog& dialog, zen::Vec2 screenCentre)
{
    const zen::Rect panel = worldBox(*dialog.getPanel());
    // The dialog has to be at full size and at rest; during the pop-in every box would still be
    // scaled and changing.
    EXPECT_NEAR(panel.origin.x + panel.size.width / 2, screenCentre.x, 0.5f);
    EXPECT_NEAR(panel.origin.y + panel.size.height / 2, screenCentre.y, 0.5f);
    std::vector<std::pair<zen::Rect, const zen::Node*>> buttons;
    dialog.forEachInDrawOrder([&](zen::Node& node) {
        // Hidden nodes cannot clash on screen, whether hidden themselves or through an ancestor.
        // The close button is left out of the overlap check too, not only of the panel check.
        if (!node.isVisibleWithAncestors() || &node == dialog.getCloseButton()) {
            return;
        }
        // Nodes are told apart by their class, so a new kind of text or button node would pass
        // through unchecked until it is added here.
        const bool isButton = dynamic_cast<zen::MenuItem*>(&node) != nullptr;
        const bool isText = dynamic_cast<zen::SystemLabel*>(&node) || dynamic_cast<zen::BitmapLabel*>(&node);
        if (!isButton && !isText) {
            return;
        }
        // Labels on a button are the button's business.
        if (isText && node.getParent() && dynamic_cast<zen::MenuItem*>(node.getParent())) {
            return;
        }
        const zen::Rect box = worldBox(node);
        EXPECT_TRUE(inside(box, panel)) << (isButton ? "button " : "text ") << describe(box) << " outside the panel "
                                        << describe(panel);
        if (isButton) {
            // Each button is compared with those met before it, so a pair is checked once. Texts
            // are checked against the panel only, not against buttons or each other.
            for (const auto& [other, node2] : buttons) {
                EXPECT_FALSE(overlap(box, other)) << describe(box) << " over " << describe(other);
            }
            buttons.emplace_back(box, &node);
        }
    });
}

TEST_F(DialogTableTest, EachDialogIsLaidOutInsideItsPanelAtThePhoneAndTabletSizes)
{
    for (const ScreenSize& screen : {kPhone, kTablet}) {
        // Set before the dialogs are made, because they are parked and laid out for the screen in
        // force at that moment.
        useScreen(screen);
        for (const DialogKind& k : dialogKinds()) {
            SCOPED_TRACE(std::string(screen.name) + " " + k.name);
            // Removes the plant left by an earlier recipe, so each dialog starts from the same
            // state.
            MoneyPlants::clear();
            zen::Ref<BubbleDialog> dialog = make(k);
            dialog->presentDialog();
            seconds(kAppeared);
            EXPECT_EQ(dialog->getPosition(), centre());
            EXPECT_FLOAT_EQ(dialog->getScale(), 1);
            expectLaidOutInsideItsPanel(*dialog, centre());
            // Empties the stack and parks the dialog at once, so the next one is neither presented
            // over this one nor made to wait for a shrink.
            BubbleDialog::dismissAllDialogs();
            dialog->removeFromParent();
        }
    }
}

// One press to try: the calls it must cause, in the order callsSoFar() returns them, and whether
// the dialog goes away. An empty list is a check in itself, that nothing is called.
struct ButtonCase {
    const char* dialog;
    const char* button; // "back" for the back key
    std::vector<std::string> calls;
    bool dismisses;
};

TEST_F(DialogTableTest, EachButtonAndTheBackKeyActOncePerPresentation)
{
    // A button that leaves its dialog up is still expected to act just once for three presses, so
    // these rows cover the silencing as well as the calls.
    const ButtonCase cases[] = {
        {"SettingsDialog", "close", {}, true},
        {"SettingsDialog", "back", {}, true},
        {"SettingsDialog", "facebook", {"tapFacebookLogin"}, true},
        {"PauseDialog", "exit", {"tapQuitOnPause"}, false},
        {"PauseDialog", "restart", {"tapRestartOnPause"}, false},
        {"PauseDialog", "play", {}, true},
        {"PauseDialog", "close", {}, true},
        {"PauseDialog", "back", {}, true},
        {"QuitLevelDialog", "quit", {"tapQuitOnQuitLevelDialog"}, true},
        {"QuitLevelDialog", "close", {"tapCloseOnQuitLevelDialog"}, true},
        {"QuitLevelDialog", "back", {"tapCloseOnQuitLevelDialog"}, true},
        {"RestartLevelDialog", "restart", {"tapRestartOnRestartLevelDialog"}, false},
        {"RestartLevelDialog", "close", {"tapCloseOnRestartLevelDialog"}, true},
        {"RestartLevelDialog", "back", {"tapCloseOnRestartLevelDialog"}, true},
        {"LevelLockedDialog", "okay", {}, true},
        {"LevelLockedDialog", "close", {}, true},
        {"LevelLockedDialog", "back", {}, true},
        {"BoostInfoDialog", "close", {}, true},
        {"BoostInfoDialog", "back", {}, true},
        {"ConnectingToFacebookDialog", "close", {}, true},
        {"ConnectingToFacebookDialog", "back", {}, true},
        {"ConnectedToFacebookDialog", "okay", {}, true},
        {"ConnectedToFacebookDialog", "back", {}, true},
        {"ConnectForFreeFishDialog", "connect", {"tapFacebookLogin"}, false},
        {"ConnectForFreeFishDialog", "no-thanks", {}, true},
        {"ConnectForFreeFishDialog", "back", {}, true},
        {"FacebookStartDialog", "play", {}, true},
        {"FacebookStartDialog", "connect", {"tapFacebookLogin"}, true},
        {"FacebookStartDialog", "back", {}, true},
        {"MoneyPlantDialog", "okay", {}, true},
        {"MoneyPlantDialog", "close", {}, true},
        {"MoneyPlantDialog", "back", {}, true},
        {"BuyCurrencyDialog", "pack-0", {"tapBuyButton 1 50"}, true},
        {"BuyCurrencyDialog", "starter-pack", {"tapBuyButton 1 200 promo"}, true},
        {"BuyCurrencyDialog", "info", {"tapInfoButton"}, false},
        {"BuyCurrencyDialog", "close", {}, true},
        {"BuyCurrencyDialog", "back", {}, true},
        {"CurrencyInfoDialog", "close", {}, true},
        {"CurrencyInfoDialog", "back", {}, true},
        // No gems in the fixture's store: the scene is asked for the gems store.
        {"MoreEnergyDialog", "recharge", {"attemptRechargeWithInsufficientFunds"}, false},
        {"MoreEnergyDialog", "ask-friends", {"askFriendsButtonTapped"}, false},
        {"MoreEnergyDialog", "close", {}, true},
        {"MoreEnergyDialog", "back", {}, true},
        {"ConfirmBoostPurchaseDialog", "buy", {"attemptedPurchaseWithInsufficientFunds 1 8"}, false},
        {"ConfirmBoostPurchaseDialog", "close", {}, true},
        {"ConfirmBoostPurchaseDialog", "back", {}, true},
        {"ItemsPurchaseProgressDialog", "close", {}, true},
        {"ItemsPurchaseProgressDialog", "back", {}, true},
        {"PurchaseCompleteDialog", "okay", {}, true},
        {"PurchaseCompleteDialog", "close", {}, true},
        {"PurchaseCompleteDialog", "back", {}, true},
        {"RetryPurchaseDialog", "retry", {"tapRetryOnRetryPurchaseDialog dadaza42000coins"}, true},
        {"RetryPurchaseDialog", "cancel", {"reShowStore dadaza42000coins"}, true},
        {"RetryPurchaseDialog", "close", {"reShowStore dadaza42000coins"}, true},
        {"RetryPurchaseDialog", "back", {"reShowStore dadaza42000coins"}, true},
        // Nothing ticked: accepting tells the host nothing.
        {"InboxDialog", "ok", {}, true},
        {"InboxDialog", "check-all", {}, false},
        {"InboxDialog", "row-0", {}, false},
        {"InboxDialog", "close", {}, true},
        {"InboxDialog", "back", {}, true},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + "/" + c.button);
        const DialogKind& k = kind(c.dialog);
        MoneyPlants::clear();
        sceneStandIn.calls.clear();
        host.calls.clear();
        zen::Ref<BubbleDialog> dialog = make(k);
        // Cleared after the dialog is made, so the comparison starts at the presentation.
        posted.clear();

        dialog->presentDialog();
        EXPECT_EQ(BubbleDialog::presentedDialogNames(), std::vector<std::string>{c.dialog});
        EXPECT_EQ(posted, presenting(k.bothBars));

        const std::string id = std::string(c.dialog) + "/" + c.button;
        const bool back = std::string(c.button) == "back";
        zen::Vec2 at;
        // Captures the tap position by reference; it is filled in below before the first press.
        // The back key has no place on the screen and goes straight to the dialog.
        const auto press = [&] {
            if (back) {
                dialog->tapBack();
            } else {
                tap(at);
            }
        };
        seconds(0.3f); // settling from its overshoot: the entrance still runs
        // Makes sure that the presses really fall within the entrance; were the animation made
        // shorter, this would fail rather than quietly testing a settled dialog.
        ASSERT_TRUE(dialog->getActionByTag(BubbleDialog::kShowActionTag));
        // For the back key the lookup is skipped. For a button it both proves that the id is
        // listed during the pop-in and stores where to tap.
        ASSERT_TRUE(back || targetCentre(*dialog, id, at)) << id << " is not a target while popping in";
        press();
        press(); // a double tap
        seconds(0.05f);
        press(); // while it shrinks away (or, kept up, while it is silenced)
        // Lets the shrink or the entrance finish before the final state is examined.
        seconds(kAppeared);

        // Three presses were made, so a button that acted more than once would show its call
        // repeated here.
        EXPECT_EQ(callsSoFar(), c.calls);
        EXPECT_EQ(BubbleDialog::presentedDialogNames(),
                  c.dismisses ? std::vector<std::string>{} : std::vector<std::string>{c.dialog});
        // A dismissal may add its notifications only once. For the pause dialog's close button
        // that makes six entries, three for showing and three for hiding; for its restart button
        // only the first three remain.
        std::vector<std::string> expected = presenting(k.bothBars);
        if (c.dismisses) {
            const std::vector<std::string> gone = dismissing(k.bothBars);
            expected.insert(expected.end(), gone.begin(), gone.end());
            EXPECT_FALSE(dialog->isVisible());
        }
        EXPECT_EQ(posted, expected);
        // Needed for the rows that keep their dialog up, which would otherwise still be on the
        // stack when the next row checks the names.
        BubbleDialog::dismissAllDialogs();
        dialog->removeFromParent();
    }
}

TEST_F(DialogTableTest, TheScriptDriverSeesEachDialogsButtonsUnderStableIds)
{
    // Button names without the dialog's prefix. A kind added to the recipes needs an entry here
    // too, because the lookup below throws for a missing key.
    const std::map<std::string, std::vector<std::string>> expected = {
        {"SettingsDialog", {"close", "support", "coupons", "facebook", "share", "sounds", "music"}},
        {"PauseDialog", {"close", "exit", "restart", "play"}},
        {"QuitLevelDialog", {"close", "quit"}},
        {"RestartLevelDialog", {"close", "restart"}},
        {"LevelLockedDialog", {"close", "okay"}},
        {"BoostInfoDialog", {"close"}},
        {"ConnectingToFacebookDialog", {"close"}},
        {"ConnectedToFacebookDialog", {"close", "okay"}},
        {"ConnectForFreeFishDialog", {"close", "connect", "no-thanks"}},
        {"FacebookStartDialog", {"close", "play", "connect"}},
        {"MoneyPlantDialog", {"close", "okay"}},
        {"BuyCurrencyDialog", {"close", "info", "starter-pack", "pack-0", "pack-1", "pack-2", "pack-3", "pack-4"}},
        {"CurrencyInfoDialog", {"close"}},
        {"MoreEnergyDialog", {"close", "recharge", "ask-friends"}},
        {"ConfirmBoostPurchaseDialog", {"close", "buy"}},
        {"ItemsPurchaseProgressDialog", {"close"}},
        {"PurchaseCompleteDialog", {"close", "okay"}},
        {"RetryPurchaseDialog", {"close", "cancel", "retry"}},
        {"InboxDialog", {"close", "check-all", "ok", "row-0", "row-1"}},
    };
    for (const DialogKind& k : dialogKinds()) {
        SCOPED_TRACE(k.name);
        MoneyPlants::clear();
        zen::Ref<BubbleDialog> dialog = make(k);
        // The empty list here shows that being in the scene is not enough to offer targets; the
        // dialog must be presented.
        EXPECT_TRUE(targetIds(*dialog).empty()); // parked
        dialog->presentDialog();
        seconds(kAppeared);
        std::vector<std::string> ids;
        for (const std::string& name : expected.at(k.name)) {
            // Ids take the form dialog/button, such as PauseDialog/play, the same form the button
            // test looks up.
            ids.push_back(std::string(k.name) + "/" + name);
        }
        std::vector<std::string> listed = targetIds(*dialog);
        // Sorting both sides makes the order of listing irrelevant, while a missing, extra or
        // doubled id still fails.
        std::sort(ids.begin(), ids.end());
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, ids);
        BubbleDialog::dismissAllDialogs();
        dialog->removeFromParent();
    }
}

// The settled draw list of a dialog, one quad a line: its texture in order of first use, its corners rounded
// to a tenth of a point, and its colour.
std::string drawListText()
{
    std::ostringstream text;
    // Texture ids are replaced by numbers in order of first use, so the text does not depend on
    // which ids a run happened to hand out.
    std::map<zen::TextureId, int> textures;
    for (const zen::DrawCommand& command : zen::Director::shared().getDrawList().commands()) {
        if (command.kind != zen::DrawCommand::Kind::Quad) {
            // A clip command is written in its place among the quads, but only as on or off; a
            // change of the clip rectangle alone does not alter the text.
            text << "clip " << command.clip.enabled << "\n";
            continue;
        }
        const zen::Quad& quad = command.quad;
        // The size is read before the insertion, so the first texture becomes 0 and the next new
        // one 1; for a texture already seen, nothing is inserted and its old number is returned.
        const auto texture = textures.try_emplace(quad.texture, static_cast<int>(textures.size())).first->second;
        text << "t" << texture;
        for (const zen::Vertex& v : quad.vertices) {
            // A corner at 12.34 becomes 123.4, rounds to 123 and is written as 12.3, which hides
            // tiny floating-point differences from the comparison.
            text << " " << std::round(v.x * 10) / 10 << "," << std::round(v.y * 10) / 10;
        }
        // The casts make the channels print as numbers, since a byte-sized channel would be
        // streamed as a character.
        text << " #" << int(quad.color.r) << "," << int(quad.color.g) << "," << int(quad.color.b) << ","
             << int(quad.color.a) << "\n";
    }
    return text.str();
}

TEST_F(DialogTableTest, EachDialogDrawsAsItsGoldenAtThePhoneSize)
{
    // ZAMBORA_UPDATE_GOLDENS=1 rewrites the files after a deliberate change of a layout.
    const bool update = std::getenv("ZAMBORA_UPDATE_GOLDENS") != nullptr;
    const std::filesystem::path goldens = std::filesystem::path(ZEN_FIXTURES_DIR) / "dialogs";
    for (const DialogKind& k : dialogKinds()) {
        SCOPED_TRACE(k.name);
        MoneyPlants::clear();
        zen::Ref<BubbleDialog> dialog = make(k);
        dialog->presentDialog();
        // The pop-in must be over, or the file would hold a dialog caught in mid-scale and depend
        // on the timing of the animation.
        seconds(kAppeared);
        const std::string drawn = drawListText();
        const std::filesystem::path file = goldens / (std::string(k.name) + ".txt");
        // Only the presence of the variable counts, so setting it to 0 rewrites the files as well.
        // In this mode nothing is compared.
        if (update) {
            std::filesystem::create_directories(goldens);
            // The temporary stream replaces the old content and is closed at the end of the
            // statement, so the file is complete before the next dialog is drawn.
            std::ofstream(file) << drawn;
        } else {
            std::ifstream in(file);
            // A missing file ends the whole test, so the kinds listed after it are not compared in
            // that run. A new dialog kind therefore needs its golden written first.
            ASSERT_TRUE(in) << "no golden " << file.filename();
            std::stringstream golden;
            golden << in.rdbuf();
            // The texts must match exactly, draw order included; the rounding above is the only
            // tolerance.
            EXPECT_EQ(drawn, golden.str());
        }
        BubbleDialog::dismissAllDialogs();
        dialog->removeFromParent();
    }
}

} // namespace
