/*
 * Lays out the options panel once in the constructor and refreshes what can change in
 * layoutDialog. Positions are measured from the panel's centre, mostly as shares of its size. A
 * tapped switch calls its toggle method, which stores the state and passes the value read back
 * from the store to the audio code. Support and coupons go to the host, while the Facebook button
 * goes to a delegate and closes the dialog. The Facebook flags must be set before layoutDialog,
 * where they reach the button.
 */
#include "game/ui/SettingsDialog.h"

#include <algorithm>

#include "engine/base/NotificationCenter.h"
#include "engine/scene/MenuItemImage.h"
#include "game/base/AndroidHostCalls.h"
#include "game/meta/PersistHelper.h"
#include "game/meta/PersistKeys.h"
#include "game/play/AudioSwitches.h"
#include "game/ui/DialogStyle.h"

namespace {

constexpr float kTitleSize = 0.08f;
constexpr float kRowLabelSize = 0.075f;
constexpr float kCreditSize = 0.05f;
constexpr float kBigButtonScale = 0.7f;
constexpr float kBigLabelScale = 0.6f;
// The share of the panel's width the row of three big buttons may take.
constexpr float kRowShare = 0.86f;
constexpr float kCreditRoom = 0.86f;
constexpr const char* kRowPanelFile = "panelInnerShort.pvr.ccz";
constexpr const char* kCredits[] = {"Game Programming - Zambora Team", "Music & Sounds - Zambora Team"};

// Nothing stored counts as on; a stored value other than kSwitchOn counts as off.
bool storedSwitchIsOn(const char* key)
{
    const std::string stored = PersistHelper::getData(key);
    return stored.empty() || stored == PersistKeys::kSwitchOn;
}

void storeSwitch(const char* key, bool on)
{
    PersistHelper::persistData(key, on ? PersistKeys::kSwitchOn : PersistKeys::kSwitchOff);
}

} // namespace

SettingsDialog::SettingsDialog() : BubbleDialog(Medium, "SettingsDialog")
{
    const zen::Size size = getContentSize();
    const float w = size.width;
    const float h = size.height;

    zen::Ref<zen::SystemLabel> title = DialogStyle::systemLabel("OPTIONS", kTitleSize * w);
    const float titleY = h / 2 - 0.09f * h;
    title->setPosition(0, titleY);
    addChild(title);

    // Loaded only for its height, which spaces the switch rows and the share button; without the
    // picture a share of the panel's height stands in.
    zen::Ref<zen::Sprite> probe = DialogStyle::picture(kRowPanelFile);
    const float rowHeight = probe ? probe->getContentSize().height : 0.12f * h;
    const float soundsY = titleY - 1.3f * rowHeight;
    const float musicY = soundsY - 1.12f * rowHeight;
    soundToggle_ = addSwitchRow("sounds", soundsY, &SettingsDialog::toggleSound, soundIsOn());
    musicToggle_ = addSwitchRow("music", musicY, &SettingsDialog::toggleMusic, musicIsOn());

    // From the bottom up: the two credit lines, the row of three big buttons, and the share button centred
    // between the row and the music switch.
    const float bottomCreditY = -h / 2 + 0.085f * h;
    const float topCreditY = bottomCreditY + 0.06f * h;
    share_ = ShareLikeNode::create();
    // With w = 600 and a button 300 wide, the scale below is 0.86 * 600 / 900 = 0.573 rather than
    // 0.7. A width of 0 skips the division.
    const zen::Size bigSize = share_->getContentSize();
    // Three big buttons at 0.7 are wider than the panel with this art: the row is narrowed to fit.
    const float rowScale =
        bigSize.width > 0 ? std::min(kBigButtonScale, kRowShare * w / (3 * bigSize.width)) : kBigButtonScale;
    const float bigHeight = rowScale * bigSize.height;
    const float rowY = topCreditY + 0.045f * h + 0.55f * bigHeight;
    // Midway between the music row's bottom edge and the big buttons' top edge: with those at 60
    // and -205 the centre is -72.5.
    const float shareY = (musicY - rowHeight / 2 + rowY + bigHeight / 2) / 2;
    share_->setScale(rowScale);
    share_->setPosition(0, shareY);
    addChild(share_, kButtonMenuZ);
    if (zen::MenuItem* shareButton = share_->getShareButton()) {
        registerButton(
            "share", shareButton, [this] { share_->tapShare(); }, ButtonUse::Repeat);
    }

    struct BigButton {
        const char* name;
        const char* icon;
        const char* text;
        void (SettingsDialog::*tap)();
        ButtonUse use;
    };
    const BigButton buttons[] = {
        {"support", "iconMail.png", "Support &\nFeedback", &SettingsDialog::tapSupport, ButtonUse::Repeat},
        {"coupons", nullptr, "Coupons", &SettingsDialog::tapCoupons, ButtonUse::Repeat},
        {"facebook", "iconFacebook.png", kLogInText, &SettingsDialog::tapLogout, ButtonUse::Once},
    };
    // Centres are 1.04 scaled button widths apart, so the three span 3.08 widths and the gaps come
    // on top of kRowShare.
    const float spacing = 1.04f * rowScale * bigSize.width;
    for (int i = 0; i < 3; ++i) {
        const BigButton& b = buttons[i];
        // The tap pointer is copied into the callback because the buttons array is local and gone
        // when a tap comes.
        zen::MenuItem* item = addButton(
            b.name, DialogStyle::kBigButtonUp, DialogStyle::kBigButtonDown, {(i - 1) * spacing, rowY},
            [this, tap = b.tap] { (this->*tap)(); }, b.use);
        if (!item) {
            continue;
        }
        item->setScale(rowScale);
        const float itemWidth = item->getContentSize().width;
        zen::Node* label = DialogStyle::addLabel(item, b.text, DialogStyle::kOrangeFont, kBigLabelScale);
        if (b.icon) {
            // The button's own scale also applies to its children; dividing by it brings the icon
            // back to kBigButtonScale, as 0.7 / 0.573 = 1.22 and 1.22 * 0.573 = 0.7.
            if (zen::Sprite* icon = DialogStyle::addIcon(item, b.icon, kBigButtonScale / rowScale)) {
                icon->setPositionX(0.18f * itemWidth);
            }
            label->setPositionX(0.6f * itemWidth);
            DialogStyle::fitWidth(label, 0.62f * itemWidth);
        } else {
            DialogStyle::fitWidth(label, 0.85f * itemWidth);
        }
        // Kept for layoutDialog; facebookButton_ stays null when the button could not be made.
        if (i == 2) {
            facebookButton_ = item;
            facebookLabel_ = label;
        }
    }

    // Both credit lines at one size: the one that fits the wider.
    zen::Ref<zen::SystemLabel> credits[2];
    float creditScale = 1;
    for (int i = 0; i < 2; ++i) {
        credits[i] = DialogStyle::systemLabel(kCredits[i], kCreditSize * w);
        DialogStyle::fitWidth(credits[i].get(), kCreditRoom * w);
        creditScale = std::min(creditScale, credits[i]->getScale());
    }
    for (int i = 0; i < 2; ++i) {
        credits[i]->setScale(creditScale);
        credits[i]->setPosition(0, i == 0 ? topCreditY : bottomCreditY);
        addChild(credits[i]);
    }
}

zen::Ref<BubbleToggle> SettingsDialog::addSwitchRow(const char* text, float y, void (SettingsDialog::*toggled)(),
                                                    bool on)
{
    const float w = getContentSize().width;
    zen::Ref<zen::Node> row = DialogStyle::picture(kRowPanelFile);
    // A bare node carries the label and the switch when the picture is missing, so both toggles
    // still exist for layoutDialog, which uses them without a null check.
    if (!row) {
        row = zen::Node::create();
        row->setAnchorPoint({0.5f, 0.5f});
    }
    row->setPosition(0, y);
    addChild(row);
    const zen::Size rowSize = row->getContentSize();

    zen::Ref<zen::SystemLabel> label = DialogStyle::systemLabel(text, kRowLabelSize * w);
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(0.08f * rowSize.width, rowSize.height / 2);
    row->addChild(label);

    zen::Ref<BubbleToggle> toggle = BubbleToggle::create([this, toggled](BubbleToggle*) { (this->*toggled)(); });
    toggle->setOn(on);
    // The switch is not registered as a dialog button, so it asks the dialog itself before taking
    // a touch.
    toggle->setTouchGate([this] { return acceptsTouches(); });
    // With a row 500 wide and a switch 80 wide, the centre is at 500 - 40 - 40 = 420, which leaves
    // 8% of the row free on the right.
    toggle->setPosition(rowSize.width - 0.08f * rowSize.width - toggle->getContentSize().width / 2, rowSize.height / 2);
    row->addChild(toggle);
    return toggle;
}

void SettingsDialog::setDelegates(ISettingsDialog* settings, IFacebookLogin* login)
{
    settingsDelegate_ = settings;
    loginDelegate_ = login;
}

// Rereads the store, so a setting changed elsewhere shows up here. lockLogout_ hides the Facebook
// button whichever of the two texts it bears. The level number is not used.
void SettingsDialog::layoutDialog(int)
{
    soundToggle_->setOn(soundIsOn());
    musicToggle_->setOn(musicIsOn());
    if (facebookButton_) {
        DialogStyle::setText(facebookLabel_, loggedIn_ ? kLogOutText : kLogInText);
        facebookButton_->setVisible(!lockLogout_);
    }
}

std::string SettingsDialog::facebookButtonText() const
{
    return DialogStyle::textOf(facebookLabel_);
}

bool SettingsDialog::soundIsOn()
{
    return storedSwitchIsOn(PersistKeys::kSoundOn);
}

bool SettingsDialog::musicIsOn()
{
    return storedSwitchIsOn(PersistKeys::kMusicOn);
}

void SettingsDialog::toggleSound()
{
    // The switch must have flipped before this runs, for its state is what gets stored.
    storeSwitch(PersistKeys::kSoundOn, soundToggle_->isOn());
    AudioSwitches::setPlayEffects(soundIsOn());
}

void SettingsDialog::toggleMusic()
{
    storeSwitch(PersistKeys::kMusicOn, musicToggle_->isOn());
    AudioSwitches::setPlayMusic(musicIsOn());
    // Posted last, so listeners find the stored value and the audio switch already updated.
    zen::NotificationCenter::shared().post(kMusicPreferenceToggledNotification);
}

void SettingsDialog::tapSupport()
{
    AndroidPromptSupportEmailJNI("");
}

void SettingsDialog::tapCoupons()
{
    AndroidPromptCouponJNI("");
}

void SettingsDialog::tapLogout()
{
    // Serves log-in as well as log-out, chosen by loggedIn_, which it leaves unchanged; the dialog
    // is dismissed even with no delegate set.
    if (loggedIn_) {
        if (settingsDelegate_) {
            settingsDelegate_->facebookLogout();
        }
    } else if (loginDelegate_) {
        loginDelegate_->tapFacebookLogin();
    }
    dismissDialog();
}

void SettingsDialog::appendScriptTargets(std::vector<ScriptTarget>& targets) const
{
    BubbleDialog::appendScriptTargets(targets);
    const std::pair<const char*, BubbleToggle*> toggles[] = {{"sounds", soundToggle_.get()},
                                                             {"music", musicToggle_.get()}};
    for (const auto& [name, toggle] : toggles) {
        if (!toggle->acceptsTaps()) {
            continue;
        }
        // The switch's position is in its row's coordinates, so the row converts it to world
        // space.
        targets.push_back({getDialogName() + "/" + name,
                           toggle->getParent()->convertToWorldSpace(toggle->getPosition()),
                           {{"on", toggle->isOn() ? "true" : "false"}}});
    }
}
