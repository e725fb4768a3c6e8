// "Your Messages": the friends' gifts of lives and moves and their requests for lives, one row each, to tick and
// accept. The rows and what accepting does come from the gifts inbox model.
#pragma once

#include <string>
#include <vector>

#include "game/social/GiftInbox.h"
#include "game/ui/FacebookListDialog.h"
#include "game/ui/InboxListItem.h"

class InboxDialog : public FacebookListDialog {
public:
    static constexpr const char* kTitle = "Your Messages";
    static constexpr const char* kAcceptTitle = "ACCEPT";
    // Shown over the rows when a ticked life could not be taken: the gift stays in the inbox.
    static constexpr const char* kLivesFullNotice = "Your lives are full!\nThe gift waits here for later.";

    InboxDialog();

    // From the host (request ids and senders, parallel lists).
    static void setEnergyGiftsData(const std::vector<std::string>& requestIds,
                                   const std::vector<std::string>& senderIds);
    static void setEnergyRequestsData(const std::vector<std::string>& requestIds,
                                      const std::vector<std::string>& senderIds);
    static void setMovesGiftsData(const std::vector<std::string>& requestIds,
                                  const std::vector<std::string>& senderIds);
    static bool haveData();

    // Rows that can be ticked first, each group by kind, then the sender's name, then the request id, so the
    // order never depends on how the host happened to list them.
    static std::vector<InboxRow> orderedRows();
    void layoutDialog(int levelNumber) override;
    // Accepts the ticked rows (credits and host calls through the model), then closes; when a ticked life found
    // the lives full, it stays open with the rows rebuilt and says so.
    void tapSendAccept();
    std::string noticeText() const;
    // The base's buttons; each "row-<i>" with the facts sender, name, kind and checked.
    void appendScriptTargets(std::vector<ScriptTarget>& targets) const override;
    static const char* kindName(InboxItemType type);
    const InboxAcceptance& lastAcceptance() const { return lastAcceptance_; }
    std::vector<InboxListItem*> getItems() const;

private:
    void tapOk() override { tapSendAccept(); }
    void showNotice(const std::string& text);

    InboxAcceptance lastAcceptance_;
    zen::Ref<zen::Node> notice_;
    int levelNumber_ = 1;
};
