// The base of the game's gesture recognizers: a layer over its parent that follows touches without swallowing
// them, tests them against its frame and hands each recognised gesture to a handler.
#pragma once

#include <functional>
#include <utility>

#include "engine/base/Geometry.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

template <typename Gesture>
class GestureRecognizer : public zen::Layer {
public:
    using Handler = std::function<void(const Gesture&)>;

    GestureRecognizer()
    {
        listener_ = zen::TouchListener::create();
        // A hidden panel recognises nothing: the dispatcher offers touches to invisible nodes too.
        listener_->onTouchBegan = [this](const zen::Touch& touch, zen::TouchEvent& event) {
            return isVisibleWithAncestors() && touchBegan(touch, event);
        };
        listener_->onTouchEnded = [this](const zen::Touch& touch, zen::TouchEvent& event) { touchEnded(touch, event); };
        zen::Director::shared().getEventDispatcher().addTouchListener(listener_, this);
    }

    // The target must outlive the recognizer, as a delegate does.
    template <typename Target>
    void setTarget(Target* target, void (Target::*handler)(const Gesture&))
    {
        handler_ = [target, handler](const Gesture& gesture) { (target->*handler)(gesture); };
    }
    void setTarget(Handler handler) { handler_ = std::move(handler); }

    // When set, a recognised gesture's touch goes no further.
    void setCancelsTouchesInView(bool cancels) { cancelsTouchesInView_ = cancels; }
    bool getCancelsTouchesInView() const { return cancelsTouchesInView_; }

    const zen::Rect& getFrame() const { return frame_; }

    // Covers its parent: the parent's size and position, and the parent's bounding box as the frame.
    void onAttachedToParent() override
    {
        zen::Layer::onAttachedToParent();
        const zen::Node* parent = getParent();
        setContentSize(parent->getContentSize());
        setPosition(parent->getPosition());
        frame_ = parent->getBoundingBox();
    }

protected:
    // True claims the touch, so that its end comes back.
    virtual bool touchBegan(const zen::Touch& touch, zen::TouchEvent& event) = 0;
    // Also called, with the event's phase Cancelled, for a touch the system took away.
    virtual void touchEnded(const zen::Touch& touch, zen::TouchEvent& event) = 0;

    // The frame's origin is the middle of its left edge: the area reaches half the recognizer's height below.
    bool isPointInArea(zen::Vec2 point) const
    {
        const zen::Rect box = getBoundingBox();
        return zen::Rect(frame_.origin.x, frame_.origin.y - box.size.height / 2, box.size.width, box.size.height)
            .containsPoint(point);
    }

    void report(const Gesture& gesture)
    {
        if (handler_) {
            handler_(gesture);
        }
    }

    zen::Rect frame_;

private:
    zen::Ref<zen::TouchListener> listener_;
    Handler handler_;
    bool cancelsTouchesInView_ = false;
};
