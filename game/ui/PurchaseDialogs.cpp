/*
 * Builds the sheets shown during, after and on failure of a purchase. In the two that show a
 * count, the setters only store the currency and count; layoutDialog() writes them into the labels
 * and places the row, so it has to run after a setter for the change to be seen. The retry sheet
 * has fixed text and passes its product id on, to the delegate for another try or in a
 * notification for the store.
 */
#include "game/ui/PurchaseDialogs.h"

#include "engine/base/BoxedValue.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "game/base/Helpers.h"
#include "game/ui/DialogStyle.h"

namespace {

constexpr float kMessageSize = 0.06f; // of the panel's width
constexpr float kRowGap = 4.0f / 320; // of the visible width

struct CurrencyIcons {
    zen::Ref<zen::Sprite> coin;
    zen::Ref<zen::Sprite> gem;
};

// Adds both icons, since the currency may change after the sheet is built; layoutCountRow() later
// picks the one to show. An icon that is null is skipped here and in the row.
CurrencyIcons addCurrencyIcons(zen::Node* dialog, float scale)
{
    CurrencyIcons icons{DialogStyle::picture("iconCoin.png"), DialogStyle::picture("iconGem.png")};
    for (zen::Sprite* icon : {icons.coin.get(), icons.gem.get()}) {
        if (icon) {
            icon->setScale(scale);
            dialog->addChild(icon, 1);
        }
    }
    return icons;
}

// The width as drawn, after scaling; 0 for a missing node, so a missing icon takes no room.
float widthOf(const zen::Node* node)
{
    return node ? node->getContentSize().width * node->getScaleX() : 0;
}

// The currency's icon and the count side by side, centred at y; the other icon hidden.
void layoutCountRow(const CurrencyIcons& icons, CurrencyInfo::CurrencyType type, zen::Node* count, float y)
{
    zen::Sprite* shown = type == CurrencyInfo::HardCurrency ? icons.gem.get() : icons.coin.get();
    zen::Sprite* other = type == CurrencyInfo::HardCurrency ? icons.coin.get() : icons.gem.get();
    // Both visibilities are set on each layout, so a sheet that changes currency does not keep the
    // earlier icon.
    if (other) {
        other->setVisible(false);
    }
    const float gap = kRowGap * DialogStyle::visibleWidth();
    const float total = widthOf(shown) + (shown ? gap : 0) + widthOf(count);
    // x is the left edge of the next piece. With an icon 40 wide, a gap of 4 and a count 60 wide,
    // the total is 104: x starts at -52, the icon is centred at -32, x moves to -8 and the count
    // is centred at 22, ending at 52.
    float x = -total / 2;
    if (shown) {
        shown->setVisible(true);
        shown->setPosition(x + widthOf(shown) / 2, y);
        x += widthOf(shown) + gap;
    }
    count->setPosition(x + widthOf(count) / 2, y);
}

// Keeps the button's x and sets only its height: in a panel 200 high, a button 40 high goes to
// -100 + 30 = -70. A null item is passed through untouched.
zen::MenuItem* placeBottomButton(zen::MenuItem* item, float h, const char* text)
{
    if (item) {
        item->setPosition(item->getPositionX(), -h / 2 + 0.75f * item->getContentSize().height);
        DialogStyle::addLabel(item, text, DialogStyle::kTealFont, 0.8f);
    }
    return item;
}

} // namespace

ItemsPurchaseProgressDialog::ItemsPurchaseProgressDialog() : BubbleDialog(Small, "ItemsPurchaseProgressDialog")
{
    using namespace DialogStyle;
    const zen::Size size = getContentSize();
    zen::Ref<zen::SystemLabel> message = systemLabel(kMessage, kMessageSize * size.width);
    fitWidth(message.get(), 0.8f * size.width);
    message->setPosition(0, 0.2f * size.height);
    addChild(message, 1);
    const CurrencyIcons icons = addCurrencyIcons(this, 1.2f);
    coin_ = icons.coin;
    gem_ = icons.gem;
    countLabel_ = bitmapLabel("+0", kCountFont, 0.6f);
    addChild(countLabel_, 1);
    // Called in a constructor, this runs this class's own layoutDialog(). It needs the label and
    // icons made above, and hides the gem icon, as the currency starts as SoftCurrency.
    layoutDialog(1);
}

void ItemsPurchaseProgressDialog::setCurrencyInfo(CurrencyInfo::CurrencyType type, int count)
{
    type_ = type;
    count_ = count;
}

void ItemsPurchaseProgressDialog::layoutDialog(int)
{
    DialogStyle::setText(countLabel_.get(), "+" + Helpers::stringWithCommasFor(count_));
    // Back to the base scale before fitting, so that the scale fitted to an earlier count does not
    // carry over. The row is laid out last because it measures the scaled label.
    countLabel_->setScale(0.6f);
    DialogStyle::fitWidth(countLabel_.get(), 0.55f * getContentSize().width);
    layoutCountRow({coin_, gem_}, type_, countLabel_.get(), -0.1f * getContentSize().height);
}

// Only the type and count identify the pack here; the other fields are left at zero and false.
std::string ItemsPurchaseProgressDialog::productId() const
{
    return CurrencyInfo::productIdFor({type_, count_, 0, 0, false});
}

bool ItemsPurchaseProgressDialog::answerConcernsPurchase(const std::string& answeredProductId)
{
    const std::string expected = productId();
    // An answer that names no product is accepted. If the pack shown has no product itself, an
    // answer naming one counts as a mismatch and closes the sheet.
    if (answeredProductId.empty() || answeredProductId == expected) {
        return true;
    }
    zen::log::warning("ItemsPurchaseProgressDialog: the store answered about %s while %s is being bought; closing",
                      answeredProductId.c_str(), expected.empty() ? "no product" : expected.c_str());
    dismissDialog();
    return false;
}

std::string ItemsPurchaseProgressDialog::countText() const
{
    return DialogStyle::textOf(countLabel_.get());
}

PurchaseCompleteDialog::PurchaseCompleteDialog() : BubbleDialog(Small, "PurchaseCompleteDialog")
{
    madeForOneShowing = true;
    using namespace DialogStyle;
    const zen::Size size = getContentSize();
    title_ = bitmapLabel("COINS PURCHASED!", kTealFont);
    addChild(title_, 1);
    const CurrencyIcons icons = addCurrencyIcons(this, 0.5f * 2);
    coin_ = icons.coin;
    gem_ = icons.gem;
    countLabel_ = bitmapLabel("+0", ItemsPurchaseProgressDialog::kCountFont, 0.6f);
    addChild(countLabel_, 1);
    placeBottomButton(addButton("okay", kSmallButtonUp, kSmallButtonDown, {}, [this] { tapOk(); }), size.height,
                      "OKAY");
    layoutDialog(1);
}

void PurchaseCompleteDialog::layoutDialog(int)
{
    const zen::Size size = getContentSize();
    DialogStyle::setText(title_.get(),
                         std::string(type_ == CurrencyInfo::HardCurrency ? "GEMS" : "COINS") + " PURCHASED!");
    title_->setScale(1);
    DialogStyle::fitWidth(title_.get(), 0.74f * size.width);
    // Uses the scale left by fitWidth(), so it must follow the fitting. In a panel 200 high, a
    // title 30 high at scale 0.5 is centred at 100 - 18 = 82.
    title_->setPosition(0, size.height / 2 - 1.2f * title_->getContentSize().height * title_->getScaleY());
    DialogStyle::setText(countLabel_.get(), "+" + Helpers::stringWithCommasFor(count_));
    countLabel_->setScale(0.6f);
    DialogStyle::fitWidth(countLabel_.get(), 0.55f * size.width);
    layoutCountRow({coin_, gem_}, type_, countLabel_.get(), 0.02f * size.height);
}

std::string PurchaseCompleteDialog::titleText() const
{
    return DialogStyle::textOf(title_.get());
}

std::string PurchaseCompleteDialog::countText() const
{
    return DialogStyle::textOf(countLabel_.get());
}

RetryPurchaseDialog::RetryPurchaseDialog() : BubbleDialog(Small, "RetryPurchaseDialog")
{
    using namespace DialogStyle;
    const zen::Size size = getContentSize();
    zen::Ref<zen::SystemLabel> message = systemLabel(kMessage, kMessageSize * size.width);
    fitWidth(message.get(), 0.8f * size.width);
    message->setPosition(0, 0.12f * size.height);
    addChild(message, 1);
    zen::MenuItem* cancel = addButton("cancel", kSmallButtonUp, kSmallButtonDown, {}, [this] { tapCancel(); });
    zen::MenuItem* retry = addButton("retry", kSmallOrangeButtonUp, kSmallButtonDown, {}, [this] { tapRetry(); });
    for (zen::MenuItem* item : {cancel, retry}) {
        if (item) {
            // Two buttons side by side, each in its half of the panel.
            item->setScale(std::min(1.0f, 0.42f * size.width / item->getContentSize().width));
            // In a panel 300 wide a button may be 126 wide, so one of 180 is scaled to 0.7.
            // Centred at 69 from the middle, it spans 6 to 132, which leaves a gap of 12 between
            // the two.
            item->setPositionX((item == cancel ? -0.23f : 0.23f) * size.width);
        }
    }
    placeBottomButton(cancel, size.height, "CANCEL");
    placeBottomButton(retry, size.height, "RETRY");
    setBackButton("cancel");
}

void RetryPurchaseDialog::tapRetry()
{
    // Holds the sheet until the end of the method: closing it or the delegate's work may release
    // other references, and productId_ is still read after the dismissal.
    zen::Ref<RetryPurchaseDialog> keepAlive(this);
    dismissDialog();
    if (delegate_) {
        delegate_->tapRetryOnRetryPurchaseDialog(productId_);
    }
}

void RetryPurchaseDialog::tapCancel()
{
    // Needed as in tapRetry(): the product id is read for the notification after the sheet is
    // dismissed.
    zen::Ref<RetryPurchaseDialog> keepAlive(this);
    dismissDialog();
    zen::NotificationCenter::shared().post(kReShowStoreNotification, new zen::BoxedValue(zen::Value(productId_)));
}
