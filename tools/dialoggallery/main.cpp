// dialoggallery RESOURCES OUT: one PNG per dialog and bar per screen size, named size-Name.png, drawn as the
// game shows them: on the map background, the dialog presented and settled.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "engine/platform/headless/HeadlessRenderer.h"
#include "engine/render/BitmapFontCache.h"
#include "engine/render/PngWriter.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/meta/Economy.h"
#include "game/meta/MoneyPlants.h"
#include "game/meta/PersistHelper.h"
#include "game/social/FriendNames.h"
#include "game/social/GiftInbox.h"
#include "game/ui/BoostInfoDialog.h"
#include "game/ui/BuyCurrencyDialog.h"
#include "game/ui/ConfirmBoostPurchaseDialog.h"
#include "game/ui/CurrencyInfoDialog.h"
#include "game/ui/DialogStyle.h"
#include "game/ui/EconomyHUD.h"
#include "game/ui/FacebookDialogs.h"
#include "game/ui/GardenHUD.h"
#include "game/ui/InboxDialog.h"
#include "game/ui/LevelLockedDialog.h"
#include "game/ui/LifeConfirmationDialog.h"
#include "game/ui/LoginStatusButton.h"
#include "game/ui/MoneyPlantDialog.h"
#include "game/ui/MoreEnergyDialog.h"
#include "game/ui/PanButton.h"
#include "game/ui/PauseButton.h"
#include "game/ui/PauseDialog.h"
#include "game/ui/PurchaseDialogs.h"
#include "game/ui/SettingsDialog.h"

namespace {

// One simulated device. The frame is in pixels and designWidth is in points, with frameWidth =
// designWidth * contentScale in both rows: 320 * 2 = 640 for the phone and 768 * 1 = 768 for the
// tablet. A new row should keep that relation.
struct Screen {
    const char* name;
    int frameWidth, frameHeight;
    float designWidth, contentScale;
};

const Screen kScreens[] = {{"phone", 640, 960, 320, 2}, {"tablet", 768, 1024, 768, 1}};

const char* const kSheets[] = {"icons.plist", "buttons.plist", "specialpinatas.plist"};

// One picture to take. The name becomes part of the file name, so two shots with the same name
// would overwrite each other. An empty make selects the branch of drawScreen that places the bars
// instead of a dialog.
struct Shot {
    const char* name;
    std::function<zen::Ref<BubbleDialog>()> make;
};

// Builder for dialogs that need nothing set before their layout. Returning the base type lets each
// instantiation serve as a make function in the table of shots.
template <typename Dialog>
zen::Ref<BubbleDialog> plain()
{
    auto dialog = zen::makeRef<Dialog>();
    dialog->layoutDialog(12);
    return dialog;
}

// The currency is a constructor argument here, so plain, which constructs its dialog without
// arguments, cannot build this one.
zen::Ref<BubbleDialog> store(CurrencyInfo::CurrencyType type)
{
    auto dialog = zen::makeRef<BuyCurrencyDialog>(type);
    dialog->layoutDialog(12);
    return dialog;
}

// Takes every shot for one screen: it rebuilds the view and the picture caches, then gives each
// shot a scene, lets it settle, renders it and writes the PNG. A picture that fails is reported
// and the loop goes on, so the result is false when at least one failed, while the others are
// still written.
bool drawScreen(const Screen& screen, const std::string& resources, const std::string& out)
{
    zen::Director& director = zen::Director::shared();
    director.reset();
    director.setView(zen::View::create("gallery", zen::Size(screen.frameWidth, screen.frameHeight)));
    director.setContentScaleFactor(screen.contentScale);
    director.getView()->setDesignResolutionSize(screen.designWidth, 480, zen::ResolutionPolicy::FixedWidth);
    // The HD folder is listed ahead of the plain one for both screens, the tablet included,
    // although its content scale is 1.
    zen::FileUtils::shared().setSearchPaths({resources + "/HD", resources});
    // Pictures keep the point size of the scale they were loaded at: start each screen afresh.
    zen::SpriteFrameCache::shared().clear();
    zen::TextureCache::shared().removeAllTextures();
    zen::BitmapFontCache::clear();
    // The sheets can go in only after the caches were emptied, since clearing them later would
    // drop these frames again.
    for (const char* sheet : kSheets) {
        zen::SpriteFrameCache::shared().addSpriteFramesWithFile(sheet);
    }
    // Read after the view and its design resolution are set, because the positions below are
    // worked out from this size.
    const zen::Size visible = director.getVisibleSize();

    // The plants are shared state and this function runs once per screen, so without the clear the
    // second screen would add the same three again.
    MoneyPlants::clear();
    MoneyPlants::addPlant(250, 3600, 11, MoneyPlants::Growing, MoneyPlants::GoldenSeaweed);
    MoneyPlants::addPlant(400, 0, 12, MoneyPlants::Ready, MoneyPlants::GoldenSponge);
    // MoneyPlantDialog below looks up ID 13, so this plant must exist by the time that shot is
    // made.
    MoneyPlants::addPlant(900, 40000, 13, MoneyPlants::Growing, MoneyPlants::GoldenCoral);

    // The table holds functions, not dialogs. Each dialog is constructed in the loop below, after
    // its own scene has started running.
    const Shot shots[] = {
        {"SettingsDialog", plain<SettingsDialog>},
        {"PauseDialog", plain<PauseDialog>},
        {"QuitLevelDialog", plain<QuitLevelDialog>},
        {"RestartLevelDialog", plain<RestartLevelDialog>},
        {"LevelLockedDialog", plain<LevelLockedDialog>},
        {"BoostInfoDialog", plain<BoostInfoDialog>},
        {"ConnectingToFacebookDialog", plain<ConnectingToFacebookDialog>},
        {"ConnectedToFacebookDialog", plain<ConnectedToFacebookDialog>},
        {"ConnectForFreeFishDialog", plain<ConnectForFreeFishDialog>},
        {"FacebookStartDialog", plain<FacebookStartDialog>},
        {"MoneyPlantDialog",
         [] {
             auto dialog = zen::makeRef<MoneyPlantDialog>();
             // The plant and the place it is opened from are set before the layout, as with the
             // other dialogs here that take values.
             dialog->setMoneyPlant(MoneyPlants::getMoneyPlantByID(13));
             dialog->setDisplayedFromGardenHUD(true);
             dialog->layoutDialog(12);
             return zen::Ref<BubbleDialog>(dialog);
         }},
        {"BuyCoinsDialog", [] { return store(CurrencyInfo::SoftCurrency); }},
        {"BuyGemsDialog", [] { return store(CurrencyInfo::HardCurrency); }},
        {"CurrencyInfoDialog", plain<CurrencyInfoDialog>},
        {"MoreEnergyDialog",
         [] {
             auto dialog = zen::makeRef<MoreEnergyDialog>();
             dialog->layoutDialog(12);
             // Sent by hand after the layout, with a fixed value in place of one from a running
             // timer.
             dialog->timerTicked(1234);
             return zen::Ref<BubbleDialog>(dialog);
         }},
        {"ConfirmBoostPurchaseDialog",
         [] {
             auto dialog = zen::makeRef<ConfirmBoostPurchaseDialog>();
             dialog->setType(BubbleGrid::Rainbow);
             dialog->setInLevel(true);
             dialog->layoutDialog(30);
             return zen::Ref<BubbleDialog>(dialog);
         }},
        {"ItemsPurchaseProgressDialog",
         [] {
             auto dialog = zen::makeRef<ItemsPurchaseProgressDialog>();
             dialog->setCurrencyInfo(CurrencyInfo::SoftCurrency, 512000);
             dialog->layoutDialog(12);
             return zen::Ref<BubbleDialog>(dialog);
         }},
        {"PurchaseCompleteDialog",
         [] {
             auto dialog = zen::makeRef<PurchaseCompleteDialog>();
             dialog->setCurrencyType(CurrencyInfo::HardCurrency);
             dialog->setCount(625);
             dialog->layoutDialog(12);
             return zen::Ref<BubbleDialog>(dialog);
         }},
        {"RetryPurchaseDialog", plain<RetryPurchaseDialog>},
        {"InboxDialog", plain<InboxDialog>},
        {"Bars", nullptr},
    };
    bool ok = true;
    for (const Shot& shot : shots) {
        // A new scene for each shot keeps the nodes of the one before out of the picture.
        zen::Ref<zen::Scene> scene = zen::Scene::create();
        director.runWithScene(scene);
        if (zen::Ref<zen::Sprite> background = DialogStyle::picture("backgroundMap00.jpg")) {
            background->setPosition(visible.width / 2, visible.height / 2);
            // Scales by width alone, so the picture keeps its proportions: 640 points wide on a
            // visible width of 320 gives 0.5. Its height may then differ from the visible height.
            background->setScale(visible.width / background->getContentSize().width);
            scene->addChild(background);
        }
        // The nullptr of the "Bars" entry makes an empty function, which tests false here.
        if (shot.make) {
            zen::Ref<BubbleDialog> dialog = shot.make();
            // The dialog starts two screen widths left of the centre, at 160 - 640 = -480 for a
            // visible width of 320, and is presented only once it is in the scene. The steps below
            // give it time to arrive.
            dialog->setPosition(visible.width / 2 - 2 * visible.width, visible.height / 2);
            scene->addChild(dialog, 10);
            dialog->presentDialog();
        } else {
            auto garden = GardenHUD::create();
            scene->addChild(garden);
            auto status = LoginStatusButton::create();
            // Two buttons share this x at different heights, so one picture shows both the
            // connected and the retry state.
            status->setPosition(0.1f * visible.width, 0.5f * visible.height);
            status->setStatus(LoginStatusButton::Connected);
            scene->addChild(status);
            auto retry = LoginStatusButton::create();
            retry->setPosition(0.1f * visible.width, 0.62f * visible.height);
            retry->setStatus(LoginStatusButton::Retry);
            scene->addChild(retry);
            auto pause = PauseButton::create();
            // The offset comes from the button's own width, so it follows the size of the art on
            // each screen.
            pause->setPosition(visible.width - pause->getContentSize().width, 0.8f * visible.height);
            scene->addChild(pause);
            auto economy = EconomyHUD::create();
            economy->setPosition(0, visible.height - economy->getContentSize().height);
            scene->addChild(economy);
            auto pan = PanButton::create();
            pan->setPosition(visible.width - pan->getContentSize().width, visible.height / 2);
            scene->addChild(pan);
        }
        // Sixty steps of 1/60 s advance the scene by one second without waiting for it. Rendering
        // straight away would catch the dialog at its starting place.
        for (int i = 0; i < 60; ++i) {
            director.step(1.0f / 60);
        }
        zen::HeadlessRenderer renderer;
        renderer.render(director.getDrawList());
        // The screenshot is asked for in frame pixels while the scene is laid out in points, so
        // the renderer needs the view's scale and the visible height before it is taken.
        zen::ViewTransform view;
        view.scale = director.getView()->getScale();
        view.designHeight = visible.height;
        renderer.setViewTransform(view);
        const auto picture = renderer.screenshot(screen.frameWidth, screen.frameHeight);
        // For example OUT/phone-PauseDialog.png.
        const std::string path = out + "/" + screen.name + "-" + shot.name + ".png";
        // The empty picture is tested first, so it is never dereferenced; a failed write ends in
        // the same message.
        if (!picture || !zen::png::writeFile(*picture, path)) {
            std::fprintf(stderr, "dialoggallery: cannot draw %s\n", path.c_str());
            ok = false;
        }
        // Open dialogs are tracked outside the scene, so they are dismissed here before the next
        // shot starts its own.
        BubbleDialog::dismissAllDialogs();
    }
    MoneyPlants::clear();
    return ok;
}

} // namespace

// Returns 2 for wrong arguments, 1 when a picture could not be drawn or written, and 0 otherwise.
// The scratch store must be in place before the game state is initialized, and that state before
// the first screen is drawn.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: dialoggallery RESOURCES OUT\n");
        return 2;
    }
    std::filesystem::create_directories(argv[2]);
    // The bars and stores show a first start's balances, kept in a scratch store.
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "dialoggallery.sqlite";
    // A file left by a run that stopped early would bring its old balances into the pictures.
    std::filesystem::remove(scratch);
    // Has to come before the two initialize calls, so that they work on the scratch file and not
    // on the default store.
    zen::KeyValueStore::resetShared(scratch.string());
    PersistHelper::initialize();
    Economy::initialize();
    // Two lives short, four lives offered: two rows say the lives are full.
    Economy::decrementEnergyCount(2);
    // IDs and names pair up by position, and the inbox entries below refer to these same IDs: r5
    // belongs to f2, r6 to f3 and r7 to f1.
    FriendNames::setData({"f1", "f2", "f3", "f4"}, {"Ana", "Bartholomew", "Chen", "Dagny"});
    GiftInbox::setEnergyGiftsData({"r1", "r2", "r3", "r4"}, {"f1", "f2", "f3", "f4"});
    GiftInbox::setEnergyRequestsData({"r5"}, {"f2"});
    GiftInbox::setMovesGiftsData({"r6", "r7"}, {"f3", "f1"});
    bool ok = true;
    for (const Screen& screen : kScreens) {
        // The call stands left of && so that it runs even when an earlier screen failed; the other
        // way round, a failed phone would skip the tablet.
        ok = drawScreen(screen, argv[1], argv[2]) && ok;
    }
    zen::Director::shared().reset();
    // The shared store moves off the scratch file before that file is deleted.
    zen::KeyValueStore::resetShared();
    std::filesystem::remove(scratch);
    return ok ? 0 : 1;
}
