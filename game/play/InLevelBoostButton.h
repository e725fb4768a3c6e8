// One shot-boost button of the boost bar: the boost's pinata over an inventory overlay, with the count owned or,
// when none is owned, a "+" that leads to a purchase. A tap is claimed only on a shown button of an active
// level while no shot flies (its bar says which); the release tells the bar. Main thread only.
#pragma once

#include "engine/base/Ref.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/BitmapLabel.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/play/Divize.h"

class InLevelBoostButton : public zen::Node {
public:
    // The bar's side of a button.
    class IButtonDelegate {
    public:
        virtual void buttonTapped(BubbleGrid::BubbleType type) = 0;
        // False while the level is over or a shot flies: the button then claims no touch.
        virtual bool buttonsAcceptTaps() const = 0;

    protected:
        ~IButtonDelegate() = default;
    };

    static constexpr const char* kOverlayFrame = "buttonBoostOverlayInventory.png";
    static constexpr const char* kFont = "arialTealStroke-48.fnt";
    static constexpr float kCountScale = 0.75f;
    static constexpr float kPlusScale = 0.7f;
    static constexpr float kHeightShare = 0.14f; // of the visible height
    static constexpr float kFlySeconds = 0.6f;
    static constexpr int kFlyingTag = 480001;

    static zen::Ref<InLevelBoostButton> create(BubbleGrid::BubbleType type);
    explicit InLevelBoostButton(BubbleGrid::BubbleType type);

    void setDelegate(IButtonDelegate* delegate) { delegate_ = delegate; }
    BubbleGrid::BubbleType getType() const { return type; }

    void setCount(int n);
    int getCount() const { return count; }
    // The count from the inventory.
    void updateButton();
    void setButtonReady(bool ready);
    bool isReady() const { return count > 0; }

    // The pinata's place in the button.
    zen::Vec2 getSpritePosition() const;
    void showSprite();
    void hideSprite();
    // A fresh pinata flies in from below the button's right edge; the button's own shows when it arrives.
    void animateBoost();

    zen::BitmapLabel* getCountLabel() const { return countLabel.get(); }
    zen::BitmapLabel* getPlusLabel() const { return plusLabel.get(); }
    zen::Sprite* getOverlay() const { return overlay.get(); }
    Divize* getDivize() const { return divize.get(); }

private:
    bool claims(const zen::Touch& touch) const;

    IButtonDelegate* delegate_ = nullptr;
    BubbleGrid::BubbleType type;
    zen::Ref<zen::BitmapLabel> countLabel;
    zen::Ref<zen::BitmapLabel> plusLabel;
    zen::Ref<zen::Sprite> overlay;
    zen::Ref<Divize> divize;
    int count = 0;
    zen::Ref<zen::TouchListener> listener_;
};
