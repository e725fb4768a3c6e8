// The panel's screen: its pages, their swipes and the login state.
#include <algorithm>

#include "engine/action/Actions.h"
#include "engine/base/JsonText.h"
#include "engine/scene/Director.h"
#include "game/social/FacebookSharingHelper.h"
#include "game/ui/DialogArt.h"
#include "game/ui/HighScoresPanel.h"

namespace {
constexpr float kTitleScale = 0.6f;
constexpr float kTitleDrop = 0.12f;       // of the panel's height, title centre below the top
constexpr float kPageCentre = -0.08f;     // of the panel's height, below the centre
constexpr float kInvitationSize = 0.05f;  // of the panel's width
constexpr float kInvitationLeft = -0.12f; // of the panel's width
constexpr float kInvitationRoom = 0.62f;  // of the panel's width
constexpr float kLoginX = 0.33f;          // of the panel's width
constexpr float kIndicatorY = -0.43f;     // of the panel's height
} // namespace

zen::Ref<HighScoresPanel> HighScoresPanel::create()
{
    return zen::makeRef<HighScoresPanel>();
}

HighScoresPanel::HighScoresPanel()
{
    background_ = DialogArt::fileSprite(kBackgroundFile);
    const zen::Size size = background_->getContentSize();
    setContentSize(size);
    addChild(background_);
    title_ = DialogArt::fontLabel("High Scores", DialogArt::kTealFont, kTitleScale);
    title_->setPosition(0, size.height / 2 - kTitleDrop * size.height);
    addChild(title_, 1);
    invitation_ = DialogArt::textLabel(kInvitation, kInvitationSize * size.width);
    DialogArt::fitWidth(*invitation_, kInvitationRoom * size.width);
    invitation_->setPosition(kInvitationLeft * size.width, kPageCentre * size.height);
    addChild(invitation_, 1);

    login_ = zen::MenuItemImage::create("buttonSquare_up.png", "buttonSquare_down.png");
    if (!login_) {
        login_ = zen::makeRef<zen::MenuItemImage>();
    }
    zen::Ref<zen::Sprite> facebook = DialogArt::frameSprite("iconFacebook.png");
    facebook->setPosition(login_->getContentSize().width / 2, login_->getContentSize().height / 2);
    login_->addChild(facebook, 1);
    login_->setPosition(kLoginX * size.width, kPageCentre * size.height);
    login_->setCallback([this](zen::MenuItem*) { tapLogIn(); });
    menu_ = zen::Menu::create({login_});
    menu_->setPosition(0, 0);
    addChild(menu_, 2);

    indicator_ = SectionIndicator::create();
    indicator_->setPosition(0, kIndicatorY * size.height);
    addChild(indicator_, 1);
    // Starts as logged out, with the invitation and no pages. It comes last because layoutPanel
    // uses the invitation, the login button and the indicator made above.
    layoutPanel(false, -1);
}

float HighScoresPanel::getPanelHeight() const
{
    return background_->getContentSize().height;
}

// The scores are checked before anything is touched, so on false the former level's pages, ranking
// and page index all stay in place.
bool HighScoresPanel::updateForLevel(int level)
{
    // A level whose list is empty has no scores either.
    const std::vector<ScoreData>* records = scoresForLevel(level);
    if (!records || records->empty()) {
        return false;
    }
    // The pages are children of the panel too, so clearing pages_ alone would leave the old ones
    // on screen.
    for (const auto& page : pages_) {
        if (page) {
            page->removeFromParent();
        }
    }
    pages_.clear();
    // With 0 wanted this is just the indices in table order; buildPage ranks as much as a page
    // needs.
    order_ = rankedOrder(*records, 0);
    rankedCount_ = 0;
    level_ = level;
    pageIndex_ = 0;
    // A page removed in mid-move may not get to the callback that clears this flag, and swipes
    // would then stay blocked.
    moving_ = false;

    const std::size_t perPage = HighScoresPanelSection::kRowsPerPage;
    // Rounded up, so that a part-filled last page counts: 7 records at three a page give (7 + 2) /
    // 3 = 3 pages.
    const std::size_t count = (order_.size() + perPage - 1) / perPage;
    indicator_->setSectionCount(static_cast<unsigned>(count));
    indicator_->setSelectedIndex(0);
    indicator_->setVisible(true);
    pages_.resize(count);
    keepPagesAround(0);
    return true;
}

void HighScoresPanel::buildPage(std::size_t p)
{
    const std::vector<ScoreData>* records = scoresForLevel(level_);
    if (!records) {
        return;
    }
    const zen::Size size = getContentSize();
    const zen::Size pageSize(kPageWidthShare * size.width, kPageHeightShare * size.height);
    // At least twice the ranked part is asked for each time: with three rows a page, building
    // pages 0, 1 and 2 in turn ranks 12, 24 and 48 records, or as many as there are.
    const std::size_t perPage = HighScoresPanelSection::kRowsPerPage;
    // Ranked a few pages ahead at a time, so a swipe rarely sorts.
    rankedCount_ = rankMore(order_, rankedCount_, std::max((p + 4) * perPage, 2 * rankedCount_), *records);
    zen::Ref<HighScoresPanelSection> page = HighScoresPanelSection::create(pageSize);
    page->setPosition(0, kPageCentre * size.height);
    // Neighbours are built ahead of need, so a page starts hidden; keepPagesAround, showPages or
    // handleSwipe shows it when its turn comes.
    page->setVisible(false);
    // Ends with the ranking, so the last page may hold fewer rows. Ranks count from 1 across
    // pages: place 3, the first on page 1, gets rank 4.
    for (std::size_t i = p * perPage; i < std::min(order_.size(), (p + 1) * perPage); ++i) {
        if (order_[i] >= records->size()) {
            continue; // the table was cleared meanwhile
        }
        HighScoresPanelEntry* entry = page->addEntry();
        entry->setPictureSource(pictures_);
        entry->setGiftSentCheck(giftSent_);
        entry->setSendAction([this](const std::string& id) { showContactDialog(id); });
        entry->setData(HighScoresPanelData((*records)[order_[i]]), static_cast<int>(i) + 1);
    }
    page->layout(FacebookSharingHelper::currentUserId());
    addChild(page, 1);
    pages_[p] = page;
}

// At index 4, pages 3, 4 and 5 are kept or built and the others dropped; at 0 only pages 0 and 1
// remain. A page already there is left as it is, with its position and running actions.
void HighScoresPanel::keepPagesAround(int index)
{
    for (std::size_t p = 0; p < pages_.size(); ++p) {
        const bool near = static_cast<int>(p) >= index - 1 && static_cast<int>(p) <= index + 1;
        if (near && !pages_[p]) {
            buildPage(p);
        } else if (!near && pages_[p]) {
            pages_[p]->removeFromParent();
            pages_[p] = nullptr;
        }
    }
    if (index >= 0 && static_cast<std::size_t>(index) < pages_.size() && pages_[index]) {
        pages_[index]->setVisible(true);
    }
}

std::size_t HighScoresPanel::builtPageCount() const
{
    return static_cast<std::size_t>(
        std::count_if(pages_.begin(), pages_.end(), [](const auto& page) { return page != nullptr; }));
}

// A level with scores shows the panel in either login state. A level without them shows it only
// while logged out, for the invitation; the former pages then stay hidden. With -1 no level is
// looked up, and the panel shows only while logged out.
void HighScoresPanel::layoutPanel(bool loggedIn, int level)
{
    loggedIn_ = loggedIn;
    if (level != -1) {
        const bool hasScores = updateForLevel(level);
        setVisible(!(loggedIn && !hasScores));
    } else {
        setVisible(!loggedIn);
    }
    invitation_->setVisible(!loggedIn);
    login_->setVisible(!loggedIn);
    indicator_->setVisible(loggedIn);
    // The current user may have changed since these pages were built, and with it which row is the
    // player's own and has no send button.
    if (loggedIn) {
        for (const auto& page : pages_) {
            if (page) {
                page->layout(FacebookSharingHelper::currentUserId());
            }
        }
    }
    // Has to follow updateForLevel, which leaves the first page visible whatever the login state;
    // while logged out this hides it again.
    showPages(loggedIn);
}

void HighScoresPanel::showPages(bool visible)
{
    for (std::size_t p = 0; p < pages_.size(); ++p) {
        if (pages_[p]) {
            pages_[p]->setVisible(visible && static_cast<int>(p) == pageIndex_);
        }
    }
}

void HighScoresPanel::facebookSessionStatusUpdated(const std::string& status)
{
    // Any status other than "OPENED" counts as logged out.
    layoutPanel(status == "OPENED", -1);
}

void HighScoresPanel::handleSwipe(const SwipeGesture& gesture)
{
    // A swipe that comes while pages are still moving is dropped, not queued.
    if (!loggedIn_ || pages_.size() < 2 || moving_) {
        return;
    }
    int next = pageIndex_;
    if (gesture.direction == SwipeGestureRecognizer::Right && pageIndex_ > 0) {
        next = pageIndex_ - 1;
    } else if (gesture.direction == SwipeGestureRecognizer::Left && pageIndex_ + 1 < static_cast<int>(pages_.size())) {
        next = pageIndex_ + 1;
    }
    if (next == pageIndex_) {
        return;
    }
    // The new page and the one after it come into being; the one that leaves stays until the next swipe.
    keepPagesAround(next);
    // The old page leaves the way the finger went and the new one comes in from the other side.
    const float away = (next > pageIndex_ ? -1.0f : 1.0f) * getContentSize().width;
    // On a panel 400 wide, going to the next page moves the old one from 0 to -400 and the new one
    // from 400 to 0; going back mirrors this.
    const float y = pages_[pageIndex_]->getPositionY();
    // The page being left is a neighbour of the new one, so keepPagesAround(next) has not dropped
    // it.
    HighScoresPanelSection* leaving = pages_[pageIndex_].get();
    HighScoresPanelSection* coming = pages_[next].get();
    // Ends any earlier move of either page, so that a Hide still pending from it cannot hide a
    // page that is coming back.
    leaving->stopActionByTag(kPageMoveTag);
    coming->stopActionByTag(kPageMoveTag);
    zen::Ref<zen::Action> out = zen::Sequence::create({
        zen::EaseOut::create(zen::MoveTo::create(kPageSeconds, zen::Vec2(away, y)), kPageEaseRate),
        zen::Hide::create(),
    });
    out->setTag(kPageMoveTag);
    leaving->runAction(out);
    coming->setPosition(-away, y);
    coming->setVisible(true);
    // The end of the new page's move is what lets swipes in again.
    zen::Ref<zen::Action> in = zen::Sequence::create({
        zen::EaseOut::create(zen::MoveTo::create(kPageSeconds, zen::Vec2(0, y)), kPageEaseRate),
        zen::CallFunc::create([this] { moving_ = false; }),
    });
    in->setTag(kPageMoveTag);
    coming->runAction(in);
    moving_ = true;
    pageIndex_ = next;
    indicator_->setSelectedIndex(next);
}

// The recognizer is made once; later calls only move its area, so a swipe is not handled twice.
void HighScoresPanel::addSwipeRecognizer(float screenY)
{
    if (swipe_) {
        swipe_->setFrameYOrigin(screenY);
        return;
    }
    swipe_ = SwipeGestureRecognizer::create();
    swipe_->setDirection(SwipeGestureRecognizer::Right | SwipeGestureRecognizer::Left);
    swipe_->setTarget(this, &HighScoresPanel::handleSwipe);
    addChild(swipe_);
    swipe_->setFrameYOrigin(screenY);
}

// Does nothing before addSwipeRecognizer has made the recognizer, so that call has to come first.
void HighScoresPanel::setSwipeAreaLeft(float screenX)
{
    if (swipe_) {
        swipe_->setFrameXOrigin(screenX);
    }
}

void HighScoresPanel::tapLogIn()
{
    if (acts() && delegate_) {
        delegate_->tapFacebookLogin();
    }
}

// The send action that buildPage gives each row leads here, so the tap guard covers the rows as
// well as the login button.
void HighScoresPanel::showContactDialog(const std::string& userId)
{
    if (acts() && delegate_) {
        delegate_->showContactDialog(userId);
    }
}

void HighScoresPanel::appendScriptTargets(const std::string& prefix, std::vector<ScriptTarget>& targets) const
{
    if (!isVisibleWithAncestors()) {
        return;
    }
    // The button's position is relative to its menu, so the menu converts it to world space.
    if (login_->isVisibleWithAncestors()) {
        targets.push_back({prefix + "facebookLogin", menu_->convertToWorldSpace(login_->getPosition()), {}});
    }
    for (const auto& page : pages_) {
        if (!page) {
            continue;
        }
        for (const auto& entry : page->getEntries()) {
            zen::MenuItem* send = entry->getSendButton();
            // The visibility test goes up through the page, so rows on hidden neighbour pages give
            // no target. Names use the rank within the level: with three rows a page, the second
            // page offers at most "send-4" to "send-6".
            if (send->isVisibleWithAncestors() && send->getParent()) {
                targets.push_back({prefix + "send-" + std::to_string(entry->getRank()),
                                   send->getParent()->convertToWorldSpace(send->getPosition()),
                                   {{"userId", zen::json::quoted(entry->getUserId())}}});
            }
        }
    }
}
