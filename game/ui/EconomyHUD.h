// The economy bar along the top of the screen: lives, coins and gems, each a button that opens its store, the
// inbox (while logged in to Facebook, with a badge of what waits in it) and the settings button. Its labels follow
// the balances once a second; the scene slides it in and out.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SystemLabel.h"
#include "game/base/ScriptTarget.h"

class IEconomyHUD {
public:
    virtual void showBuyCoinsDialog() = 0;
    virtual void showBuyEnergyDialog() = 0;
    virtual void showBuyPearlsDialog() = 0;
    virtual void showInboxDialog() = 0;
    virtual void showSettingsDialog() = 0;

protected:
    ~IEconomyHUD() = default;
};

class EconomyHUD : public zen::Node, public IScriptTargetSource {
public:
    static constexpr float kHeightShare = 0.1f; // of the visible height
    static constexpr float kItemPadding = 1;
    static constexpr float kItemGapShare = 0.01f; // of the bar's width, between the items and at the edges
    static constexpr float kRefreshSeconds = 1;
    static constexpr float kSlideSeconds = 0.25f;
    static constexpr float kSlideEaseRate = 2;
    // Past this many coins the label is set smaller.
    static constexpr int kLargeCoinCount = 99999;

    static zen::Ref<EconomyHUD> create();
    EconomyHUD();

    void setDelegate(IEconomyHUD* delegate) { delegate_ = delegate; }
    // Slides to the top edge of the screen, or just above it.
    void show();
    void hide();
    // The labels from the balances (every second, and whenever the scene knows they changed).
    void updateDisplay(float dt);
    void economyUpdated(zen::RefCounted*) { updateDisplay(0); }

    std::string livesText() const;
    std::string coinsText() const;
    std::string gemsText() const;
    // The inbox badge's count ("" while it is hidden: nothing waits).
    std::string inboxBadgeText() const;
    bool showsInbox() const { return inboxShown_; }
    zen::MenuItem* getItem(const std::string& name) const;

    // "EconomyHUD/lives", "/coins", "/gems", "/inbox" (while shown), "/settings" while the bar is on screen.
    void appendScriptTargets(std::vector<ScriptTarget>& targets) const override;

private:
    struct Item {
        std::string name;
        zen::Ref<zen::MenuItem> item;
    };

    void layoutItems();
    zen::MenuItem* addItem(const std::string& name, zen::Ref<zen::MenuItem> item);
    void tapLives();
    // The inbox item joins the bar at login and leaves it at logout; its badge counts the rows waiting.
    void refreshInbox();

    IEconomyHUD* delegate_ = nullptr;
    zen::Ref<zen::Menu> menu_;
    std::vector<Item> items_;
    zen::Ref<zen::Node> lives_;
    zen::Ref<zen::Node> coins_;
    zen::Ref<zen::Node> gems_;
    zen::Ref<zen::MenuItem> inbox_;
    zen::Ref<zen::Sprite> inboxBadge_;
    zen::Ref<zen::SystemLabel> inboxBadgeLabel_;
    bool inboxShown_ = false;
};
