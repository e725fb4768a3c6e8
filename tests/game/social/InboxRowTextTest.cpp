/*
 * Checks the texts and icon of an inbox row for the four item types and, separately, the rule that
 * breaks a long message over two lines; the first test puts its plain messages through that same
 * rule before it compares them.
 */
#include "game/social/InboxRowText.h"

#include <gtest/gtest.h>

TEST(InboxRowText, EachTypeHasItsTitleMessageAndIcon)
{
    struct Case {
        InboxItemType type;
        std::string title, message, icon;
        bool halfScale;
    };
    const Case cases[] = {
        {EnergyGift, "You got a gift", "Bo gave you an energy! (energy full)", "iconLife.png", false},
        {EnergyRequest, "Help your friend!", "Bo asks you to send an energy! (energy full)", "iconLife.png", false},
        {MovesGift, "You got a gift", "Bo gave you extra moves!", "iconBoostExtrasLarge.png", true},
        {MovesRequest, "Help your friend!", "Bo asks you to send moves!", "iconBoostExtrasLarge.png", true},
    };
    for (const Case& c : cases) {
        // The suffix is passed for all four types, but only the two energy messages are expected
        // to show it.
        const InboxRowText row = InboxRowText::make(c.type, "Bo", " (energy full)");
        EXPECT_EQ(row.title, c.title);
        // The table holds unbroken texts; the 36-character energy gift message, for one, breaks at
        // the space at position 22.
        EXPECT_EQ(InboxRowText::breakLongMessage(c.message), row.message);
        EXPECT_EQ(row.icon, c.icon);
        EXPECT_EQ(row.iconAtHalfScale, c.halfScale);
    }
}

TEST(InboxRowText, AMessageOver28CharactersBreaksBeforeItsFirstSpaceFrom19On)
{
    struct Case {
        std::string message;
        std::string shown;
        bool broken;
    };
    // Positions count from 0 and the space stays after the line break: in the 29-character Ana
    // Bella text the space at 18 comes too early, so the one at 21 opens the second line.
    const Case cases[] = {
        {"Bo gave you extra moves!", "Bo gave you extra moves!", false},
        // 28 characters: not broken.
        {"Ana Bell gave you an energy!", "Ana Bell gave you an energy!", false},
        {"Ana Bella gave you an energy!", "Ana Bella gave you an\n energy!", true},
        // Position 19 itself is a space.
        {"Maximiliana Goodwin gave you moves!", "Maximiliana Goodwin\n gave you moves!", true},
        {"Bartholomew gave you extra-moves!", "Bartholomew gave you\n extra-moves!", true},
        // No space from 19 on.
        {"Bo gave-you-extra-moves-today-x!", "Bo gave-you-extra-moves-today-x!", false},
        // Characters, not bytes: the o-umlaut counts once, so this 28-character message stays whole.
        {"J\xC3\xB6rg asks you to send moves!", "J\xC3\xB6rg asks you to send moves!", false},
        {"J\xC3\xB6rgen asks you to send moves!", "J\xC3\xB6rgen asks you to send\n moves!", true},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected value, so the check also fails if the call leaves
        // the flag untouched.
        bool broken = !c.broken;
        EXPECT_EQ(InboxRowText::breakLongMessage(c.message, &broken), c.shown) << c.message;
        EXPECT_EQ(broken, c.broken) << c.message;
    }
}
