// A node of the scene graph: a transform relative to its parent, ordered children, the enter/exit/cleanup life
// cycle and the draw hook that sprites, labels, layers and menus build on. Main thread only.
//
// Space: origin bottom-left, y up, design points. Rotation is in degrees, positive clockwise. The local transform
// is translate(position) * rotate * scale * translate(-anchor x content size), so a node pivots about its anchor
// and the anchor sits at its position. Plain nodes, scenes and layers default to anchor (0, 0).
//
// Ownership: a parent retains its children; the parent pointer is plain. Removing a node with cleanup (the
// default) stops its and its descendants' actions, timers and listeners; removing it without cleanup only pauses
// them, so a node can move to another parent and carry on. Actions, timers and listeners may be given to a node
// before it is in the running scene; they start when it enters.
//
// Draw order, also touch priority (front-most last drawn): children with negative z, then the node, then the
// children with z >= 0; equal z keeps the order of insertion (a reorder counts as a new insertion).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/input/Touch.h"
#include "engine/scene/DrawContext.h"

namespace zen {

class Action;

class Node : public RefCounted {
public:
    static constexpr int kInvalidTag = -1;

    Node() = default;
    static Ref<Node> create();

    // Transform.
    void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    // Normalised: (0, 0) bottom-left of the content, (1, 1) top-right.
    void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const { return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height}; }
    virtual void setContentSize(Size size);
    Size getContentSize() const { return contentSize_; }
    void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX);
    void setScaleY(float scaleY);
    // The x scale; for a node scaled differently along x and y ask for each.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    // Appearance. Actions and timers run whether or not a node is visible.
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    // True when this node and every ancestor are visible: what a touch handler asks before claiming, since
    // the dispatcher offers touches to invisible nodes too.
    bool isVisibleWithAncestors() const;
    virtual void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    std::uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(Color3B color) { color_ = color; }
    Color3B getColor() const { return color_; }
    // With cascading on, the node's displayed opacity (colour) is its own scaled by its parent's displayed one.
    void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool enabled) { cascadeColor_ = enabled; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    std::uint8_t getDisplayedOpacity() const;
    Color3B getDisplayedColor() const;

    // Children. A child that already has a parent, a null child and a child that would make a cycle are refused
    // with a log line. `addChild(child)` and `addChild(child, z)` keep the child's own tag.
    void addChild(Ref<Node> child);
    void addChild(Ref<Node> child, int localZOrder);
    void addChild(Ref<Node> child, int localZOrder, int tag);
    // Removing a node that is not a child does nothing.
    void removeChild(Node* child, bool cleanup = true);
    // Removes the first child with the tag, in draw order.
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    // The first child with the tag in draw order, or null.
    Node* getChildByTag(int tag) const;
    template <typename T>
    T* getChildByTag(int tag) const
    {
        return dynamic_cast<T*>(getChildByTag(tag));
    }
    // In draw order. Loops that add or remove children should iterate over a copy.
    const std::vector<Ref<Node>>& getChildren() const;
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    void setLocalZOrder(int localZOrder);
    int getLocalZOrder() const { return localZOrder_; }
    void reorderChild(Node* child, int localZOrder);
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

    // Life cycle. Subclasses that override a hook call the base version.
    virtual void onEnter();
    virtual void onExit();
    // Called once the node has its parent, before it enters.
    virtual void onAttachedToParent() {}
    // Stops the node's actions, timers and listeners, and its descendants'.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // Per-frame and interval callbacks (Scheduler). A key identifies a callback of this node: scheduling a key
    // that is already scheduled updates its callback and interval instead of adding a second one.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    // interval 0: every frame. Otherwise the first call comes one interval after scheduling, and every call
    // receives the real time elapsed since the previous one.
    void schedule(std::function<void(float)> callback, std::string_view key, float interval = 0);
    void unschedule(std::string_view key);
    bool isScheduled(std::string_view key) const;
    void unscheduleAllCallbacks();

    // Actions (ActionManager). Several may run on a node at once, in the order they were run. Returns the
    // action, or null when it was refused (null, or already running elsewhere).
    Action* runAction(Ref<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    // Stops every running action of this node with the tag.
    void stopActionByTag(int tag);
    // The first running action of this node with the tag, or null.
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // Geometry. The bounding box is the axis-aligned box, in the parent's space, around the transformed content
    // rectangle; it is correct under negative scale and rotation. Hit tests compare it with the touch converted
    // into the parent's space (parent->convertTouchToNodeSpace(touch)).
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Rect getBoundingBox() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch& touch) const { return convertToNodeSpace(touch.location); }
    // The same, measured from the anchor point instead of the bottom-left corner of the content.
    Vec2 convertToNodeSpaceAR(Vec2 worldPoint) const
    {
        return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
    }
    Vec2 convertToWorldSpaceAR(Vec2 nodePoint) const
    {
        return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
    }

    // Drawing. visit() skips an invisible node and its subtree and draws in draw order; draw() emits this
    // node's own quads (a plain node has none) and must not add, remove or reorder nodes: do that in update().
    virtual void visit(DrawContext& context, const AffineTransform& parentToWorld);
    virtual void draw(DrawContext& context, const AffineTransform& nodeToWorld);
    // For a node with many children laid out in its own space (a grid, a list): visit() skips every child whose
    // position lies more than `margin` points (this node's space) outside the visible rectangle, without
    // visiting its subtree. The margin must cover how far a child draws from its position. 0, the default,
    // visits every child.
    void setChildCullMargin(float margin) { childCullMargin_ = margin > 0 ? margin : 0; }
    float getChildCullMargin() const { return childCullMargin_; }

    // Visits every node of the subtree in draw order, visible or not (touch priority is the reverse). The
    // visitor must not change the graph.
    template <typename Visitor>
    void forEachInDrawOrder(Visitor&& visitor)
    {
        sortChildren();
        std::size_t i = 0;
        for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) {
            children_[i]->forEachInDrawOrder(visitor);
        }
        visitor(*this);
        for (; i < children_.size(); ++i) {
            children_[i]->forEachInDrawOrder(visitor);
        }
    }

protected:
    ~Node() override;

private:
    friend class EventDispatcher;

    void sortChildren() const;
    void insertChild(Ref<Node> child, int localZOrder);
    bool isAncestorOf(const Node* node) const;

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    mutable AffineTransform toParent_;
    mutable bool transformDirty_ = false;

    bool visible_ = true;
    float childCullMargin_ = 0;
    std::uint8_t opacity_ = 255;
    Color3B color_;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;

    Node* parent_ = nullptr;
    mutable std::vector<Ref<Node>> children_;
    mutable bool childrenDirty_ = false;
    int localZOrder_ = 0;
    std::uint64_t orderOfArrival_ = 0;
    std::uint64_t nextArrival_ = 0;
    int tag_ = kInvalidTag;

    bool running_ = false;
    bool hasTimers_ = false;
    int listenerCount_ = 0; // kept by the event dispatcher
};

} // namespace zen
