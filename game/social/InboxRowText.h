// What one row of the gifts inbox says: its title, the message with the friend's name and the row's note, and
// its icon. A long message is broken once so that it fits the row's two lines.
#pragma once

#include <string>

enum InboxItemType : int {
    EnergyGift = 0,
    EnergyRequest = 1,
    MovesGift = 2,
    // A row type the inbox never fills.
    MovesRequest = 3,
};

struct InboxRowText {
    // Past this many characters a message is broken in front of its first space at or after kBreakFrom.
    static constexpr std::size_t kLongestLine = 28;
    static constexpr std::size_t kBreakFrom = 19;

    std::string title;
    std::string message;
    std::string icon;
    bool iconAtHalfScale = false;
    // The message was broken: its label sits lower in the row.
    bool messageBroken = false;

    static InboxRowText make(InboxItemType type, const std::string& senderName, const std::string& note);
    // Counts characters (code points), not bytes, so names in any script break in the same place.
    static std::string breakLongMessage(const std::string& message, bool* broken = nullptr);
};
