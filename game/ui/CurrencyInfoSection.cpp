/*
 * Draws one help row: a chain of icons with arrows between the steps, and a text below. The
 * constructor collects the icons first, because the chain's total width has to be known before the
 * first can be placed. The text is fitted to the row on its own; the owner may then read that
 * scale and set a smaller one shared by several rows.
 */
#include "game/ui/CurrencyInfoSection.h"

#include "game/ui/DialogStyle.h"

namespace {
// The icons reach from 0.02 to 0.42 above the centre, and a text of the greatest height around
// -0.2 ends at 0.01, so the two do not meet.
constexpr float kIconShare = 0.4f; // of the row's height
constexpr float kIconsY = 0.22f;
constexpr float kTextY = -0.2f;
constexpr float kTextShare = 0.42f; // of the row's height, the text's most
constexpr float kGap = 0.02f;       // of the row's width
} // namespace

zen::Ref<CurrencyInfoSection> CurrencyInfoSection::create(std::vector<std::vector<std::string>> chain,
                                                          const std::string& text, zen::Size room)
{
    return zen::makeRef<CurrencyInfoSection>(std::move(chain), text, room);
}

CurrencyInfoSection::CurrencyInfoSection(std::vector<std::vector<std::string>> chain, const std::string& text,
                                         zen::Size room)
{
    // With the anchor in the middle, the owner's setPosition places the row's centre.
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(room);
    // Children are placed from the row's centre.
    zen::Ref<zen::Node> centre = zen::Node::create();
    centre->setPosition(room.width / 2, room.height / 2);
    addChild(centre);

    std::vector<zen::Ref<zen::Sprite>> icons;
    for (std::size_t step = 0; step < chain.size(); ++step) {
        if (step > 0) {
            // A frame that gives no sprite is left out, so it takes no room in the width below.
            // Arrows keep their own size; only the icons are scaled.
            if (zen::Ref<zen::Sprite> arrow = DialogStyle::picture(kArrowFrame)) {
                icons.push_back(arrow);
            }
        }
        for (const std::string& frame : chain[step]) {
            if (zen::Ref<zen::Sprite> icon = DialogStyle::picture(frame)) {
                const zen::Size size = icon->getContentSize();
                const float side = std::max(size.width, size.height);
                if (side > 0) {
                    // The longer side becomes 0.4 of the row's height: in a row 160 high, an icon
                    // of 128 by 100 is scaled by 0.5 to 64 by 50.
                    icon->setScale(kIconShare * room.height / side);
                }
                icons.push_back(icon);
            }
        }
    }
    const float gap = kGap * room.width;
    float width = 0;
    for (const zen::Ref<zen::Sprite>& icon : icons) {
        width += icon->getContentSize().width * icon->getScaleX() + gap;
    }
    // The loop adds a gap after every icon, so the last one is taken off again. Widths of 60, 30
    // and 60 with gaps of 10 make 170; the chain starts at -85 and the centres fall at -55, 0 and
    // 55.
    width -= icons.empty() ? 0 : gap;
    float x = -width / 2;
    for (const zen::Ref<zen::Sprite>& icon : icons) {
        const float iconWidth = icon->getContentSize().width * icon->getScaleX();
        icon->setPosition(x + iconWidth / 2, kIconsY * room.height);
        centre->addChild(icon);
        x += iconWidth + gap;
    }

    text_ = DialogStyle::bitmapLabel(text, kFont);
    const float textHeight = text_->getContentSize().height;
    // Only a text that is too high is scaled here: at 100 in a row 160 high it gets 67.2 / 100 =
    // 0.672. The width is fitted after that.
    if (textHeight > kTextShare * room.height) {
        text_->setScale(kTextShare * room.height / textHeight);
    }
    DialogStyle::fitWidth(text_.get(), room.width);
    text_->setPosition(0, kTextY * room.height);
    centre->addChild(text_);
}

std::string CurrencyInfoSection::text() const
{
    return DialogStyle::textOf(text_.get());
}

float CurrencyInfoSection::textScale() const
{
    return text_->getScaleX();
}

// Replaces the row's own fit without checking it, so a value above the textScale() read after
// construction can make the text outgrow its room.
void CurrencyInfoSection::setTextScale(float scale)
{
    text_->setScale(scale);
}
