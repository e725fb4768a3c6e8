// The base of the friends' list dialogs: a title, the scrolling list of rows with their check boxes, and the
// "CHECK ALL" and "OK" buttons. Friends' display names are merged from every friends' score list.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "game/ui/BubbleDialog.h"
#include "game/ui/FriendsListItem.h"
#include "game/ui/ScrollingFriendsList.h"

class FacebookListDialog : public BubbleDialog {
public:
    // Friends' names, merged from a score list (parallel lists).
    static void setData(const std::vector<std::string>& userIds, const std::vector<std::string>& names);
    static std::string nameForId(const std::string& userId);

    void setCurrentUserId(std::string userId) { currentUserId_ = std::move(userId); }
    const std::string& getCurrentUserId() const { return currentUserId_; }
    void setTitleString(const std::string& title);
    void setOkButtonTitle(const std::string& title);

    std::vector<FriendsListItem*> checkedItems() const;
    std::vector<std::string> checkedUserIds() const;
    // Ticks every row that can be ticked.
    void tapCheckAll();
    bool isEmpty() const { return list_->getItems().empty(); }
    ScrollingFriendsList* getList() const { return list_.get(); }
    std::string titleText() const;

protected:
    FacebookListDialog(std::string dialogName, const std::string& title, const std::string& okTitle);

    // Replaces the rows; each row's check box becomes the button "row-<i>".
    void setItems(const std::vector<zen::Ref<FriendsListItem>>& items);
    // A row was ticked or unticked.
    virtual void checkMarkToggled(bool) {}
    // The OK button.
    virtual void tapOk() = 0;

private:
    std::string currentUserId_;
    zen::Ref<zen::Node> title_;
    zen::Ref<ScrollingFriendsList> list_;
    zen::Node* okLabel_ = nullptr;
    zen::MenuItem* ok_ = nullptr;
};
