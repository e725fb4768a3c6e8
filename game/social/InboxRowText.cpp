/*
 * Builds the texts and icon of an inbox row: make fills them in by item type, then passes the
 * message through breakLongMessage, which also reports whether it was split.
 */
#include "game/social/InboxRowText.h"

#include "engine/base/Utf8.h"

namespace {

constexpr const char* kLifeIcon = "iconLife.png";
constexpr const char* kMovesIcon = "iconBoostExtrasLarge.png";

} // namespace

InboxRowText InboxRowText::make(InboxItemType type, const std::string& senderName, const std::string& note)
{
    InboxRowText row;
    switch (type) {
    case EnergyGift:
        row.title = "You got a gift";
        row.message = senderName + " gave you an energy!" + note;
        row.icon = kLifeIcon;
        break;
    case EnergyRequest:
        row.title = "Help your friend!";
        row.message = senderName + " asks you to send an energy!" + note;
        row.icon = kLifeIcon;
        break;
    case MovesGift:
        row.title = "You got a gift";
        row.message = senderName + " gave you extra moves!";
        row.icon = kMovesIcon;
        row.iconAtHalfScale = true;
        break;
    case MovesRequest:
        row.title = "Help your friend!";
        row.message = senderName + " asks you to send moves!";
        row.icon = kMovesIcon;
        row.iconAtHalfScale = true;
        break;
    }
    // Runs after the name and note are in, since both count towards the length; the note is added
    // to energy rows only.
    row.message = breakLongMessage(row.message, &row.messageBroken);
    return row;
}

std::string InboxRowText::breakLongMessage(const std::string& message, bool* broken)
{
    // Cleared up front, so the early returns below report an unbroken message.
    if (broken) {
        *broken = false;
    }
    std::u32string characters = zen::utf8::decode(message);
    if (characters.size() <= kLongestLine) {
        return message;
    }
    // "Maria asks you to send moves!" has 29 characters, one over the limit. The space at index 17
    // lies before kBreakFrom, so the break falls at index 22, in front of " moves!". The space
    // itself stays and starts the second line.
    const std::size_t space = characters.find(U' ', kBreakFrom);
    if (space == std::u32string::npos) {
        return message;
    }
    characters.insert(space, 1, U'\n');
    std::string out;
    for (const char32_t c : characters) {
        zen::utf8::append(out, c);
    }
    if (broken) {
        *broken = true;
    }
    return out;
}
