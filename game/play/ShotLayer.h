// The cannon at the bottom centre of the level with the pinatas waiting to be shot: the loaded one in the
// barrel, the reserve beside it and, with Triple Swap, a second reserve on the other side; the shot count
// under it. It is the shot queue's delegate and animates every change of the queue, but never decides what is
// loaded. A tap on the reserve places swaps. Main thread only.
//
// Busy: every queue animation keeps the cannon busy for half a second after it starts; animations that overlap
// keep it busy until the last one has ended, and only then is the controller told. Taps on the swap area are
// refused while busy, while a shot flies, when the layer or an ancestor is hidden and once the level is over.
#pragma once

#include <functional>
#include <vector>

#include "engine/action/BezierTo.h"
#include "engine/base/Ref.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/BitmapLabel.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/model/ShotQueue.h"
#include "game/play/Divize.h"
#include "game/play/IShotLayer.h"

class ShotLayer : public zen::Node, public ShotQueue::IShotQueue {
public:
    using BubbleType = BubbleGrid::BubbleType;
    using KindSet = BubbleGrid::KindSet;

    enum ShotLayerPosition : int {
        LoadedPosition = 0,
        PivotPosition = 1,
        ReservePosition = 2,
        AdditionalReservePosition = 3,
        OffStagePosition = 4,
        BoostButtonPosition = 5,
    };

    static constexpr const char* kBarrelFrame = "cannonFront-blue.png";
    static constexpr const char* kStandFrame = "cannonStand.png";
    static constexpr const char* kPlatformFile = "platformCandy.pvr.ccz";
    static constexpr const char* kTealFont = "arialTealStroke-48.fnt";
    static constexpr const char* kRedFont = "arialRedStroke-32.fnt";
    static constexpr float kTealScale = 0.75f;
    static constexpr float kRedScale = 1.125f;
    static constexpr float kInitialLabelScale = 0.7f;
    static constexpr int kLowShotCount = 10;
    static constexpr float kMoveSeconds = 0.5f;
    static constexpr float kAnimationSeconds = 0.5f;
    static constexpr float kTurnSeconds = 0.2f;
    static constexpr float kReshowDelay = 0.35f;
    // Tags of the temporary pinatas and trails of the queue animations, and of the waits after them.
    static constexpr int kMovingTag = 470001;
    static constexpr int kAfterStepTag = 470002;
    static constexpr int kTurnTag = 470003;
    static constexpr int kReshowTag = 470004;

    static zen::Ref<ShotLayer> create();
    ShotLayer();
    ~ShotLayer() override;

    void setDelegate(IShotLayer* delegate) { delegate_ = delegate; }

    // Once, after the content size is set.
    void setUpDisplay();
    void setTapSwapArea();
    zen::Rect getTapSwapArea() const { return tapSwapArea; }
    void updateDisplay();
    void reset(const KindSet& types, const KindSet& largeTypes, int shotCount);
    void updateCannonPlatform(const std::string& fileName);

    BubbleType getLoadedType() const;
    BubbleType getReserveType() const;
    // AnyOccupied until Triple Swap is used.
    BubbleType getAdditionalReserveType() const;
    static int getShotCount();
    // Up to three: loaded, reserve and (with Triple Swap and three shots) the additional reserve.
    std::vector<BubbleType> getVisibleTypes() const;
    std::vector<zen::Vec2> getVisiblePositions() const;
    int getVisibleCount() const { return visibleCount; }

    bool isAnimating() const { return animatingCount > 0; }
    bool isRotating() const { return rotating; }
    bool isLevelEnded() const { return levelEnded; }
    // True when the touch lies on the loaded pinata.
    bool tapOnLoadedSprite(const zen::Touch& touch) const;

    zen::Vec2 positionFor(ShotLayerPosition place, BubbleType type = BubbleGrid::AnyOccupied) const;
    zen::Vec2 shotStartPosition() const;
    zen::Vec2 getLoadedSpritePosition() const;
    zen::Vec2 getReserveSpritePosition() const;

    // Stops a turn that is running.
    void rotateLoadedFishToAngle(float angle);
    // Ignored while an earlier turn runs.
    void animateRotateCannonToAngle(float angle);
    void toggleAimDivize(bool on);

    // The loaded shot leaves the barrel; from now until shotStuck, shotReloaded or reset a shot is in flight.
    void shotLaunched();
    void shotStuck();
    // The shot came back without sticking (or its landing was abandoned): it is loaded again, and the last shot
    // is again the one that landed before it, so its move can still be undone.
    void shotReloaded();
    bool isShotInFlight() const { return shotInFlight; }
    void showLevelEndedState(bool won);

    void addShots(int n, const KindSet& types, const KindSet& largeTypes);
    void addShotsTrappedFish(int n, const KindSet& types, const KindSet& largeTypes);
    void useTripleSwap();
    void reloadLastShot();

    // ShotQueue::IShotQueue
    void boostReloadedFromUndoShot(BubbleType type) override;
    void shotQueueUpdated(ShotQueue::ShotQueueUpdateType update) override;
    void showBoostLoadAnimation(BubbleType type) override;
    void showBoostUnloadAnimation(BubbleType type) override;
    void reshowLoadedFishWithDelay() override;
    void updateCountLabel(bool mayWarn) override;

    Divize* getLoadedDivize() const { return loadedDivize.get(); }
    Divize* getReserve() const { return reserve.get(); }
    Divize* getAdditionalReserve() const { return additionalReserve.get(); }
    zen::Sprite* getCannonFront() const { return cannonFront.get(); }
    zen::Sprite* getPlatform() const { return platform.get(); }
    zen::BitmapLabel* getCountLabel() const { return countLabel.get(); }

private:
    Divize::DivizeState divizeStateHelper() const;
    void onTouchEnded();
    bool acceptsTaps() const;

    void fitPlatform();
    void updateLoadedSpriteDisplay();
    void showLoadedSprite();
    // A reserve place shows the kind the queue holds for it, or stays as it is when the place is empty.
    void showQueueSprite(Divize& sprite, BubbleType type);
    // The three places hide while their pinatas fly between them; the cannon is busy until they land.
    void startQueueMove();

    // The frame shared by every queue animation.
    void beginAnimation();
    void endAnimationAfterStep();
    void moveFish(ShotLayerPosition from, ShotLayerPosition to, BubbleType type, std::function<void()> whenDone);
    void animateFromTo(ShotLayerPosition from, ShotLayerPosition to, BubbleType type, std::function<void()> whenDone);
    // A trail of swap particles along the same curve as the pinata.
    void particleSprite(zen::Vec2 point, const zen::BezierConfig& curve, BubbleType type);
    void pullDown();
    void pushUp();
    void rotateFront();
    void stopPinataActions();
    void removeMovingPinatas();

    IShotLayer* delegate_ = nullptr;
    zen::Ref<zen::BitmapLabel> countLabel;
    zen::Ref<zen::Sprite> cannonFront;
    zen::Ref<zen::Sprite> cannonFrontMirror;
    zen::Ref<zen::Sprite> platform;
    zen::Ref<Divize> additionalReserve;
    zen::Ref<Divize> loadedDivize;
    int animatingCount = 0;
    zen::Rect tapSwapArea;
    zen::Ref<Divize> reserve;
    bool rotating = false;
    bool levelEnded = false;
    int visibleCount = 2;
    bool shotInFlight = false;
    // The last shot before the one in flight, for a shot that comes back.
    BubbleType lastLandedType = BubbleGrid::AnyOccupied;
    zen::Ref<zen::TouchListener> listener_;
};
