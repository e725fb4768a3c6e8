// The rating prompt: asked once the player has won level 18, until the host reports a rating. Main thread only.
#pragma once

class AppRating {
public:
    static constexpr int kPromptLevel = 18;

    AppRating() = delete;

    // Asks the host to show its rating prompt after a win of the prompt level while no rating is stored; true
    // when it was asked.
    static bool showRatePromptAfterWinning(int level);
    // The host's report: the prompt is never shown again.
    static void userRatedApp();
    static bool userHasRatedApp();
};
