/*
 * Builds a row's labels, picture, send button and sent mark once, then fills them for a friend.
 * setData asks the picture source for a texture at once, so the source has to be set before it.
 * layout comes after setData, since it chooses between button and mark from the stored user id and
 * the gift check. A tap on the button goes through tapContact to the send action with that same
 * id.
 */
#include "game/ui/HighScoresPanelEntry.h"

#include <algorithm>

#include "engine/base/Utf8.h"
#include "game/ui/DialogArt.h"

namespace {
// Places along the row, as shares of its width from the left edge.
constexpr float kRankX = 0.06f;
constexpr float kPictureX = 0.2f;
constexpr float kNameX = 0.47f;
constexpr float kScoreX = 0.7f;
constexpr float kSendX = 0.9f;
constexpr float kTextShare = 0.36f;    // of the row's height
constexpr float kNameRoom = 0.26f;     // of the row's width
constexpr float kScoreRoom = 0.17f;    // of the row's width
constexpr float kPictureShare = 0.85f; // of the row's height
constexpr float kButtonShare = 0.9f;   // of the row's height
constexpr float kIconScale = 0.45f;
constexpr float kRankScale = 0.5f;
} // namespace

zen::Ref<HighScoresPanelEntry> HighScoresPanelEntry::create(zen::Size size)
{
    return zen::makeRef<HighScoresPanelEntry>(size);
}

HighScoresPanelEntry::HighScoresPanelEntry(zen::Size size)
{
    setContentSize(size);
    // Children are placed from the row's centre, so the left edge is at minus half the width: in a
    // row 200 wide the rank goes to -100 + 0.06 * 200 = -88.
    const float left = -size.width / 2;
    rankLabel_ = DialogArt::fontLabel("", DialogArt::kTealFont, kRankScale);
    rankLabel_->setPosition(left + kRankX * size.width, 0);
    addChild(rankLabel_);

    frame_ = DialogArt::frameSprite("iconFBPhotoFrame.png");
    const float frameHeight = frame_->getContentSize().height;
    frame_->setScale(frameHeight > 0 ? kPictureShare * size.height / frameHeight : 1);
    frame_->setPosition(left + kPictureX * size.width, 0);
    picture_ = zen::Sprite::create();
    picture_->setPosition(frame_->getPosition());
    picture_->setVisible(false);
    addChild(picture_);
    addChild(frame_, 1);

    name_ = DialogArt::textLabel("", kTextShare * size.height);
    name_->setPosition(left + kNameX * size.width, 0);
    addChild(name_);
    score_ = DialogArt::textLabel("", kTextShare * size.height);
    score_->setPosition(left + kScoreX * size.width, 0);
    addChild(score_);

    sendButton_ = zen::MenuItemImage::create("buttonSquare_up.png", "buttonSquare_down.png");
    // An empty item stands in when the button cannot be created, so the lines below and
    // getSendButton still have an object to work on.
    if (!sendButton_) {
        sendButton_ = zen::makeRef<zen::MenuItemImage>();
    }
    const zen::Size button = sendButton_->getContentSize();
    sendButton_->setScale(button.height > 0 ? kButtonShare * size.height / button.height : 1);
    for (const char* icon : {"iconLife.png", "iconMail.png"}) {
        zen::Ref<zen::Sprite> sprite = DialogArt::frameSprite(icon);
        sprite->setScale(kIconScale);
        // The fifth letter tells the two icons apart: the 'L' of iconLife puts it left of the
        // button's middle, the 'M' of iconMail right of it.
        sprite->setPosition(button.width * (icon[4] == 'L' ? 0.38f : 0.66f), button.height * 0.5f);
        sendButton_->addChild(sprite, 1);
    }
    sendButton_->setCallback([this](zen::MenuItem*) { tapContact(); });
    menu_ = zen::Menu::create({sendButton_});
    menu_->setPosition(left + kSendX * size.width, 0);
    addChild(menu_, 1);
    sent_ = DialogArt::frameSprite("iconCheckmark.png");
    sent_->setPosition(menu_->getPosition());
    sent_->setVisible(false);
    addChild(sent_, 1);
}

// Counts decoded characters, not bytes, so the cut never splits a multi-byte UTF-8 character.
// "Christopher Lee" gives "Christopher", 11 characters, shown as "Christophe..."; a first word of
// exactly ten stays whole. Without a space the whole name is the first word.
std::string HighScoresPanelEntry::shortName(const std::string& name)
{
    const std::string first = name.substr(0, name.find(' '));
    const std::u32string characters = zen::utf8::decode(first);
    if (characters.size() <= kMaxNameCharacters) {
        return first;
    }
    std::string cut;
    for (std::size_t i = 0; i < kMaxNameCharacters; ++i) {
        zen::utf8::append(cut, characters[i]);
    }
    return cut + "...";
}

void HighScoresPanelEntry::setData(const HighScoresPanelData& data, int rank)
{
    userId_ = data.id;
    rank_ = rank;
    if (zen::Texture* texture = textureForUserId(userId_)) {
        picture_->setTexture(texture);
        const float side = std::max(texture->width(), texture->height());
        // Fits the longer side to 0.8 of the frame's height: with a frame 40 high, a 64 by 50
        // texture gets scale 32 / 64 = 0.5.
        picture_->setScale(side > 0 ? frame_->getBoundingBox().size.height * 0.8f / side : 1);
        picture_->setVisible(true);
    } else {
        picture_->setVisible(false);
    }
    const float width = getContentSize().width;
    name_->setString(shortName(data.name));
    DialogArt::fitWidth(*name_, kNameRoom * width);
    score_->setString(data.score);
    DialogArt::fitWidth(*score_, kScoreRoom * width);
    rankLabel_->setString(std::to_string(rank));
}

zen::Texture* HighScoresPanelEntry::textureForUserId(const std::string& userId) const
{
    return pictures_ ? pictures_(userId) : nullptr;
}

void HighScoresPanelEntry::layout(const std::string& currentUserId)
{
    const bool own = userId_ == currentUserId;
    // The gift check is not asked about the player's own row. Without a check no friend counts as
    // sent to, so the button shows.
    const bool sentToday = !own && giftSent_ && giftSent_(userId_);
    sendButton_->setVisible(!own && !sentToday);
    sent_->setVisible(sentToday);
}

void HighScoresPanelEntry::tapContact()
{
    if (send_) {
        send_(userId_);
    }
}
