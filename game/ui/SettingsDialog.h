// The options: sound and music switches (stored, both on by default), share, support mail, coupons, the
// Facebook log-in/log-out button, and the credits. The game scene sets the Facebook state before each showing.
#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/SystemLabel.h"
#include "game/ui/BubbleDialog.h"
#include "game/ui/BubbleToggle.h"
#include "game/ui/IFacebookLogin.h"
#include "game/ui/ShareLikeNode.h"

class ISettingsDialog {
public:
    virtual void facebookLogout() = 0;

protected:
    ~ISettingsDialog() = default;
};

class SettingsDialog : public BubbleDialog {
public:
    static constexpr const char* kMusicPreferenceToggledNotification = "musicPreferenceToggledNotification";
    static constexpr const char* kLogInText = "Log In";
    static constexpr const char* kLogOutText = "Log Out";

    SettingsDialog();

    void setDelegates(ISettingsDialog* settings, IFacebookLogin* login);
    // Set by the scene before each showing: a player who spent in this activation may not log out here.
    void setLockLogout(bool lock) { lockLogout_ = lock; }
    void setLoggedIn(bool loggedIn) { loggedIn_ = loggedIn; }
    void layoutDialog(int levelNumber) override;

    // True when "1" or nothing is stored.
    static bool soundIsOn();
    static bool musicIsOn();
    void toggleSound();
    void toggleMusic();
    void tapSupport();
    void tapCoupons();
    void tapLogout();

    BubbleToggle* getSoundToggle() const { return soundToggle_.get(); }
    BubbleToggle* getMusicToggle() const { return musicToggle_.get(); }
    zen::MenuItem* getFacebookButton() const { return facebookButton_; }
    std::string facebookButtonText() const;

    // The dialog's buttons, then the two switches as "SettingsDialog/sounds" and "SettingsDialog/music".
    void appendScriptTargets(std::vector<ScriptTarget>& targets) const override;

private:
    zen::Ref<BubbleToggle> addSwitchRow(const char* text, float y, void (SettingsDialog::*toggled)(), bool on);

    ISettingsDialog* settingsDelegate_ = nullptr;
    IFacebookLogin* loginDelegate_ = nullptr;
    bool lockLogout_ = false;
    bool loggedIn_ = false;
    zen::Ref<BubbleToggle> soundToggle_;
    zen::Ref<BubbleToggle> musicToggle_;
    zen::Ref<ShareLikeNode> share_;
    zen::MenuItem* facebookButton_ = nullptr;
    zen::Node* facebookLabel_ = nullptr;
};
