// The friends' score panel: the player and the Facebook friends ranked by their best score on the level, three
// rows to a page, swiped from page to page; while logged out, an invitation to connect instead. Only the page on
// screen and its neighbours are built (a swipe builds the next), so a level with thousands of friends lays out as
// fast as one with three. The scores come from the friends' score table (FriendScores), read as the panel lays
// a level out; the static functions below fill and read that table. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/BitmapLabel.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SystemLabel.h"
#include "game/base/ScriptTarget.h"
#include "game/base/SwipeGesture.h"
#include "game/base/SwipeGestureRecognizer.h"
#include "game/model/ScoreData.h"
#include "game/ui/HighScoresPanelEntry.h"
#include "game/ui/HighScoresPanelSection.h"
#include "game/ui/SectionIndicator.h"

class IHighScoresPanel {
public:
    virtual ~IHighScoresPanel() = default;
    virtual void tapFacebookLogin() = 0;
    // A row's send-a-life button: the friend to send to.
    virtual void showContactDialog(const std::string& userId) = 0;
};

class HighScoresPanel : public zen::Node {
public:
    static constexpr const char* kBackgroundFile = "panelDialogPromo.pvr.ccz";
    static constexpr const char* kInvitation =
        "Sync your progress and see\nhow your friends are doing!\nConnect to Facebook!";
    static constexpr float kPageWidthShare = 0.925f;
    static constexpr float kPageHeightShare = 0.6f;
    static constexpr float kPageSeconds = 0.3f;
    static constexpr float kPageEaseRate = 2;
    static constexpr int kPageMoveTag = 540001;

    static zen::Ref<HighScoresPanel> create();
    HighScoresPanel();

    void setDelegate(IHighScoresPanel* delegate) { delegate_ = delegate; }
    // Taps on the panel's buttons act only while this says so (the dialog that shows it takes taps).
    void setTapGuard(std::function<bool()> guard) { guard_ = std::move(guard); }
    void setPictureSource(HighScoresPanelEntry::PictureSource source) { pictures_ = std::move(source); }
    void setGiftSentCheck(HighScoresPanelEntry::GiftSentCheck check) { giftSent_ = std::move(check); }

    // Rebuilds for the level (or keeps the pages with -1) and shows what the login state calls for.
    void layoutPanel(bool loggedIn, int level);
    // False, changing nothing, when the level has no friends' scores.
    bool updateForLevel(int level);
    void facebookSessionStatusUpdated(const std::string& status);
    float getPanelHeight() const;
    void handleSwipe(const SwipeGesture& gesture);
    // A horizontal swipe recognizer over the panel, its area centred at this height of the screen.
    void addSwipeRecognizer(float screenY);
    // Where the swipe area starts on the screen, for a panel shown inside a dialog.
    void setSwipeAreaLeft(float screenX);
    void tapLogIn();
    void showContactDialog(const std::string& userId);

    // "send-<rank>" for every send button shown, and "facebookLogin" while logged out.
    void appendScriptTargets(const std::string& prefix, std::vector<ScriptTarget>& targets) const;

    int getPageIndex() const { return pageIndex_; }
    // One place per page; a page not built (too far from the one shown) is null.
    const std::vector<zen::Ref<HighScoresPanelSection>>& getPages() const { return pages_; }
    std::size_t builtPageCount() const;
    zen::MenuItem* getLoginButton() const { return login_.get(); }
    SectionIndicator* getIndicator() const { return indicator_.get(); }
    bool isMoving() const { return moving_; }

    // Merges parallel lists into the level's table: a known id keeps the better score, a new one is added.
    // Lists of unequal length (they come from the host) are read up to the shortest; a score text is read as a
    // count held to 0 and up.
    static void setData(std::vector<std::string> names, std::vector<std::string> scores, std::vector<std::string> ids,
                        int level);
    static void insertData(std::string name, std::string score, std::string id, int level);
    // The level's records in the order they joined; null when the level has no entry.
    static const std::vector<ScoreData>* scoresForLevel(int level);
    // The level's records as the panel ranks them: by score, highest first, then by name, then by id.
    static std::vector<ScoreData> rankedScoresForLevel(int level);
    // Forgets every record (tests start clean).
    static void clear();

private:
    bool acts() const { return !guard_ || guard_(); }
    void showPages(bool visible);
    // Builds the pages from `index` - 1 to `index` + 1 that are missing and lets go of the others.
    void keepPagesAround(int index);
    void buildPage(std::size_t p);
    static bool ranksBefore(const ScoreData& a, const ScoreData& b);
    // Indices into the level's table with the first `first` of them in rank order.
    static std::vector<std::uint32_t> rankedOrder(const std::vector<ScoreData>& records, std::size_t first);
    // Puts order[ranked, wanted) in rank order behind the ranked front; returns how many are ranked now.
    static std::size_t rankMore(std::vector<std::uint32_t>& order, std::size_t ranked, std::size_t wanted,
                                const std::vector<ScoreData>& records);

    IHighScoresPanel* delegate_ = nullptr;
    std::function<bool()> guard_;
    HighScoresPanelEntry::PictureSource pictures_;
    HighScoresPanelEntry::GiftSentCheck giftSent_;
    zen::Ref<zen::Sprite> background_;
    zen::Ref<zen::BitmapLabel> title_;
    zen::Ref<zen::SystemLabel> invitation_;
    zen::Ref<zen::Menu> menu_;
    zen::Ref<zen::MenuItemImage> login_;
    zen::Ref<SectionIndicator> indicator_;
    zen::Ref<SwipeGestureRecognizer> swipe_;
    std::vector<zen::Ref<HighScoresPanelSection>> pages_;
    // The ranking of the level shown, as indices into its table (which only ever grows until clear()).
    std::vector<std::uint32_t> order_;
    // How many of order_ are in rank order (the pages built so far and a little more).
    std::size_t rankedCount_ = 0;
    int level_ = -1;
    int pageIndex_ = 0;
    bool loggedIn_ = false;
    bool moving_ = false;
};
