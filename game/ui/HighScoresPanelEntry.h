// One row of the friends' score panel: rank, picture in its frame, first name, score, and a button to send
// the friend a life (or the mark that one was sent today). The node's origin is the row's centre.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/render/Texture.h"
#include "engine/scene/BitmapLabel.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SystemLabel.h"
#include "game/model/ScoreData.h"

// The three texts of a row, made from a friend's record.
struct HighScoresPanelData {
    HighScoresPanelData() = default;
    explicit HighScoresPanelData(const ScoreData& data) :
        name(data.name), score(std::to_string(data.score)), id(data.id)
    {}

    std::string name;
    std::string score;
    std::string id;
};

class HighScoresPanelEntry : public zen::Node {
public:
    // The longest first name shown whole, in characters.
    static constexpr std::size_t kMaxNameCharacters = 10;

    using PictureSource = std::function<zen::Texture*(const std::string& userId)>;
    using GiftSentCheck = std::function<bool(const std::string& userId)>;

    static zen::Ref<HighScoresPanelEntry> create(zen::Size size);
    explicit HighScoresPanelEntry(zen::Size size);

    void setData(const HighScoresPanelData& data, int rank);
    // The send button on a friend's row not sent a life today, the sent mark on one who was; neither on the
    // player's own row.
    void layout(const std::string& currentUserId);
    zen::Texture* textureForUserId(const std::string& userId) const;

    void setPictureSource(PictureSource source) { pictures_ = std::move(source); }
    void setGiftSentCheck(GiftSentCheck check) { giftSent_ = std::move(check); }
    void setSendAction(std::function<void(const std::string&)> action) { send_ = std::move(action); }

    // The first word, cut to ten characters followed by "..." when longer.
    static std::string shortName(const std::string& name);

    const std::string& getUserId() const { return userId_; }
    int getRank() const { return rank_; }
    const std::string& getNameText() const { return name_->getString(); }
    const std::string& getScoreText() const { return score_->getString(); }
    zen::MenuItem* getSendButton() const { return sendButton_.get(); }
    zen::Sprite* getSentMark() const { return sent_.get(); }

private:
    void tapContact();

    std::string userId_;
    int rank_ = 0;
    PictureSource pictures_;
    GiftSentCheck giftSent_;
    std::function<void(const std::string&)> send_;
    zen::Ref<zen::BitmapLabel> rankLabel_;
    zen::Ref<zen::Sprite> frame_;
    zen::Ref<zen::Sprite> picture_;
    zen::Ref<zen::SystemLabel> name_;
    zen::Ref<zen::SystemLabel> score_;
    zen::Ref<zen::Menu> menu_;
    zen::Ref<zen::MenuItemImage> sendButton_;
    zen::Ref<zen::Sprite> sent_;
};
