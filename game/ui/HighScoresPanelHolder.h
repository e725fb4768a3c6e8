// What the choose-boosts and level-complete dialogs share about the friends' score panel they carry: it hangs
// under the dialog, shrunk to the room the screen leaves when the scene lifts the dialog by
// getOffsetForHighScoresPanel(); its buttons act only while the dialog takes taps; its login goes to the
// login delegate and its send buttons to the dialog's own delegate.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "game/ui/BubbleDialog.h"
#include "game/ui/HighScoresPanel.h"
#include "game/ui/IFacebookLogin.h"

class HighScoresPanelHolder : public IHighScoresPanel {
public:
    // The panel is never drawn larger than this share of its art.
    static constexpr float kMaxPanelScale = 0.75f;
    // Points kept between the panel and the screen's edge.
    static constexpr float kScreenMargin = 6;

    HighScoresPanelHolder(BubbleDialog& dialog, IFacebookLogin* login, std::function<void(const std::string&)> contact);

    HighScoresPanel* getHighScoresPanel() const { return panel_.get(); }
    void setHighScoresPanelPosition(zen::Vec2 point);
    void facebookSessionStatusUpdated(const std::string& status) { panel_->facebookSessionStatusUpdated(status); }
    // How far above the screen's centre the scene shows the dialog, so that the panel fits under it.
    float getOffsetForHighScoresPanel() const;

    void tapFacebookLogin() override;
    void showContactDialog(const std::string& userId) override;

protected:
    // Rebuilds the panel for the level and the login state; the first time also gives it its swipes.
    void layoutHighScoresPanel(bool loggedIn, int level);
    void appendPanelTargets(std::vector<ScriptTarget>& targets) const;

private:
    BubbleDialog& dialog_;
    IFacebookLogin* login_;
    std::function<void(const std::string&)> contact_;
    zen::Ref<HighScoresPanel> panel_;
    bool swipeAdded_ = false;
    bool placedByScene_ = false;
};
