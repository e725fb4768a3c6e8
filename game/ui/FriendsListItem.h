// One row of a friends' list: the friend's picture in a photo frame, the name, an optional note and a check box.
// A row that cannot be ticked shows no check box. The node's origin is its bottom-left corner.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

class FriendsListItem : public zen::Node {
public:
    static constexpr const char* kPhotoFrame = "iconFBPhotoFrame.png";
    static constexpr const char* kCheckbox = "iconCheckbox.png";
    static constexpr const char* kCheckmark = "iconCheckmark.png";

    static zen::Ref<FriendsListItem> create(const std::string& userId, const std::string& name, zen::Size size);
    FriendsListItem(const std::string& userId, const std::string& name, zen::Size size);

    const std::string& getUserId() const { return userId_; }
    bool isChecked() const { return checked_; }
    bool isCheckable() const { return checkable_; }
    void setChecked(bool checked);
    void setCheckable(bool checkable);
    void toggle() { setChecked(!checked_); }
    void setNote(const std::string& note);
    // The check box, for the list dialog that guards its taps; null when the art is missing.
    zen::MenuItem* getCheckButton() const { return checkButton_.get(); }
    std::string nameText() const;

protected:
    zen::Node* getNameLabel() const { return name_.get(); }
    zen::Node* getNoteLabel() const { return note_.get(); }
    zen::Sprite* getPhotoFrame() const { return frame_.get(); }

private:
    std::string userId_;
    bool checked_ = false;
    bool checkable_ = true;
    zen::Ref<zen::Sprite> frame_;
    zen::Ref<zen::Node> name_;
    zen::Ref<zen::Node> note_;
    zen::Ref<zen::Menu> menu_;
    zen::Ref<zen::MenuItem> checkButton_;
    zen::Ref<zen::Sprite> checkmark_;
};
