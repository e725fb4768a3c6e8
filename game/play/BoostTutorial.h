// A small panel with one line of text that points out a boost, in the level and in the pre-level boost choice.
// It pops in, stays 7 seconds and hides itself; a tap on it hides it sooner. Its owner places it and adds the
// TutorialArrows beside the boost's button. The node's origin is the panel's centre. Main thread only.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SystemLabel.h"
#include "game/play/IBoostTutorial.h"

class BoostTutorial : public zen::Node {
public:
    static constexpr const char* kBackgroundFile = "panelTutorial.pvr.ccz";
    static constexpr float kTextSizePerWidth = 0.06f;
    static constexpr float kShowStartScale = 0.5f;
    static constexpr float kShowOvershootScale = 1.1f;
    static constexpr float kShowGrowSeconds = 0.22f;
    static constexpr float kShowSettleSeconds = 0.14f;
    static constexpr float kEaseRate = 2;
    static constexpr float kStaySeconds = 7;
    static constexpr float kHideScale = 0.5f;
    static constexpr float kHideSeconds = 0.15f;
    static constexpr int kShowActionTag = 530001;
    static constexpr int kHideActionTag = 530002;

    static zen::Ref<BoostTutorial> create();
    BoostTutorial();

    void setDelegate(IBoostTutorial* delegate) { delegate_ = delegate; }
    void setLabel(const std::string& text);
    // The texts of the boosts by type number: 7, 9 and 21; any other number empties the label.
    void setLabel(int textNumber);
    void setFontSize(float size);
    // Pops in, waits, then hides.
    void show();
    // Tells the delegate at once, shrinks away and leaves its parent. A panel already hiding hides once.
    void hide();
    bool isHiding() const { return hiding_; }

    static std::string textFor(int textNumber);
    zen::SystemLabel* getLabel() const { return label_.get(); }

private:
    bool contains(zen::Vec2 worldPoint) const;
    void fitLabel();

    zen::Ref<zen::Sprite> background_;
    zen::Ref<zen::SystemLabel> label_;
    zen::Ref<zen::TouchListener> listener_;
    IBoostTutorial* delegate_ = nullptr;
    bool hiding_ = false;
};
