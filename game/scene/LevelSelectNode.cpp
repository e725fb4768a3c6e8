/*
 * Stacks the map's bands into one tall column and scrolls it by its own y, which is 0 at the
 * bottom of the map and negative further up. Each scroll goes through nodeScrolled(), which loads,
 * unloads and hides bands by their distance from the screen. levelSelected() puts a tap through a
 * chain of checks; if they pass, hide() fades the map out and hideLayer() hands the level to the
 * delegate, and show() brings the map back. Changes in friends' progress only set the static
 * needsUpdate flag, which a timer turns into a band by band refresh.
 */
#include "game/scene/LevelSelectNode.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "game/base/Helpers.h"
#include "game/base/TextureHelper.h"
#include "game/meta/Economy.h"
#include "game/meta/PersistHelper.h"
#include "game/meta/PersistKeys.h"
#include "game/model/Level.h"
#include "game/scene/LevelMapLayout.h"
#include "game/social/FriendsMapProgress.h"

namespace {

constexpr const char* kRefreshKey = "LevelSelectNode.refresh";
constexpr int kOverlayZ = 10;
// A touch that stops the map moving faster than its slowest fling only stops it: that is not a tap.
constexpr float kTapStopsFlingSpeed = ScrollingNode::kFlingFloor * ScrollingNode::kBaseSpeed; // of H per frame

zen::Size visibleSize()
{
    return zen::Director::shared().getVisibleSize();
}

int frontierLevel()
{
    return std::min(Level::highestUnlockedLevel(), Level::kLastLevel);
}

// A band that starts at level 16 and has 15 buttons ends at 30.
int lastLevelOfSection(int firstLevel)
{
    return firstLevel + LevelMapLayout::buttonCountOfBand(LevelMapLayout::bandOfLevel(firstLevel)) - 1;
}

bool musicIsOn()
{
    const std::string stored = PersistHelper::getData(PersistKeys::kMusicOn);
    // With nothing stored yet the music counts as on.
    return stored.empty() || stored == PersistKeys::kSwitchOn;
}

} // namespace

bool LevelSelectNode::needsUpdate = false;

zen::Ref<LevelSelectNode> LevelSelectNode::create(ILevelSelectNode* delegate)
{
    return zen::makeRef<LevelSelectNode>(delegate);
}

LevelSelectNode::LevelSelectNode(ILevelSelectNode* delegate) :
    delegate_(delegate), sectionSize_(LevelMapSection::sectionSize())
{
    const std::vector<std::string> pictures = TextureHelper::mapBackgroundFilenames();
    for (int band = 1; band <= LevelMapLayout::kBandCount; ++band) {
        const int first = LevelMapLayout::firstLevelOfBand(band);
        // The list is indexed by the band number, which starts at 1, so entry 0 is not used here.
        // A band past its end gets an empty name.
        const std::string picture = static_cast<std::size_t>(band) < pictures.size() ? pictures[band] : "";
        zen::Ref<LevelMapSection> section = LevelMapSection::create(this, picture, first, band == 1);
        // Bands are placed by their centres: at a height of 1000 the first is at 500 and the
        // second at 1500.
        section->setPosition(sectionSize_.width / 2, (band - 1) * sectionSize_.height + sectionSize_.height / 2);
        section->layoutSection();
        addChild(section);
        sections_[first] = section;
    }
    setContentSize({sectionSize_.width, LevelMapLayout::kBandCount * sectionSize_.height});
    // As a child of the map the overlay scrolls with it, so it has to cover the whole map and not
    // just one screen.
    overlay_ = zen::ColorLayer::create({0, 0, 0, 0}, getContentSize());
    addChild(overlay_, kOverlayZ);
    schedule([this](float dt) { autoUpdateMap(dt); }, kRefreshKey, kRefreshSeconds);
    // The callback only raises the flag, so several changes in a row end in one refresh at the
    // next timer check.
    zen::NotificationCenter::shared().addObserver(this, FriendsMapProgress::kChangedNotification,
                                                  [](zen::RefCounted*) { setNeedsUpdate(); });
    start();
}

LevelSelectNode::~LevelSelectNode()
{
    zen::NotificationCenter::shared().removeObserver(this, FriendsMapProgress::kChangedNotification);
}

void LevelSelectNode::reset()
{
    FriendsMapProgress::clear();
    needsUpdate = false;
    LevelMapSection::forgetSectionSize();
}

// The data is replaced at once, but the bands show it only after autoUpdateMap() has seen the
// flag.
void LevelSelectNode::updateFriendsMapProgress(const std::vector<std::string>& levels,
                                               const std::vector<std::string>& userIds)
{
    FriendsMapProgress::setData(levels, userIds);
    needsUpdate = true;
}

void LevelSelectNode::clearFriendsMapProgress()
{
    FriendsMapProgress::clear();
    needsUpdate = true;
}

LevelMapSection::FriendLevels LevelSelectNode::friendsOfSection(int firstLevel)
{
    return FriendsMapProgress::friendsBetween(firstLevel, lastLevelOfSection(firstLevel));
}

void LevelSelectNode::startMapMusic()
{
    if (musicIsOn()) {
        zen::AudioEngine::shared().playBackgroundMusic(kMapMusic, true);
    }
}

void LevelSelectNode::show()
{
    // The map is already in use, so there is no fade, jump or restart of the music.
    if (takesTaps()) {
        refreshSectionsOnScreen();
        return;
    }
    // A fade out still under way would end in hideLayer() and start a level, so it is stopped
    // first.
    overlay_->stopActionByTag(kFadeTag);
    startMapMusic();
    start();
    // Undoes the sideways shift made by hideLayer().
    setPositionX(0);
    if (!isLevelInView(frontierLevel())) {
        scrollToLevel(frontierLevel());
        PersistHelper::persistData(PersistKeys::kLevelMapPosition, Helpers::ftos(getPositionY()));
    }
    // The stars just won and the new next level show at once, not at the next periodic refresh.
    refreshSectionsOnScreen();
    // Needed even when nothing was scrolled above, since the pictures and visibility of the bands
    // are settled only here.
    nodeScrolled();
    overlay_->setOpacity(255);
    zen::Ref<zen::Action> fade = zen::Sequence::create({
        zen::FadeTo::create(kFadeSeconds, 0),
        zen::CallFunc::create([this] { showLayer(); }),
    });
    fade->setTag(kFadeTag);
    overlay_->runAction(fade);
}

void LevelSelectNode::showLayer()
{
    hidden_ = false;
    leaving_ = false;
    pressedLevel_ = 0;
    delegate_->showEconomyHUD();
    delegate_->showGardenHUD();
    delegate_->showFacebookPrompt();
    delegate_->showLoginStatusButton();
}

void LevelSelectNode::hide()
{
    if (hidden_) {
        return;
    }
    leaving_ = true;
    zen::AudioEngine::shared().stopBackgroundMusic();
    // A fade in still under way would end in showLayer() and clear leaving_ in the middle of the
    // fade out.
    overlay_->stopActionByTag(kFadeTag);
    zen::Ref<zen::Action> fade = zen::Sequence::create({
        zen::FadeTo::create(kFadeSeconds, 255),
        zen::CallFunc::create([this] { hideLayer(); }),
    });
    fade->setTag(kFadeTag);
    overlay_->runAction(fade);
}

void LevelSelectNode::hideLayer()
{
    delegate_->hideLoginStatusButton();
    setPositionX(-getContentSize().width);
    // Set before the delegate is called, so that code run from playLevel() already finds the map
    // hidden.
    hidden_ = true;
    delegate_->playLevel(chosenLevel_);
}

// Skips the fade. If the map is hidden already, the level goes straight to the delegate and the
// map's state stays untouched.
void LevelSelectNode::playLevelAtOnce(int level)
{
    if (hidden_) {
        delegate_->playLevel(level);
        return;
    }
    chosenLevel_ = level;
    leaving_ = true;
    stop();
    hideLayer();
}

void LevelSelectNode::levelChosen(int level)
{
    if (takesTaps()) {
        pressedLevel_ = level;
    }
}

void LevelSelectNode::levelSelected(int level)
{
    // When level 5 and then level 7 are pressed before the first tap arrives, the tap of 5 is
    // dropped and that of 7 counts. Zero lets any level through, because a locked button taps
    // without a press before it.
    if (pressedLevel_ != 0 && pressedLevel_ != level) {
        return;
    }
    // Cleared before the checks, so a refused tap does not block the next one on another level.
    pressedLevel_ = 0;
    if (!takesTaps()) {
        return;
    }
    if (std::fabs(getVelocityAtTouch()) >= kTapStopsFlingSpeed * visibleSize().height) {
        return;
    }
    // Stored ahead of the checks, so the place on the map is kept even when a dialog answers the
    // tap.
    PersistHelper::persistData(PersistKeys::kLevelMapPosition, Helpers::ftos(getPositionY()));
    // The highest unlocked level may come from a coupon or the cloud; it never opens what is not a level.
    if (level > Level::kLastLevel || !Level::levelIsUnlocked(level)) {
        // The argument tells a level past the end of the game from one that is merely still
        // locked.
        delegate_->showLevelLockedDialog(level > Level::kLastLevel);
        return;
    }
    if (!delegate_->levelCanBeLoaded(level)) {
        delegate_->showLevelNotLoadedDialog();
        return;
    }
    if (Economy::getEnergyCount() <= 0) {
        delegate_->tryToPlayLevelWithZeroEnergyFromLevelSelect();
        return;
    }
    // hideLayer() reads this when the fade is over, so it must be set before hide().
    chosenLevel_ = level;
    stop();
    hide();
}

bool LevelSelectNode::claimsTouch(const zen::Touch&) const
{
    return takesTaps();
}

void LevelSelectNode::autoUpdateMap(float)
{
    // While the map is not up the flag stays raised, and the refresh is made up for later.
    if (needsUpdate && isUp()) {
        // Lowered before the refresh starts: a change that arrives while the bands are being
        // worked through raises it again and brings another round.
        needsUpdate = false;
        updateMap();
    }
}

// Spreads the work over time with a short delay before each band, so that not all the bands are
// rebuilt in one frame.
void LevelSelectNode::updateMap()
{
    // An unfinished refresh is dropped and the new one starts again from the lowest band.
    stopActionByTag(kRefreshTag);
    const int reach = frontierLevel() + kRefreshReach;
    std::vector<zen::Ref<zen::FiniteTimeAction>> steps;
    for (const auto& [first, section] : sections_) {
        // A band far past the next level is left out only if it has no friends in the data and
        // none on show. Without the last test, friends who are gone from the data would stay on
        // it.
        if (first > reach && !FriendsMapProgress::anyBetween(first, lastLevelOfSection(first)) &&
            !section->hasFriends()) {
            continue;
        }
        steps.push_back(zen::DelayTime::create(kBandRefreshSeconds));
        // The step keeps the band's first level by value, since the loop variable is gone by the
        // time it runs.
        steps.push_back(zen::CallFunc::create([this, first = first] { updateSection(first); }));
    }
    zen::Ref<zen::Action> refresh = zen::Sequence::create(std::move(steps));
    refresh->setTag(kRefreshTag);
    runAction(refresh);
}

void LevelSelectNode::updateSection(int startLevel)
{
    if (const auto found = sections_.find(startLevel); found != sections_.end()) {
        found->second->updateSection(friendsOfSection(startLevel));
    }
}

void LevelSelectNode::refreshSectionsOnScreen()
{
    for (const auto& [first, section] : sections_) {
        if (isOnScreen(*section)) {
            section->updateSection(friendsOfSection(first));
        }
    }
}

bool LevelSelectNode::isOnScreen(const LevelMapSection& section) const
{
    // At y = -1000 an 800 high screen shows the map from 1000 to 1800. A band from 1000 to 2000 is
    // on it; one from 0 to 1000 only touches the edge and is not.
    const float bottom = -getPositionY();
    const float centre = section.getPositionY();
    const float half = sectionSize_.height / 2;
    return centre + half > bottom && centre - half < bottom + visibleSize().height;
}

void LevelSelectNode::nodeScrolled()
{
    const float bottom = -getPositionY();
    const float top = bottom + visibleSize().height;
    const float reach = kPictureReach * sectionSize_.height;
    for (const auto& [first, section] : sections_) {
        const float centre = section->getPositionY();
        // Pictures go by the distance of the band's centre from the screen, while visibility below
        // goes by the band's edges.
        if (bottom <= centre + reach && centre - reach <= top) {
            section->loadBackground();
        } else {
            section->unloadBackground();
        }
        section->setVisible(isOnScreen(*section));
    }
}

void LevelSelectNode::scrollTo(float y)
{
    // A map 13000 high on an 800 high screen may move between -12200 and 0. For a map lower than
    // the screen the limit would be positive, so it is held to 0 to keep the bounds of clamp() in
    // order.
    const float lowest = visibleSize().height - getContentSize().height;
    setPositionY(std::clamp(y, std::min(lowest, 0.0f), 0.0f));
    nodeScrolled();
}

float LevelSelectNode::levelY(int level) const
{
    const int band = LevelMapLayout::bandOfLevel(std::clamp(level, 1, LevelMapLayout::kLastMapLevel));
    // Counts from 0 within the band. A button 300 up in the second band of height 1000 gives y =
    // 1300, measured from the bottom of the map.
    const int index = std::clamp(level, 1, LevelMapLayout::kLastMapLevel) - LevelMapLayout::firstLevelOfBand(band);
    return (band - 1) * sectionSize_.height + LevelMapLayout::buttonPosition(band == 1, index, sectionSize_).y;
}

void LevelSelectNode::scrollToLevel(int level)
{
    // Aims for the middle of the screen: a level at 1300 on an 800 high screen gives y = -900.
    // scrollTo() limits this, so levels near either end of the map sit off centre.
    scrollTo(visibleSize().height / 2 - levelY(level));
}

bool LevelSelectNode::isLevelInView(int level) const
{
    const float y = levelY(level) + getPositionY();
    const float height = visibleSize().height;
    return y >= kInViewBottom * height && y <= kInViewTop * height;
}

void LevelSelectNode::restoreScrollPosition()
{
    const std::string stored = PersistHelper::getData(PersistKeys::kLevelMapPosition);
    if (!stored.empty()) {
        char* end = nullptr;
        const float y = std::strtof(stored.c_str(), &end);
        // Text that does not start with a number leaves end at the start. Infinity and NaN do
        // parse, and a NaN would pass through clamp() into the position. A finite value out of
        // range is simply limited by scrollTo().
        if (end != stored.c_str() && std::isfinite(y)) {
            scrollTo(y);
            return;
        }
        zen::log::warning("map: stored position \"%s\" is not a number; showing the next level", stored.c_str());
    }
    scrollToLevel(frontierLevel());
}

LevelMapSection* LevelSelectNode::sectionForLevel(int level) const
{
    const int band = LevelMapLayout::bandOfLevel(level);
    // Band 0 stands for a level that is on no band.
    if (band == 0) {
        return nullptr;
    }
    const auto found = sections_.find(LevelMapLayout::firstLevelOfBand(band));
    return found == sections_.end() ? nullptr : found->second.get();
}

LevelSelectButton* LevelSelectNode::buttonForLevel(int level) const
{
    const LevelMapSection* section = sectionForLevel(level);
    return section ? section->buttonForLevel(level) : nullptr;
}

void LevelSelectNode::appendScriptTargets(std::vector<ScriptTarget>& targets) const
{
    if (!takesTaps()) {
        return;
    }
    const zen::Rect screen(zen::Director::shared().getVisibleOrigin(), visibleSize());
    for (const auto& [first, section] : sections_) {
        if (!isOnScreen(*section)) {
            continue;
        }
        for (const auto& [index, button] : section->getButtons()) {
            // The button is anchored in its middle, so its anchor in world space is the centre to
            // tap.
            const zen::Vec2 centre = button->convertToWorldSpaceAR({});
            // A band that is partly on the screen also has buttons beyond its edge, which are left
            // out.
            if (!screen.containsPoint(centre)) {
                continue;
            }
            targets.push_back({"level-" + Helpers::itos(button->getLevelNumber()),
                               centre,
                               {{"locked", button->isLocked() ? "true" : "false"},
                                {"stars", Helpers::itos(button->getStarCount())}}});
        }
    }
}
