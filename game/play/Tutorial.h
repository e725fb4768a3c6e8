// One level tutorial panel: a picture of the situation, a line of advice and the instructor's face. It pops up
// over the level, takes a tap on itself, and on hiding tells the level controller to show the next panel.
// Made by Tutorials::getTutorial. The node's origin is the panel's centre. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SystemLabel.h"
#include "game/play/ITutorial.h"

class Tutorial : public zen::Node {
public:
    enum FishIcon : std::int32_t { NoFish = 0, Normal = 1, Angry = 2 };

    static constexpr const char* kBackgroundFile = "panelTutorialSplit.pvr.ccz";
    static constexpr float kTextSizePerWidth = 0.054f;
    // Placement in shares of the panel's width and height, from its centre.
    static constexpr float kPictureX = 0.002f, kPictureY = 0.07f;
    static constexpr float kTextX = 0.025f, kTextY = -0.352f;
    // The face sits in the bottom-left corner, in shares of the normal face's size.
    static constexpr float kFaceX = 0.36f, kFaceY = 0.8f;
    // Levels from this one on take their pictures from the second sheet.
    static constexpr int kFirstLevelOfSecondSheet = 7;

    static constexpr float kShowStartScale = 0.5f;
    static constexpr float kShowOvershootScale = 1.1f;
    static constexpr float kShowGrowSeconds = 0.22f;
    static constexpr float kShowSettleSeconds = 0.14f;
    static constexpr float kEaseRate = 2;
    static constexpr float kHideScale = 0.5f;
    static constexpr float kHideSeconds = 0.15f;
    static constexpr int kShowActionTag = 520001;
    static constexpr int kHideActionTag = 520002;

    static zen::Ref<Tutorial> create();
    Tutorial();

    // The contents for (level, sequence): picture, text and face.
    void layoutFor(int level, int sequence);
    void setDelegate(ITutorial* delegate) { delegate_ = delegate; }

    // Starts the tutorial voice unless it is on, then pops in with the dialog-open sound.
    void show();
    // Stops the voice, shrinks away, tells the delegate to show the next panel and leaves its parent. A panel
    // already hiding is left to finish: it hides once.
    void hide();
    bool isHiding() const { return hiding_; }
    // A panel taken away while up (a restart, a quit) stops the voice as hiding would, or the next panel
    // would find the voice still on and stay silent.
    void onExit() override;

    // The table of panels; a (level, sequence) without a panel gives "", "" and NoFish.
    static std::string getOverlay(int level, int sequence);
    static std::string getString(int level, int sequence);
    static FishIcon getFishIcon(int level, int sequence);
    // "iconInstructor.png", "iconInstructorAngry.png"; "" for NoFish.
    static std::string getFishSpriteName(FishIcon icon);
    // The sheet a level's picture comes from: "tutorialPanels-1.plist" below level 7, else "tutorialPanels-2.plist".
    static std::string getPictureSheet(int level);

    zen::Sprite* getPicture() const { return picture_.get(); }
    zen::SystemLabel* getTextLabel() const { return text_.get(); }
    zen::Sprite* getFace() const { return face_.get(); }

private:
    bool contains(zen::Vec2 worldPoint) const;
    // The widest the text may be without running under the face or the frame.
    float textRoom() const;

    zen::Ref<zen::Sprite> background_;
    zen::Ref<zen::Sprite> picture_;
    zen::Ref<zen::SystemLabel> text_;
    zen::Ref<zen::Sprite> face_;
    zen::Ref<zen::TouchListener> listener_;
    ITutorial* delegate_ = nullptr;
    bool hiding_ = false;
};
