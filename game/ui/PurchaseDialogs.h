// The three sheets around a store purchase: "Purchase in progress..." while the store works, the sheet that
// says what was bought (made for one showing), and the offer to try again after a failure.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"
#include "game/meta/CurrencyInfo.h"
#include "game/ui/BubbleDialog.h"

class ItemsPurchaseProgressDialog : public BubbleDialog {
public:
    static constexpr const char* kMessage = "Purchase in progress...";
    static constexpr const char* kCountFont = "arialTealStroke-96.fnt";

    ItemsPurchaseProgressDialog();

    // The pack being bought: its currency's icon and "+count" show, and it names the store product the answer
    // must be about.
    void setCurrencyInfo(CurrencyInfo::CurrencyType type, int count);
    void layoutDialog(int levelNumber) override;
    // The store product of the pack being bought; "" when no product gives it.
    std::string productId() const;
    // The store answered about productId. True when that is the purchase shown (or the answer names none), and
    // the scene goes on with it; otherwise the sheet is closed with a log line and false is returned, so a
    // stray answer neither strands the player here nor speaks for another purchase.
    bool answerConcernsPurchase(const std::string& answeredProductId);

    std::string countText() const;

private:
    CurrencyInfo::CurrencyType type_ = CurrencyInfo::SoftCurrency;
    int count_ = 0;
    zen::Ref<zen::Sprite> coin_;
    zen::Ref<zen::Sprite> gem_;
    zen::Ref<zen::Node> countLabel_;
};

class PurchaseCompleteDialog : public BubbleDialog {
public:
    PurchaseCompleteDialog();

    void setCount(int count) { count_ = count; }
    void setCurrencyType(CurrencyInfo::CurrencyType type) { type_ = type; }
    // "COINS PURCHASED!" or "GEMS PURCHASED!", and the icon and "+count" in one centred row.
    void layoutDialog(int levelNumber) override;
    // OKAY and the close button: dismissed and removed.
    void tapOk() { dismissAndRemoveDialog(); }
    void tapCloseButton() override { tapOk(); }

    std::string titleText() const;
    std::string countText() const;

private:
    CurrencyInfo::CurrencyType type_ = CurrencyInfo::SoftCurrency;
    int count_ = 0;
    zen::Ref<zen::Node> title_;
    zen::Ref<zen::Sprite> coin_;
    zen::Ref<zen::Sprite> gem_;
    zen::Ref<zen::Node> countLabel_;
};

class IRetryPurchaseDialog {
public:
    virtual void tapRetryOnRetryPurchaseDialog(const std::string& productId) = 0;

protected:
    ~IRetryPurchaseDialog() = default;
};

class RetryPurchaseDialog : public BubbleDialog {
public:
    static constexpr const char* kMessage = "Please check your\nnetwork connection\nand try again.";
    static constexpr const char* kReShowStoreNotification = "reShowPurchaseCurrencyDialogNotification";

    RetryPurchaseDialog();

    void setDelegate(IRetryPurchaseDialog* delegate) { delegate_ = delegate; }
    void setProductId(std::string productId) { productId_ = std::move(productId); }
    const std::string& getProductId() const { return productId_; }
    void layoutDialog(int) override {}
    // Closes, then asks the scene to buy the product again.
    void tapRetry();
    // CANCEL and the close button: closes and asks the scene (with the product as a string) to reopen the store
    // the product belongs to.
    void tapCancel();
    void tapCloseButton() override { tapCancel(); }

private:
    IRetryPurchaseDialog* delegate_ = nullptr;
    std::string productId_;
};
