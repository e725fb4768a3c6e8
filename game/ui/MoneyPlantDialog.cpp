/*
 * Shows one plant's coins and countdown, and follows the countdown through two notifications for
 * as long as the dialog lives. The constructor builds the nodes and lays them out once with a
 * default plant. setMoneyPlant and setDisplayedFromGardenHUD only store their values, so
 * layoutDialog has to run after them for the sheet to show them. Notices carry a plant id, and
 * those for another plant are ignored.
 */
#include "game/ui/MoneyPlantDialog.h"

#include "engine/base/NotificationCenter.h"
#include "game/base/Helpers.h"
#include "game/ui/DialogStyle.h"
#include "game/ui/GardenHUDItem.h"

namespace {
constexpr float kCaptionSize = 0.06f;
constexpr float kValueScale = 0.8f;
constexpr float kGapShare = 4.0f / 320; // of the visible width
constexpr float kTimeRowY = -0.2f;      // of the height
constexpr float kCoinsRowY = -0.06f;
constexpr float kRowRoom = 0.78f; // of the width: inside the inner panel
} // namespace

MoneyPlantDialog::MoneyPlantDialog() : BubbleDialog(Medium, "MoneyPlantDialog")
{
    const zen::Size size = getContentSize();
    const float w = size.width;
    const float h = size.height;
    title_ = DialogStyle::bitmapLabel(kTitle, DialogStyle::kTealFont);
    titleRoom_ = 0.78f * w;
    DialogStyle::fitWidth(title_.get(), titleRoom_);
    title_->setPosition(0, h / 2 - 1.2f * title_->getContentSize().height);
    addChild(title_);

    picture_ = DialogStyle::picture(MoneyPlants::spriteName(false));
    // An empty sprite stands in for a missing picture, so layoutDialog can set its frame without a
    // null check.
    if (!picture_) {
        picture_ = zen::Sprite::create();
    }
    picture_->setPosition(0, 0.14f * h);
    addChild(picture_, 1);

    if (zen::Ref<zen::Sprite> inner = DialogStyle::picture("panelInnerMedium.pvr.ccz")) {
        // Halfway between the two rows, so that the inner panel frames both: (-0.06 - 0.2) / 2 =
        // -0.13 of the height.
        inner->setPosition(0, (kCoinsRowY + kTimeRowY) / 2 * h);
        addChild(inner);
    }
    coinsCaption_ = DialogStyle::systemLabel("Collect for: ", kCaptionSize * w);
    addChild(coinsCaption_, 1);
    coin_ = DialogStyle::picture("iconCoin.png");
    if (!coin_) {
        coin_ = zen::Sprite::create();
    }
    addChild(coin_, 1);
    coins_ = DialogStyle::bitmapLabel("+0", DialogStyle::kTealFont, kValueScale);
    addChild(coins_, 1);
    timeCaption_ = DialogStyle::systemLabel("Collect in: ", kCaptionSize * w);
    addChild(timeCaption_, 1);
    time_ = DialogStyle::bitmapLabel(kWaitingText, DialogStyle::kTealFont, kValueScale);
    addChild(time_, 1);

    // Both buttons use the same pictures, take the same place and dismiss the sheet. layoutDialog
    // shows one and hides the other, depending on where the sheet was opened from.
    const auto button = [this, h](const char* name, const char* text) {
        zen::MenuItem* item =
            addButton(name, DialogStyle::kSmallButtonUp, DialogStyle::kSmallButtonDown, {}, [this] { tapDismiss(); });
        if (item) {
            item->setPosition(0, -h / 2 + 0.75f * item->getContentSize().height);
            DialogStyle::addLabel(item, text, DialogStyle::kTealFont, 0.8f);
        }
        return item;
    };
    okay_ = button("okay", "OKAY!");
    wait_ = button("wait", "WAIT");

    zen::NotificationCenter& centre = zen::NotificationCenter::shared();
    centre.addObserver(this, "moneyPlantTimerTickedNotification",
                       [this](zen::RefCounted* notification) { timerTicked(notification); });
    centre.addObserver(this, "moneyPlantReadyNotification",
                       [this](zen::RefCounted* notification) { plantReady(notification); });
    layoutDialog(0);
}

MoneyPlantDialog::~MoneyPlantDialog()
{
    // The observers' callbacks hold a bare pointer to this dialog, so they must be gone before it
    // is.
    zen::NotificationCenter::shared().removeAllObservers(this);
}

void MoneyPlantDialog::layoutDialog(int)
{
    DialogStyle::setText(title_.get(), displayedFromGardenHUD_ ? kGardenTitle : kTitle);
    // The two titles differ in length, so the new one is fitted from full size and not from the
    // scale of the last.
    title_->setScale(1);
    DialogStyle::fitWidth(title_.get(), titleRoom_);
    DialogStyle::setText(coins_.get(), "+" + Helpers::itos(plant_.coins));
    layoutRow(kCoinsRowY * getContentSize().height, {coinsCaption_.get(), coin_.get(), coins_.get()});
    // No time left counts as ripe even when the state does not say Ready yet. A ripe plant's time
    // is passed on as 0, which shows kWaitingText.
    const bool ripe = plant_.state == MoneyPlants::Ready || plant_.remaining <= 0;
    picture_->setSpriteFrame(MoneyPlants::spriteName(ripe));
    updateAndLayoutTimeLabel(ripe ? 0 : plant_.remaining);
    if (okay_) {
        okay_->setVisible(!displayedFromGardenHUD_);
    }
    if (wait_) {
        wait_->setVisible(displayedFromGardenHUD_);
    }
}

void MoneyPlantDialog::timerTicked(const zen::RefCounted* notification)
{
    int id = 0;
    int seconds = 0;
    if (GardenHUDItem::readPlantNotice(notification, id, seconds) && id == plant_.id) {
        // Stored as well as shown, so that a later layoutDialog starts from the latest time and
        // not from the one the plant was set with.
        plant_.remaining = seconds;
        updateAndLayoutTimeLabel(seconds);
    }
}

void MoneyPlantDialog::plantReady(const zen::RefCounted* notification)
{
    int id = 0;
    int seconds = 0;
    if (GardenHUDItem::readPlantNotice(notification, id, seconds) && id == plant_.id) {
        // The seconds in the notice are not used, since ready means none are left. plant_.state is
        // not changed here, but a remaining time of 0 is enough for the next layoutDialog to treat
        // the plant as ripe.
        plant_.remaining = 0;
        updateAndLayoutTimeLabel(0);
    }
}

void MoneyPlantDialog::updateAndLayoutTimeLabel(int seconds)
{
    DialogStyle::setText(time_.get(), seconds > 0 ? Helpers::timeStringForSeconds(seconds) : kWaitingText);
    // A long countdown is set smaller rather than run past the inner panel.
    time_->setScale(kValueScale);
    const float captionWidth = timeCaption_->getContentSize().width * timeCaption_->getScaleX();
    // The time gets what the caption and one gap leave of the row. With a panel 300 wide, a
    // caption of 90 and a visible width of 320, the gap is 4 and the time may take 234 - 90 - 4 =
    // 140. The row is laid out after this, because layoutRow reads the fitted scale.
    DialogStyle::fitWidth(time_.get(),
                          kRowRoom * getContentSize().width - captionWidth - kGapShare * DialogStyle::visibleWidth());
    layoutRow(kTimeRowY * getContentSize().height, {timeCaption_.get(), time_.get()});
}

// Centres the parts as one group on x = 0, using their scaled widths and one gap between
// neighbours. Parts of 100 and 60 with a gap of 4 make 164, so the row starts at -82 and the
// centres fall at -32 and 52. The parts need a centred anchor, and the list must hold at least
// one, because size() - 1 is unsigned.
void MoneyPlantDialog::layoutRow(float y, std::initializer_list<zen::Node*> parts)
{
    const float gap = kGapShare * DialogStyle::visibleWidth();
    float width = 0;
    for (const zen::Node* part : parts) {
        width += part->getContentSize().width * part->getScaleX();
    }
    width += gap * static_cast<float>(parts.size() - 1);
    float x = -width / 2;
    for (zen::Node* part : parts) {
        const float partWidth = part->getContentSize().width * part->getScaleX();
        part->setPosition(x + partWidth / 2, y);
        x += partWidth + gap;
    }
}

std::string MoneyPlantDialog::timeText() const
{
    return DialogStyle::textOf(time_.get());
}

std::string MoneyPlantDialog::coinsText() const
{
    return DialogStyle::textOf(coins_.get());
}
