/*
 * Builds the panel on which a player picks boosts, and keeps its toggles in step with the
 * inventory and the level. Each boost has a toggle and a locked face on the same spot, with a name
 * below; refreshDisplay() decides which of them show. A toggle carries its boost type as its tag,
 * and the tap and badge code reads the type back from there. Taps are put to the delegate, which
 * may refuse them, while a purchase notification switches the bought boost on directly.
 * getSelectedBoosts() then reports what is switched on.
 */
#include "game/ui/BoostSection.h"

#include <algorithm>

#include "engine/base/BoxedValue.h"
#include "engine/base/NotificationCenter.h"
#include "engine/scene/MenuItemSprite.h"
#include "game/meta/BoostInventory.h"
#include "game/meta/Economy.h"
#include "game/play/AnimationHelper.h"
#include "game/ui/DialogArt.h"

namespace {
// Measured from the panel's centre; the negative value puts a single row slightly below it.
constexpr float kOneRowY = -0.06f;   // of the panel's height
constexpr float kColumnShare = 0.3f; // of the panel's width at least between two columns
constexpr float kRowShare = 0.42f;   // of the panel's height at least between two rows
constexpr float kNameRoom = 0.95f;   // of the column spacing, the widest a name may be
// Also measured from the centre. On a panel 400 high the first row is 68 above it, and with the
// least row step of 168 the second is 100 below it.
constexpr float kFirstRowY = 0.17f;  // of the panel's height, with two rows
constexpr float kRowStep = 1.3f;     // toggle heights between two rows
constexpr float kInfoInset = 0.45f;  // of the info button's size
constexpr float kBadgeScale = 0.45f;
// A share of the face's width and height from its lower left corner: on a face of 200 by 100 the
// badge sits at (15, 82.5), near the upper left.
constexpr zen::Vec2 kBadgeAt{0.075f, 0.825f}; // of the face's size
constexpr zen::Vec2 kCheckAt{0.925f, 0.225f}; // of the toggle's size
constexpr float kBadgeTextX = 0.45f;          // of the badge's width
constexpr float kHalfPicture = 0.5f;
constexpr float kKarlBoomLockedX = 0.55f; // of the locked face's width
// Marks the breathing action so that showState() can stop just that one and leave other actions on
// the face running.
constexpr int kBreathTag = 520201;

// All types except these three are flipped, so a newly added boost is flipped unless it is listed
// here.
bool mirrored(BubbleGrid::BubbleType type)
{
    return type != BubbleGrid::AimLine && type != BubbleGrid::UndoLastMove && type != BubbleGrid::ExtraAmmo;
}

zen::Ref<zen::Sprite> pictureFor(BubbleGrid::BubbleType type)
{
    zen::Ref<zen::Sprite> picture = DialogArt::frameSprite(AnimationHelper::frameNameForBubbleType(type));
    picture->setFlippedX(mirrored(type));
    // This list differs from the one in mirrored(): the triple swap is both flipped and halved,
    // while the undo is neither.
    if (type == BubbleGrid::AimLine || type == BubbleGrid::TripleSwap || type == BubbleGrid::ExtraAmmo) {
        picture->setScale(kHalfPicture);
    }
    return picture;
}

zen::Ref<zen::MenuItem> faceFor(BubbleGrid::BubbleType type, const char* frame)
{
    // The same frame is passed twice, as two separate sprites, so the face has the same background
    // in both of the item's images.
    zen::Ref<zen::MenuItemSprite> face =
        zen::MenuItemSprite::create(DialogArt::frameSprite(frame), DialogArt::frameSprite(frame));
    const zen::Size size = face->getContentSize();
    zen::Ref<zen::Sprite> picture = pictureFor(type);
    picture->setPosition(size.width / 2, size.height / 2);
    face->addChild(picture, 1);
    return face;
}
} // namespace

zen::Ref<BoostSection> BoostSection::create()
{
    return zen::makeRef<BoostSection>();
}

zen::Ref<TwoLineBoostSection> TwoLineBoostSection::create()
{
    return zen::makeRef<TwoLineBoostSection>();
}

// Lays everything out once from the panel's size; later calls change only visibility, selection
// and badges. Until refreshDisplay() runs, the locked faces and the names stay hidden.
BoostSection::BoostSection(Rows rows)
{
    panel_ = DialogArt::fileSprite(kPanelFile);
    const zen::Size size = panel_->getContentSize();
    setContentSize(size);
    const zen::Vec2 centre(size.width / 2, size.height / 2);
    panel_->setPosition(centre);
    addChild(panel_);

    title_ = DialogArt::textLabel(kTitle, kTitleSizePerWidth * size.width);
    addChild(title_, 1);

    menu_ = zen::Menu::create();
    menu_->setPosition(0, 0);
    addChild(menu_, 2, kMenuTag);
    info_ = zen::MenuItemImage::create(kInfoFrame, kInfoFrame);
    // If the image item could not be made, an empty one takes its place, so the code below can use
    // info_ without checking for null.
    if (!info_) {
        info_ = zen::makeRef<zen::MenuItemImage>();
    }
    const zen::Size infoSize = info_->getContentSize();
    // On a button 100 wide the position is 45 in from the panel's right edge; the same share of
    // its height applies from the top.
    info_->setPosition(size.width - kInfoInset * infoSize.width, size.height - kInfoInset * infoSize.height);
    info_->setCallback([this](zen::MenuItem*) { tapInfoButton(); });
    menu_->addItem(info_);

    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (std::size_t column = 0; column < rows[row].size(); ++column) {
            const BubbleGrid::BubbleType type = rows[row][column];
            // The name stays null here and is filled in below, once the column spacing that limits
            // its width is known.
            Boost boost{type, makeToggle(type), DialogArt::frameSprite(kLockedFrame), nullptr};
            // The scale must be set before the bounding box is read, because the spacing below is
            // worked out from the toggle's scaled size.
            boost.toggle->setScale(kToggleScale);
            boost.toggle->setCallback(
                [this](zen::MenuItem* item) { tapBoost(static_cast<zen::MenuItemToggle*>(item)); });
            const zen::Size toggle = boost.toggle->getBoundingBox().size;
            // Spread over the panel's width and height when the panel is roomier than the toggles.
            const float spacing = std::max(kToggleSpacing * toggle.width, kColumnShare * size.width);
            // The larger of the two distances wins. On a panel 400 high, rows are at least 168
            // apart, and further if 1.3 toggle heights come to more.
            const float rowStep = std::max(kRowStep * toggle.height, kRowShare * size.height);
            const float y = rows.size() == 1 ? kOneRowY * size.height
                                             : kFirstRowY * size.height - rowStep * static_cast<float>(row);
            // Column 1 lies on the centre line, with columns 0 and 2 one spacing to either side.
            // The layout thus suits rows of three; a row of two would lean to the left.
            const zen::Vec2 at = centre + zen::Vec2(spacing * (static_cast<float>(column) - 1), y);
            boost.toggle->setPosition(at);
            menu_->addItem(boost.toggle);

            const zen::Size lockedSize = boost.locked->getContentSize();
            zen::Ref<zen::Sprite> lockedPicture = DialogArt::frameSprite(DialogArt::lockedBoostFrame(type));
            // A range test, so it depends on the order of the enum values from Rainbow to
            // KarlBoom, unlike mirrored(), which names its types one by one.
            lockedPicture->setFlippedX(type >= BubbleGrid::Rainbow && type <= BubbleGrid::KarlBoom);
            lockedPicture->setPosition((type == BubbleGrid::KarlBoom ? kKarlBoomLockedX : 0.5f) * lockedSize.width,
                                       lockedSize.height / 2);
            boost.locked->addChild(lockedPicture);
            boost.locked->setScale(kToggleScale);
            boost.locked->setPosition(at);
            boost.locked->setVisible(false);
            addChild(boost.locked, 1);

            boost.name = DialogArt::textLabel(nameOf(type), kNameSizePerWidth * size.width);
            boost.name->setPosition(at - zen::Vec2(0, kNameDrop * toggle.height));
            const float nameWidth = boost.name->getContentSize().width;
            // Only names that are too wide shrink. With a spacing of 200 the room is 190, so a
            // name 250 wide is scaled to 0.76.
            if (nameWidth > kNameRoom * spacing) {
                boost.name->setScale(kNameRoom * spacing / nameWidth);
            }
            boost.name->setVisible(false);
            addChild(boost.name, 1);

            // Both lists grow together and keep the same order. The boost is moved last because
            // the lines above still use it.
            offered_.push_back(type);
            boosts_.push_back(std::move(boost));
        }
    }
    // The title sits between the panel's top and the first row.
    const float firstRowTop = boosts_.empty() ? centre.y : boosts_.front().toggle->getBoundingBox().maxY();
    // Halfway between the two edges: with a panel 400 high and a first row ending at 320, the
    // title sits at 360. Without any boosts the panel's centre stands in for the row's top.
    title_->setPosition(size.width / 2, (size.height + firstRowTop) / 2);

    // The callback holds a plain pointer to this section, so the destructor has to remove the
    // observer before the object is gone.
    zen::NotificationCenter::shared().addObserver(this, kBoughtNotification,
                                                  [this](zen::RefCounted* object) { boostInventoryAdded(object); });
}

BoostSection::~BoostSection()
{
    zen::NotificationCenter::shared().removeAllObservers(this);
}

zen::Ref<zen::MenuItemToggle> BoostSection::makeToggle(BubbleGrid::BubbleType type)
{
    // Face 0 is off and face 1 is on, and the indexes set elsewhere rely on this order. The
    // callback is left empty for the constructor to fill.
    zen::Ref<zen::MenuItemToggle> toggle =
        zen::MenuItemToggle::create({}, {faceFor(type, kOffFrame), faceFor(type, kOnFrame)});
    // The tag has to be set before refreshBadges(), which reads the boost type from it, and the
    // check mark has to be added before showState(), which looks it up.
    toggle->setTag(type);
    zen::Ref<zen::Sprite> check = DialogArt::frameSprite(kCheckFrame);
    const zen::Size size = toggle->getContentSize();
    check->setPosition(kCheckAt.x * size.width, kCheckAt.y * size.height);
    toggle->addChild(check, 2, kCheckTag);
    refreshBadges(toggle.get());
    showState(toggle.get());
    return toggle;
}

void BoostSection::refreshBadges(zen::MenuItemToggle* toggle)
{
    const auto type = static_cast<BubbleGrid::BubbleType>(toggle->getTag());
    const int owned = BoostInventory::getCount(type);
    for (const zen::Ref<zen::MenuItem>& face : toggle->getSubItems()) {
        // The old badge is removed first, so repeated refreshes do not pile up. Both faces get a
        // badge, so the count is still there when the toggle switches.
        face->removeChildByTag(kBadgeTag);
        zen::Ref<zen::Sprite> badge = DialogArt::frameSprite(owned > 0 ? kOwnedBadgeFrame : kBuyBadgeFrame);
        // Owning 3 shows the owned badge with "3" on it; at 0 the buy badge appears without a
        // number.
        if (owned > 0) {
            zen::Ref<zen::BitmapLabel> count = DialogArt::fontLabel(std::to_string(owned), DialogArt::kTealFont);
            const zen::Size badgeSize = badge->getContentSize();
            count->setPosition(kBadgeTextX * badgeSize.width, badgeSize.height / 2);
            badge->addChild(count);
        }
        badge->setScale(kBadgeScale);
        const zen::Size faceSize = face->getContentSize();
        badge->setPosition(kBadgeAt.x * faceSize.width, kBadgeAt.y * faceSize.height);
        face->addChild(badge, 2, kBadgeTag);
    }
}

void BoostSection::showState(zen::MenuItemToggle* toggle)
{
    if (zen::Node* check = toggle->getChildByTag(kCheckTag)) {
        check->setVisible(isOn(toggle));
    }
    zen::MenuItem* off = toggle->getSubItems().front().get();
    // Stopping the action can leave the face at some size in the middle of a breath, so the scale
    // goes back to 1. Without the stop, each call on an unselected toggle would start another
    // breath on top of the last.
    off->stopActionByTag(kBreathTag);
    off->setScale(1);
    if (!isOn(toggle)) {
        zen::Ref<zen::Action> breath = AnimationHelper::animation(AnimationHelper::Breathe, BubbleGrid::AnyOccupied);
        breath->setTag(kBreathTag);
        off->runAction(breath);
    }
}

void BoostSection::refreshDisplay(int level, bool showNames)
{
    for (Boost& boost : boosts_) {
        const bool available = Economy::boostAvailableAtLevel(boost.type, level);
        // Every refresh clears the player's choice. This comes before showState(), which draws the
        // check mark and the breathing from the selected index.
        boost.toggle->setSelectedIndex(0);
        refreshBadges(boost.toggle.get());
        showState(boost.toggle.get());
        boost.toggle->setVisible(available);
        boost.locked->setVisible(!available);
        boost.name->setVisible(showNames && available);
    }
}

std::vector<BubbleGrid::BubbleType> BoostSection::getSelectedBoosts() const
{
    std::vector<BubbleGrid::BubbleType> selected;
    for (const Boost& boost : boosts_) {
        // The visibility test matters because boostInventoryAdded() can switch on a toggle that is
        // hidden behind its locked face; such a boost is not reported.
        if (boost.toggle->isVisible() && isOn(boost.toggle.get())) {
            selected.push_back(boost.type);
        }
    }
    return selected;
}

// The pointer leads into boosts_ and holds only as long as that vector is not changed. Null means
// this section does not offer the type.
const BoostSection::Boost* BoostSection::find(BubbleGrid::BubbleType type) const
{
    const auto found =
        std::find_if(boosts_.begin(), boosts_.end(), [type](const Boost& boost) { return boost.type == type; });
    return found == boosts_.end() ? nullptr : &*found;
}

zen::Vec2 BoostSection::getPositionFor(BubbleGrid::BubbleType type) const
{
    const Boost* boost = find(type);
    // A type that is not offered gives the zero point. The menu sits at (0, 0), so the toggle's
    // position there also counts as one in the section.
    return boost ? boost->toggle->getPosition() : zen::Vec2();
}

zen::MenuItemToggle* BoostSection::toggleFor(BubbleGrid::BubbleType type) const
{
    const Boost* boost = find(type);
    return boost ? boost->toggle.get() : nullptr;
}

zen::Node* BoostSection::lockedFaceFor(BubbleGrid::BubbleType type) const
{
    const Boost* boost = find(type);
    return boost ? boost->locked.get() : nullptr;
}

zen::SystemLabel* BoostSection::nameFor(BubbleGrid::BubbleType type) const
{
    const Boost* boost = find(type);
    return boost ? boost->name.get() : nullptr;
}

void BoostSection::tapBoost(zen::MenuItemToggle* toggle)
{
    const auto type = static_cast<BubbleGrid::BubbleType>(toggle->getTag());
    // The delegate is asked on each tap, including one that switches a boost off, and a refusal
    // always ends in the off state. Without a delegate the toggle keeps the state it has.
    if (delegate_ && !delegate_->tapBoostToggle(type)) {
        toggle->setSelectedIndex(0);
    }
    showState(toggle);
}

void BoostSection::tapInfoButton()
{
    if (delegate_) {
        delegate_->tapBoostInfoButton();
    }
}

void BoostSection::boostInventoryAdded(zen::RefCounted* notification)
{
    // Counts are read again from the inventory, so it must already hold the purchase when the
    // notification is sent. All badges are redone, even if the bought type is not on this panel.
    for (Boost& boost : boosts_) {
        refreshBadges(boost.toggle.get());
    }
    const zen::Value& bought = zen::BoxedValue::valueOf(notification);
    if (zen::MenuItemToggle* toggle = toggleFor(static_cast<BubbleGrid::BubbleType>(bought.asInt()))) {
        // The bought boost is selected at once, without asking the delegate as a tap would.
        toggle->setSelectedIndex(1);
        showState(toggle);
    }
}

std::string BoostSection::nameOf(BubbleGrid::BubbleType type)
{
    switch (type) {
    case BubbleGrid::AimLine: return "Aim Line";
    case BubbleGrid::TripleSwap: return "Swap Three";
    case BubbleGrid::ExtraAmmo: return "Extra Ammo";
    case BubbleGrid::Rainbow: return "Rainbow";
    case BubbleGrid::Conie: return "Conie";
    case BubbleGrid::KarlBoom: return "Karl Boom";
    // The undo has no case here and gets an empty name, although idOf() knows it.
    default: return "";
    }
}

// These ids are separate from the displayed names and do not always follow the enum: TripleSwap
// gives "swapThree". Unlisted types share the id "boost", so they cannot be told apart by it.
std::string BoostSection::idOf(BubbleGrid::BubbleType type)
{
    switch (type) {
    case BubbleGrid::AimLine: return "aimLine";
    case BubbleGrid::TripleSwap: return "swapThree";
    case BubbleGrid::UndoLastMove: return "undo";
    case BubbleGrid::ExtraAmmo: return "extraAmmo";
    case BubbleGrid::Rainbow: return "rainbow";
    case BubbleGrid::Conie: return "conie";
    case BubbleGrid::KarlBoom: return "karlBoom";
    default: return "boost";
    }
}
