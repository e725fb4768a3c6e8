// The base of every dialog: a modal panel with a close button, a pop-in and shrink-out animation with their
// sounds, and the process-wide stack of the dialogs presented (top last). Main thread only.
//
// A dialog is parked (invisible, two screen widths left of its place, where the game scene puts it), presented
// (in the stack: the top one shows, the ones under it are shrunk away but keep their place) or, for the dialogs
// made for one showing, removed. While it is visible it takes every touch, wherever it lands.
//
// Deriving a dialog:
//  - Construct the base with the panel size and the class name ("PauseDialog": the script driver's ids and
//    the "dialogs" list use it). Build every child in the constructor, placed from the dialog's origin, which
//    is the panel's centre; getContentSize() is the panel's size. Set showsEconomyHUD or
//    showsEconomyAndGardenHUDs there when the dialog brings the bars in.
//  - layoutDialog(level) fills in the texts for the level being played; it reads only the visible size and
//    the dialog's own state, so it can run before every presentation.
//  - Make buttons with addButton (two sprite frames, in the dialog's own menu) or registerButton (an item of
//    a menu of your own, such as a section's). A button's action runs only while its dialog is the top of the
//    stack, visible and not hiding; a `Once` button (the default, for anything that closes, buys, plays or
//    opens another dialog) also silences every button of the dialog until it is the top again (presented
//    anew, or uncovered when the dialog over it goes), so a double tap never acts twice. `Repeat` is for
//    controls that leave the dialog up and may be tapped again (toggles, page arrows, a login that keeps it).
//  - Run entrance actions under kShowActionTag (hide() stops them) and anything else under tags of your own,
//    stopped where the dialog's own flow ends, so nothing of it runs on after it has gone.
//  - Override show() to add to the entrance (call BubbleDialog::show() first) and tapCloseButton() to tell a
//    delegate before closing (then call BubbleDialog::tapCloseButton()).
//  - The back key presses the close button (tapBack); a dialog whose way back is another of its buttons names
//    it with setBackButton.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/base/ScriptTarget.h"

class BubbleDialog : public zen::Node, public IScriptTargetSource {
public:
    enum BubbleDialogSize : std::int32_t { Small = 0, Medium = 1, Large = 2 };
    enum class ButtonUse { Once, Repeat };

    static constexpr const char* kDialogPresentedNotification = "dialogPresentedNotification";
    static constexpr const char* kDialogDismissedNotification = "dialogDismissedNotification";
    static constexpr const char* kShowEconomyHUDNotification = "showEconomyHUDNotification";
    static constexpr const char* kHideEconomyHUDNotification = "hideEconomyHUDNotification";
    static constexpr const char* kShowGardenHUDNotification = "showGardenHUDNotification";
    static constexpr const char* kHideGardenHUDNotification = "hideGardenHUDNotification";

    static constexpr const char* kCloseButtonUpFrame = "buttonClose_up.png";
    static constexpr const char* kCloseButtonDownFrame = "buttonClose_down.png";
    static constexpr const char* kCloseButtonName = "close";
    // The close button's centre sits this many button widths inside the panel's top-right corner.
    static constexpr float kCloseButtonInset = 0.35f;
    // The dialogs' own action tags; derived dialogs use others.
    static constexpr int kShowActionTag = 510001;
    static constexpr int kHideActionTag = 510002;
    // The menu of addButton and the close button stands above the contents a dialog adds at lower z.
    static constexpr int kButtonMenuZ = 100;

    // Appearing: from half size up to 1.1 then settling at 1; disappearing: down to half size.
    static constexpr float kShowStartScale = 0.5f;
    static constexpr float kShowOvershootScale = 1.1f;
    static constexpr float kShowGrowSeconds = 0.22f;
    static constexpr float kShowSettleSeconds = 0.14f;
    static constexpr float kShowEaseRate = 2;
    static constexpr float kHideScale = 0.5f;
    static constexpr float kHideSeconds = 0.15f;
    static constexpr float kMoveAwaySeconds = 0.01f;
    // Parked and on-screen places are this many visible widths apart.
    static constexpr float kParkingWidths = 2;

    static const char* panelFileFor(BubbleDialogSize size);

    // Fills in the dialog's texts and buttons for the level being played.
    virtual void layoutDialog(int levelNumber) = 0;
    // The appearing animation: made visible at half size, grows past full size, plays the open sound, settles.
    virtual void show();
    // By default dismissDialog().
    virtual void tapCloseButton();
    // The back key while this dialog is the top: presses its back button (the close button unless the dialog
    // names another), guarded like a tap. False when that button would not act now.
    bool tapBack();

    // Moves the dialog 2 W right onto the screen, shrinks away the dialog it covers, pushes it and shows it.
    // Presenting a dialog that is already in the stack does nothing; presenting one whose dismissal is still
    // animating stops that and puts it back at its place on screen.
    void presentDialog();
    // Takes the dialog's own entry out of the stack and shrinks it away: back to its parking place, or out of
    // the scene with remove. When it was the top, the dialog under it pops back in. Ignored when not presented.
    void dismissDialog(bool remove);
    void dismissDialog() { dismissDialog(false); }
    void dismissAndRemoveDialog() { dismissDialog(true); }

    // Shrinks away, hides and plays the close sound; with moveAway then goes back to the parking place.
    void hide(bool moveAway);
    // Shrinks away, hides and leaves its parent; no sound.
    void hideAndRemove();

    void showCloseButton(bool visible);
    void playOpenSound();
    void playCloseSound();

    bool isPresented() const;
    bool isTopDialog() const;
    // Whether a tap on one of its buttons would act now.
    bool acceptsTouches() const;
    const std::string& getDialogName() const { return dialogName_; }
    zen::Sprite* getPanel() const { return panel_.get(); }
    zen::MenuItem* getCloseButton() const { return closeButton_.get(); }
    // The menu addButton fills, at the dialog's origin.
    zen::Menu* getButtonMenu() const { return buttonMenu_.get(); }

    // A dialog that leaves the scene for good (removed with cleanup) leaves the stack too, silently.
    void cleanup() override;

    // The registered buttons that would act now, as "DialogName/button", only while this dialog is the top.
    void appendScriptTargets(std::vector<ScriptTarget>& targets) const override;

    static bool dialogIsUp();
    static BubbleDialog* topDialog();
    // The names of the presented dialogs, bottom of the stack first.
    static std::vector<std::string> presentedDialogNames();
    // Leaving or restarting a level: every presented dialog is hidden and parked at once (those made for one
    // showing leave the scene), and the stack emptied; no animation, no sound, no notification.
    static void dismissAllDialogs();

protected:
    BubbleDialog(BubbleDialogSize size, std::string dialogName);
    ~BubbleDialog() override;

    // A button of two sprite frames in the dialog's menu, centred at `position` (dialog space). Null, with a
    // log line, when the frames are missing.
    zen::MenuItem* addButton(const std::string& name, const std::string& upFrame, const std::string& downFrame,
                             zen::Vec2 position, std::function<void()> action, ButtonUse use = ButtonUse::Once);
    // Gives an item of any menu inside the dialog its action, guarded as described above, under a name for
    // the script driver. The item's own callback is replaced.
    void registerButton(const std::string& name, zen::MenuItem* item, std::function<void()> action,
                        ButtonUse use = ButtonUse::Once);
    // Drops the registered buttons whose names begin with prefix (rows rebuilt at each layout).
    void forgetButtonsNamed(const std::string& prefix);
    // The registered button the back key presses.
    void setBackButton(std::string name) { backButtonName_ = std::move(name); }

    bool showsEconomyHUD = false;
    bool showsEconomyAndGardenHUDs = false;
    // Made for one showing: however it is dismissed, it leaves the scene rather than waiting parked.
    bool madeForOneShowing = false;

private:
    struct Button {
        std::string name;
        zen::Ref<zen::MenuItem> item;
    };

    // On top of the stack: ends any shrinking, wakes the buttons and runs the appearing animation.
    void becomeTop();
    void postHUDNotifications(bool showing) const;
    static float visibleWidth();

    std::string dialogName_;
    zen::Ref<zen::Sprite> panel_;
    zen::Ref<zen::Menu> buttonMenu_;
    zen::Ref<zen::MenuItem> closeButton_;
    zen::Ref<zen::TouchListener> modalListener_;
    std::vector<Button> buttons_;
    std::string backButtonName_ = kCloseButtonName;
    zen::Vec2 onScreenPosition_;
    bool buttonsAwake_ = false;

    static std::vector<BubbleDialog*> presentedDialogs;
};
