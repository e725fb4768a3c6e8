/*
 * Keeps a tree of nodes and passes entering, leaving, cleaning up and drawing down it. The
 * transform setters only store a value and mark the cached matrix dirty, and child changes mark
 * the order dirty; both are worked out when something next asks for them. Timers and actions live
 * in the director's scheduler and action manager, keyed by the node, and follow its running state:
 * paused on exit, resumed on enter. The enter, exit and cleanup loops walk a copy of the child
 * list, since a hook may change it.
 */
#include "engine/scene/Node.h"

#include <cmath>
#include <numbers>

#include "engine/action/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace zen {

namespace {
constexpr std::string_view kUpdateKey = "zen.Node.update";
constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

std::uint8_t scaleChannel(std::uint8_t value, std::uint8_t by)
{
    // Integer division rounds down: 128 by 128 gives 16384 / 255 = 64, while 255 leaves the value
    // unchanged.
    return static_cast<std::uint8_t>(static_cast<unsigned>(value) * by / 255u);
}
} // namespace

Ref<Node> Node::create()
{
    return makeRef<Node>();
}

Node::~Node()
{
    for (const auto& child : children_) {
        // A child may outlive this node through another Ref, and its plain parent pointer would
        // then dangle.
        child->parent_ = nullptr;
    }
    // Only nodes that ever registered something touch the director, so destroying plain nodes stays cheap.
    if (hasTimers_) {
        Director::shared().getScheduler().unscheduleAll(this);
    }
    if (listenerCount_ > 0) {
        Director::shared().getEventDispatcher().removeListenersForNode(this);
    }
}

void Node::setPosition(Vec2 position)
{
    position_ = position;
    transformDirty_ = true;
}

void Node::setAnchorPoint(Vec2 anchor)
{
    anchor_ = anchor;
    transformDirty_ = true;
}

void Node::setContentSize(Size size)
{
    contentSize_ = size;
    transformDirty_ = true;
}

void Node::setScale(float scale)
{
    setScale(scale, scale);
}

void Node::setScale(float scaleX, float scaleY)
{
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    transformDirty_ = true;
}

void Node::setScaleX(float scaleX)
{
    setScale(scaleX, scaleY_);
}

void Node::setScaleY(float scaleY)
{
    setScale(scaleX_, scaleY);
}

void Node::setRotation(float degrees)
{
    rotation_ = degrees;
    transformDirty_ = true;
}

bool Node::isVisibleWithAncestors() const
{
    for (const Node* node = this; node; node = node->parent_) {
        if (!node->visible_) {
            return false;
        }
    }
    return true;
}

std::uint8_t Node::getDisplayedOpacity() const
{
    // The node's own flag decides, not its parent's. The recursion climbs until a node that does
    // not cascade or has no parent, whose own opacity is taken as it is.
    if (!cascadeOpacity_ || !parent_) {
        return opacity_;
    }
    return scaleChannel(opacity_, parent_->getDisplayedOpacity());
}

Color3B Node::getDisplayedColor() const
{
    if (!cascadeColor_ || !parent_) {
        return color_;
    }
    const Color3B by = parent_->getDisplayedColor();
    return {scaleChannel(color_.r, by.r), scaleChannel(color_.g, by.g), scaleChannel(color_.b, by.b)};
}

void Node::addChild(Ref<Node> child)
{
    const int localZOrder = child ? child->localZOrder_ : 0;
    insertChild(std::move(child), localZOrder);
}

void Node::addChild(Ref<Node> child, int localZOrder)
{
    insertChild(std::move(child), localZOrder);
}

void Node::addChild(Ref<Node> child, int localZOrder, int tag)
{
    if (child) {
        child->tag_ = tag;
    }
    insertChild(std::move(child), localZOrder);
}

bool Node::isAncestorOf(const Node* node) const
{
    for (const Node* n = node; n; n = n->parent_) {
        if (n == this) {
            return true;
        }
    }
    return false;
}

void Node::insertChild(Ref<Node> child, int localZOrder)
{
    if (!child) {
        log::warning("Node: addChild of a null node ignored");
        return;
    }
    if (child->parent_) {
        log::warning("Node: addChild of a node that already has a parent ignored");
        return;
    }
    // The walk up starts at this node itself, so adding a node to itself is refused too.
    if (child->isAncestorOf(this)) {
        log::warning("Node: addChild would make a cycle; ignored");
        return;
    }
    Node* added = child.get();
    added->parent_ = this;
    added->localZOrder_ = localZOrder;
    added->orderOfArrival_ = nextArrival_++;
    children_.push_back(std::move(child));
    childrenDirty_ = true;
    added->onAttachedToParent();
    // If this node is not running, the child waits: this node's own onEnter enters it later.
    if (running_ && added->parent_ == this) {
        added->onEnter();
    }
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (!child || child->parent_ != this) {
        return;
    }
    // children_ may hold the last other reference; this one keeps the child alive through the
    // hooks and the erase.
    Ref<Node> keep(child);
    // Exit runs before cleanup and while parent_ is still set, so a hook can still reach the
    // parent.
    if (child->running_) {
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    // A hook may already have moved the child elsewhere.
    if (child->parent_ != this) {
        return;
    }
    child->parent_ = nullptr;
    // Erasing leaves the other children in their order, so childrenDirty_ need not be set.
    std::erase(children_, keep);
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    } else {
        log::debug("Node: no child with tag %d to remove", tag);
    }
}

void Node::removeAllChildren(bool cleanup)
{
    // The copy keeps the loop valid while removeChild erases. A child that a hook has already
    // taken away is skipped by the parent test there; one that a hook adds stays.
    const std::vector<Ref<Node>> children = children_;
    for (const auto& child : children) {
        removeChild(child.get(), cleanup);
    }
}

void Node::removeFromParent(bool cleanup)
{
    if (parent_) {
        // If the parent held the last reference, this node is destroyed before the call returns,
        // so a caller must not touch it afterwards.
        parent_->removeChild(this, cleanup);
    }
}

Node* Node::getChildByTag(int tag) const
{
    sortChildren();
    for (const auto& child : children_) {
        if (child->tag_ == tag) {
            return child.get();
        }
    }
    return nullptr;
}

const std::vector<Ref<Node>>& Node::getChildren() const
{
    sortChildren();
    return children_;
}

void Node::setLocalZOrder(int localZOrder)
{
    if (parent_) {
        parent_->reorderChild(this, localZOrder);
    } else {
        localZOrder_ = localZOrder;
    }
}

void Node::reorderChild(Node* child, int localZOrder)
{
    if (!child || child->parent_ != this) {
        log::warning("Node: reorderChild of a node that is not a child ignored");
        return;
    }
    child->localZOrder_ = localZOrder;
    // A new number puts the child last among equals: with A = 0 and B = 1 at the same z,
    // reordering A gives it 2, and it draws after B.
    child->orderOfArrival_ = nextArrival_++;
    childrenDirty_ = true;
}

void Node::sortChildren() const
{
    if (!childrenDirty_) {
        return;
    }
    childrenDirty_ = false;
    // Insertion sort: stable, in place (no allocation), and children are nearly sorted between frames.
    auto before = [](const Ref<Node>& a, const Ref<Node>& b) {
        return a->localZOrder_ < b->localZOrder_ ||
               (a->localZOrder_ == b->localZOrder_ && a->orderOfArrival_ < b->orderOfArrival_);
    };
    // With z orders 0, 0, -1 the third child moves two places to the front. A child already in
    // place costs one comparison.
    for (std::size_t i = 1; i < children_.size(); ++i) {
        Ref<Node> moving = std::move(children_[i]);
        std::size_t j = i;
        for (; j > 0 && before(moving, children_[j - 1]); --j) {
            children_[j] = std::move(children_[j - 1]);
        }
        children_[j] = std::move(moving);
    }
}

void Node::onEnter()
{
    if (running_) {
        return;
    }
    // Set before the children enter, so that a child added meanwhile, which the copy below may
    // lack, is entered by insertChild.
    running_ = true;
    if (hasTimers_) {
        Director::shared().getScheduler().resumeTarget(this);
    }
    Director::shared().getActionManager().resumeTarget(this);
    // A copy: an entering child may add or remove its siblings.
    const std::vector<Ref<Node>> children = children_;
    for (const auto& child : children) {
        // A child's hook may take this node out of the scene again; the remaining children must
        // then not enter.
        if (!running_) {
            break;
        }
        if (child->parent_ == this) {
            child->onEnter();
        }
    }
}

void Node::onExit()
{
    if (!running_) {
        return;
    }
    // Cleared first, so that a child added while leaving is not entered by insertChild.
    running_ = false;
    if (hasTimers_) {
        Director::shared().getScheduler().pauseTarget(this);
    }
    Director::shared().getActionManager().pauseTarget(this);
    const std::vector<Ref<Node>> children = children_;
    for (const auto& child : children) {
        if (child->parent_ == this) {
            child->onExit();
        }
    }
}

void Node::cleanup()
{
    Director& director = Director::shared();
    director.getActionManager().cleanupTarget(this);
    unscheduleAllCallbacks();
    if (listenerCount_ > 0) {
        director.getEventDispatcher().removeListenersForNode(this);
    }
    const std::vector<Ref<Node>> children = children_;
    for (const auto& child : children) {
        child->cleanup();
    }
}

void Node::scheduleUpdate()
{
    // The lambda holds a bare this; unscheduleAll in the destructor keeps the callback from
    // outliving the node. The fixed key makes a repeated call replace the callback, and lets
    // unscheduleUpdate find it.
    schedule([this](float dt) { update(dt); }, kUpdateKey, 0);
}

void Node::unscheduleUpdate()
{
    unschedule(kUpdateKey);
}

void Node::update(float) {}

void Node::schedule(std::function<void(float)> callback, std::string_view key, float interval)
{
    if (!callback) {
        log::warning("Node: schedule without a callback ignored");
        return;
    }
    hasTimers_ = true;
    // Outside the running scene the timer starts paused; onEnter resumes it because hasTimers_ is
    // set.
    Director::shared().getScheduler().schedule(this, key, std::move(callback), interval, !running_);
}

void Node::unschedule(std::string_view key)
{
    if (hasTimers_) {
        Director::shared().getScheduler().unschedule(this, key);
    }
}

bool Node::isScheduled(std::string_view key) const
{
    return hasTimers_ && Director::shared().getScheduler().isScheduled(this, key);
}

void Node::unscheduleAllCallbacks()
{
    if (hasTimers_) {
        Director::shared().getScheduler().unscheduleAll(this);
        hasTimers_ = false;
    }
}

Action* Node::runAction(Ref<Action> action)
{
    Action* raw = action.get();
    Director::shared().getActionManager().addAction(std::move(action), this, !running_);
    // The Ref has been moved into the manager, so whether the action was accepted is read from its
    // target.
    return raw && raw->getTarget() == this ? raw : nullptr;
}

void Node::stopAllActions()
{
    Director::shared().getActionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action)
{
    if (action && action->getTarget() == this) {
        Director::shared().getActionManager().removeAction(action);
    }
}

void Node::stopActionByTag(int tag)
{
    Director::shared().getActionManager().removeActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const
{
    return Director::shared().getActionManager().getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const
{
    return Director::shared().getActionManager().getNumberOfRunningActions(this);
}

AffineTransform Node::getNodeToParentTransform() const
{
    if (transformDirty_) {
        transformDirty_ = false;
        const float radians = rotation_ * kRadiansPerDegree;
        const float cosine = std::cos(radians);
        const float sine = std::sin(radians);
        // Clockwise rotation with y up: (0, 1) turned by 90 degrees becomes (1, 0).
        AffineTransform t{cosine * scaleX_, -sine * scaleX_, sine * scaleY_, cosine * scaleY_, 0, 0};
        const Vec2 pivot = getAnchorPointInPoints();
        // Subtracting the scaled and rotated pivot puts the anchor exactly on position_. With size
        // 100 x 40, anchor (0.5, 0.5), scale 2 and position (200, 100), the pivot is (50, 20), the
        // offset (100, 40) and the translation (100, 60); the pivot then maps to (200, 100).
        const Vec2 offset = t.applyToVector(pivot);
        t.tx = position_.x - offset.x;
        t.ty = position_.y - offset.y;
        toParent_ = t;
    }
    return toParent_;
}

AffineTransform Node::getNodeToWorldTransform() const
{
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) {
        // The right-hand transform applies first, so each parent multiplies from the left. The
        // product is not cached: every call walks up to the root.
        t = p->getNodeToParentTransform() * t;
    }
    return t;
}

Rect Node::getBoundingBox() const
{
    return getNodeToParentTransform().applyToRect(Rect(Vec2(), contentSize_));
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const
{
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const
{
    return getNodeToWorldTransform().apply(nodePoint);
}

void Node::visit(DrawContext& context, const AffineTransform& parentToWorld)
{
    if (!visible_) {
        return;
    }
    const AffineTransform nodeToWorld = parentToWorld * getNodeToParentTransform();
    sortChildren();
    Rect shown;
    // The inverse below needs a non-zero determinant, so a node scaled to 0 visits its children
    // without culling.
    const bool culling = childCullMargin_ > 0 && context.visible.enabled &&
                         nodeToWorld.a * nodeToWorld.d - nodeToWorld.b * nodeToWorld.c != 0;
    if (culling) {
        const ClipRect& v = context.visible;
        const Rect local = nodeToWorld.inverse().applyToRect(Rect(v.x, v.y, v.width, v.height));
        // The visible rectangle in this node's space, grown on each side: with a margin of 50, an
        // x range of 0 to 480 becomes -50 to 530.
        shown = Rect(local.minX() - childCullMargin_, local.minY() - childCullMargin_,
                     local.size.width + 2 * childCullMargin_, local.size.height + 2 * childCullMargin_);
    }
    const auto visitChild = [&](Node& child) {
        if (!culling || shown.containsPoint(child.position_)) {
            child.visit(context, nodeToWorld);
        }
    };
    std::size_t i = 0;
    // Sorting has put negative z first, so i stops where the node itself belongs and the loop
    // after draw carries on from there.
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) {
        visitChild(*children_[i]);
    }
    draw(context, nodeToWorld);
    for (; i < children_.size(); ++i) {
        visitChild(*children_[i]);
    }
}

void Node::draw(DrawContext&, const AffineTransform&) {}

} // namespace zen
