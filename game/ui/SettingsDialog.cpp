#include "game/ui/SettingsDialog.h"

#include "engine/base/NotificationCenter.h"
#include "engine/scene/MenuItemImage.h"
#include "game/host/AndroidHostCalls.h"
#include "game/meta/PersistHelper.h"
#include "game/meta/PersistKeys.h"
#include "game/play/AudioSwitches.h"
#include "game/ui/DialogStyle.h"

namespace {

constexpr float kTitleSize = 0.08f;
constexpr float kRowLabelSize = 0.075f;
constexpr float kCreditSize = 0.05f;
constexpr float kBigButtonScale = 0.7f;
constexpr const char* kRowPanelFile = "panelInnerShort.pvr.ccz";
constexpr const char* kCredits[] = {"Game Programming - Zambora Team", "Music & Sounds - Zambora Team"};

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

    zen::Ref<zen::Sprite> probe = DialogStyle::picture(kRowPanelFile);
    const float rowHeight = probe ? probe->getContentSize().height : 0.12f * h;
    const float soundsY = titleY - 1.3f * rowHeight;
    const float musicY = soundsY - 1.12f * rowHeight;
    soundToggle_ = addSwitchRow("sounds", soundsY, &SettingsDialog::toggleSound, soundIsOn());
    musicToggle_ = addSwitchRow("music", musicY, &SettingsDialog::toggleMusic, musicIsOn());

    // Share on its own line, then the row of three big buttons, then the credits along the bottom edge.
    share_ = ShareLikeNode::create();
    share_->setScale(kBigButtonScale);
    const float bigHeight = kBigButtonScale * share_->getContentSize().height;
    const float shareY = musicY - 0.5f * rowHeight - 0.2f * bigHeight - bigHeight / 2;
    share_->setPosition(0, shareY);
    addChild(share_, kButtonMenuZ);
    if (zen::MenuItem* shareButton = share_->getShareButton()) {
        registerButton(
            "share", shareButton, [this] { share_->tapShare(); }, ButtonUse::Repeat);
    }

    const float rowY = shareY - 1.12f * bigHeight;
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
    const float spacing = 0.31f * w;
    for (int i = 0; i < 3; ++i) {
        const BigButton& b = buttons[i];
        zen::MenuItem* item = addButton(
            b.name, DialogStyle::kBigButtonUp, DialogStyle::kBigButtonDown, {(i - 1) * spacing, rowY},
            [this, tap = b.tap] { (this->*tap)(); }, b.use);
        if (!item) {
            continue;
        }
        item->setScale(kBigButtonScale);
        const float itemWidth = item->getContentSize().width;
        zen::Node* label = DialogStyle::addLabel(item, b.text, DialogStyle::kOrangeFont, 0.6f);
        if (b.icon) {
            if (zen::Sprite* icon = DialogStyle::addIcon(item, b.icon, 1)) {
                icon->setPositionX(0.2f * itemWidth);
            }
            label->setPositionX(0.6f * itemWidth);
        }
        if (i == 2) {
            facebookButton_ = item;
            facebookLabel_ = label;
        }
    }

    for (int i = 0; i < 2; ++i) {
        zen::Ref<zen::SystemLabel> credit = DialogStyle::systemLabel(kCredits[i], kCreditSize * w);
        credit->setPosition(0, -h / 2 + 0.1f * h + (1 - i) * 0.065f * h);
        addChild(credit);
    }
}

zen::Ref<BubbleToggle> SettingsDialog::addSwitchRow(const char* text, float y, void (SettingsDialog::*toggled)(),
                                                    bool on)
{
    const float w = getContentSize().width;
    zen::Ref<zen::Node> row = DialogStyle::picture(kRowPanelFile);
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
    toggle->setTouchGate([this] { return acceptsTouches(); });
    toggle->setPosition(rowSize.width - 0.08f * rowSize.width - toggle->getContentSize().width / 2, rowSize.height / 2);
    row->addChild(toggle);
    return toggle;
}

void SettingsDialog::setDelegates(ISettingsDialog* settings, IFacebookLogin* login)
{
    settingsDelegate_ = settings;
    loginDelegate_ = login;
}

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
    storeSwitch(PersistKeys::kSoundOn, soundToggle_->isOn());
    AudioSwitches::setPlayEffects(soundIsOn());
}

void SettingsDialog::toggleMusic()
{
    storeSwitch(PersistKeys::kMusicOn, musicToggle_->isOn());
    AudioSwitches::setPlayMusic(musicIsOn());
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
        targets.push_back({getDialogName() + "/" + name,
                           toggle->getParent()->convertToWorldSpace(toggle->getPosition()),
                           {{"on", toggle->isOn() ? "true" : "false"}}});
    }
}
