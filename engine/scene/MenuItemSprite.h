// A menu item of two image nodes: the normal one, and the selected one shown instead while a finger is on
// the item. The item takes the normal image's size.
#pragma once

#include "engine/scene/MenuItem.h"

namespace zen {

class MenuItemSprite : public MenuItem {
public:
    // The selected image may be null (the normal one stays). Null when the normal image is null.
    static Ref<MenuItemSprite> create(Ref<Node> normalImage, Ref<Node> selectedImage, Callback callback = {});

    void setNormalImage(Ref<Node> image);
    void setSelectedImage(Ref<Node> image);
    Node* getNormalImage() const { return normal_.get(); }
    Node* getSelectedImage() const { return selected_.get(); }

    void selected() override;
    void unselected() override;

protected:
    void showImages();

private:
    Ref<Node> normal_;
    Ref<Node> selected_;
};

} // namespace zen
