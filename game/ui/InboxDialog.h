// "Your Messages": the friends' gifts of lives and moves and their requests for lives, one row each, to tick and
// accept. The rows and what accepting does come from the gifts inbox model.
#pragma once

#include <string>
#include <vector>

#include "game/host/GiftInbox.h"
#include "game/ui/FacebookListDialog.h"
#include "game/ui/InboxListItem.h"

class InboxDialog : public FacebookListDialog {
public:
    static constexpr const char* kTitle = "Your Messages";
    static constexpr const char* kAcceptTitle = "ACCEPT";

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
    // Accepts the ticked rows (credits and host calls through the model), then closes.
    void tapSendAccept();
    const InboxAcceptance& lastAcceptance() const { return lastAcceptance_; }
    std::vector<InboxListItem*> getItems() const;

private:
    void tapOk() override { tapSendAccept(); }

    InboxAcceptance lastAcceptance_;
};
