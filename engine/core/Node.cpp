/*
 * Implements the scene tree's node. A parent holds a reference to each child, while the child's
 * mParent is a plain pointer that is cleared on removal. Transform setters store a value and mark
 * the matrix dirty, and it is rebuilt when next asked for. Joining a running parent sends a child
 * through onEnter, which resumes its actions and schedules; leaving sends it through onExit, which
 * pauses them. visit walks the tree downwards, combining transforms and opacity, and draws each
 * node between its negative and its other children.
 */
#include "engine/core/Node.h"

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/RenderQueue.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Log.h"
#include "engine/services/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Insertion stamps make equal z-orders keep the order children were added in.
uint32_t gArrivalCounter = 0;
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
} // namespace

Node::Node() {
    Director* director = Director::getInstance();
    mActionManager = director->getActionManager();
    // Both managers are retained because the node calls them until its destructor, even if the
    // director has let go of them by then.
    mActionManager->retain();
    mScheduler = director->getScheduler();
    mScheduler->retain();
}

Node::~Node() {
    for (Node* child : mChildren) {
        // A child that someone else still holds outlives this node, so its back pointer must not
        // be left dangling.
        child->mParent = nullptr;
        child->release();
    }
    mChildren.clear();
    mActionManager->removeAllActionsFromTarget(this);
    mActionManager->release();
    // The callback made in scheduleUpdateWithPriority captures this node's address, so it has to
    // go before the memory does.
    mScheduler->unscheduleAllForTarget(this);
    mScheduler->release();
    if (EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher()) {
        dispatcher->removeEventListenersForTarget(this);
    }
}

Node* Node::create() {
    Node* node = new Node();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool Node::init() {
    return true;
}

void Node::setPosition(const Vec2& position) {
    mPosition = position;
    mTransformDirty = true;
}

void Node::getPosition(float* x, float* y) const {
    *x = mPosition.x;
    *y = mPosition.y;
}

void Node::setAnchorPoint(const Vec2& anchor) {
    mAnchorPoint = anchor;
    mTransformDirty = true;
}

Vec2 Node::getAnchorPointInPoints() const {
    return {mAnchorPoint.x * mContentSize.width, mAnchorPoint.y * mContentSize.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    mIgnoreAnchorPointForPosition = ignore;
    mTransformDirty = true;
}

void Node::setContentSize(const Size& size) {
    mContentSize = size;
    mTransformDirty = true;
}

void Node::setScale(float scale) {
    mScaleX = mScaleY = scale;
    mTransformDirty = true;
}

void Node::setScale(float scaleX, float scaleY) {
    mScaleX = scaleX;
    mScaleY = scaleY;
    mTransformDirty = true;
}

void Node::setScaleX(float scaleX) {
    mScaleX = scaleX;
    mTransformDirty = true;
}

void Node::setScaleY(float scaleY) {
    mScaleY = scaleY;
    mTransformDirty = true;
}

void Node::setRotation(float degrees) {
    mRotation = degrees;
    mTransformDirty = true;
}

// Rebuilds the cached matrix only after a setter marked it dirty. Members that feed it must
// therefore be changed together with mTransformDirty.
const AffineTransform& Node::getNodeToParentTransform() const {
    if (mTransformDirty) {
        float c = 1, s = 0;
        if (mRotation != 0) {
            float radians = mRotation * kDegToRad;
            c = std::cos(radians);
            s = std::sin(radians);
        }
        // Clockwise rotation in a y-up space.
        AffineTransform& t = mTransform;
        // At 90 degrees and scale 1 this gives, up to rounding, a = 0, b = -1, c = 1 and d = 0, so
        // the point (1, 0) maps to (0, -1): right turns to down.
        t.a = c * mScaleX;
        t.b = -s * mScaleX;
        t.c = s * mScaleY;
        t.d = c * mScaleY;
        Vec2 anchor = getAnchorPointInPoints();
        // Shifts the origin so that the scaled and rotated anchor lands on mPosition. Position
        // (100, 50), size 40 by 20, anchor (0.5, 0.5) and scale 2 without rotation give tx = 100 -
        // 40 = 60 and ty = 50 - 20 = 30.
        t.tx = mPosition.x - (t.a * anchor.x + t.c * anchor.y);
        t.ty = mPosition.y - (t.b * anchor.x + t.d * anchor.y);
        // Adds the unscaled anchor offset back. The position then names the lower-left corner of
        // the untransformed node, while scaling and rotation still work about the anchor.
        if (mIgnoreAnchorPointForPosition) {
            t.tx += anchor.x;
            t.ty += anchor.y;
        }
        mTransformDirty = false;
    }
    return mTransform;
}

AffineTransform Node::getParentToNodeTransform() const {
    return getNodeToParentTransform().inverse();
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = mParent; p; p = p->mParent) {
        // Each ancestor is multiplied in on the left, so a point goes through the node's own
        // matrix first and the root's last.
        t = p->getNodeToParentTransform() * t;
    }
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

// Measures from the anchor instead of the lower-left corner: in a 40 by 20 node anchored at its
// middle, the local point (20, 10) becomes (0, 0).
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

// The result is in the parent's space, so it follows position, scale and rotation.
Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(Rect(0, 0, mContentSize.width, mContentSize.height));
}

void Node::setVisible(bool visible) {
    mVisible = visible;
}

void Node::setOpacity(uint8_t opacity) {
    mOpacity = opacity;
}

uint8_t Node::getDisplayedOpacity() const {
    unsigned inherited = 255;
    // Climbs as long as each parent cascades, and counts 255 where that stops. An opacity of 128
    // under a cascading parent displayed at 128 gives 128 * 128 / 255 = 64, rounded down.
    if (mParent && mParent->mCascadeOpacity) {
        inherited = mParent->getDisplayedOpacity();
    }
    return static_cast<uint8_t>(mOpacity * inherited / 255);
}

void Node::setColor(const Color3B& color) {
    mColor = color;
}

void Node::setLocalZOrder(int z) {
    // The arrival stamp is not renewed here, unlike in reorderChild, so among equal z-orders the
    // node is placed by when it was added.
    if (mLocalZOrder == z) {
        return;
    }
    mLocalZOrder = z;
    if (mParent) {
        mParent->mReorderDirty = true;
    }
}

void Node::insertChild(Node* child, int z) {
    child->retain();
    // Parent, z-order and list entry are all in place before onEnter runs, so the callback can
    // already use them.
    child->mParent = this;
    child->mLocalZOrder = z;
    child->mArrival = ++gArrivalCounter;
    mChildren.push_back(child);
    mReorderDirty = true;
    if (mRunning) {
        child->onEnter();
        // While the parent is still in a transition this call is left out; the child gets it later
        // from the parent's own onEnterTransitionDidFinish.
        if (mTransitionFinished) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::addChild(Node* child) {
    // Null is tested here because the z-order and tag are read from the child before the full
    // overload can check it.
    if (child) {
        addChild(child, child->mLocalZOrder, child->mTag);
    }
}

void Node::addChild(Node* child, int localZOrder) {
    if (child) {
        addChild(child, localZOrder, child->mTag);
    }
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) {
        log("addChild: null child ignored");
        return;
    }
    // A second parent would overwrite mParent and leave the child in two lists, so it must be
    // removed from the first one beforehand.
    if (child->mParent) {
        log("addChild: node already has a parent; ignored");
        return;
    }
    if (child == this) {
        log("addChild: a node cannot be its own child; ignored");
        return;
    }
    child->mTag = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) {
        log("addChild: null child ignored");
        return;
    }
    child->mName = name;
    addChild(child, localZOrder, child->mTag);
}

void Node::detachChild(Node* child, std::size_t index, bool cleanup) {
    (void)index;
    // Keep the child alive through its exit callbacks, which may remove it
    // (or others) themselves.
    child->retain();
    // The exit callbacks run while the child is still linked, so they can reach the parent.
    if (mRunning && child->mRunning) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    // The callbacks may have changed the list or removed the child already, so it is looked up
    // again. The release inside the test gives back the reference from insertChild; the last one
    // gives back the temporary reference taken above.
    auto it = std::find(mChildren.begin(), mChildren.end(), child);
    if (it != mChildren.end() && child->mParent == this) {
        mChildren.erase(it);
        child->mParent = nullptr;
        child->release();
    }
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) {
        return;
    }
    auto it = std::find(mChildren.begin(), mChildren.end(), child);
    if (it == mChildren.end()) {
        return;
    }
    detachChild(child, static_cast<std::size_t>(it - mChildren.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    } else {
        log("removeChildByTag: no child with tag %d", tag);
    }
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) {
        removeChild(child, cleanup);
    }
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    std::vector<Node*> children;
    // The list is emptied first, so callbacks cannot disturb the loop. A child that removes itself
    // meanwhile is not found in mChildren and so is not released twice, and children added
    // meanwhile stay.
    children.swap(mChildren);
    for (Node* child : children) {
        if (mRunning && child->mRunning) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) {
            child->cleanup();
        }
        child->mParent = nullptr;
        child->release();
    }
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (mParent) {
        mParent->removeChild(this, cleanup);
    }
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (child && child->mParent == this) {
        // The fresh stamp moves the child behind its equals in the list, so it is drawn after them
        // even when its z-order does not change.
        child->mArrival = ++gArrivalCounter;
        child->mLocalZOrder = localZOrder;
        mReorderDirty = true;
    }
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : mChildren) {
        if (child->mTag == tag) {
            return child;
        }
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : mChildren) {
        if (child->mName == name) {
            return child;
        }
    }
    return nullptr;
}

void Node::sortAllChildren() {
    if (!mReorderDirty) {
        return;
    }
    // Insertion sort: no allocation, and children are nearly always sorted.
    auto before = [](const Node* l, const Node* r) {
        return l->mLocalZOrder < r->mLocalZOrder ||
               (l->mLocalZOrder == r->mLocalZOrder && l->mArrival < r->mArrival);
    };
    for (std::size_t i = 1; i < mChildren.size(); ++i) {
        Node* n = mChildren[i];
        std::size_t j = i;
        // Moves n left past larger entries only. With z-orders 0, 0, 1 and a new 0 at the end, the
        // new child passes the 1 and stops after the older zeros, whose stamps are lower.
        while (j > 0 && before(n, mChildren[j - 1])) {
            mChildren[j] = mChildren[j - 1];
            --j;
        }
        mChildren[j] = n;
    }
    mReorderDirty = false;
}

Action* Node::runAction(Action* action) {
    if (!action) {
        log("runAction: null action ignored");
        return nullptr;
    }
    // The last argument asks for a paused start while the node is not running; the resume in
    // onEnter then sets the action going.
    mActionManager->addAction(action, this, !mRunning);
    return action;
}

void Node::stopAllActions() {
    mActionManager->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    mActionManager->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    mActionManager->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    mActionManager->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return mActionManager->getActionByTag(tag, this);
}

int Node::getNumberOfRunningActions() const {
    return mActionManager->getNumberOfRunningActionsInTarget(this);
}

void Node::setActionManager(ActionManager* manager) {
    if (!manager || manager == mActionManager) {
        return;
    }
    // Actions are dropped, not carried over, because the node would no longer reach them through
    // its new manager.
    mActionManager->removeAllActionsFromTarget(this);
    manager->retain();
    mActionManager->release();
    mActionManager = manager;
}

void Node::setScheduler(Scheduler* scheduler) {
    if (!scheduler || scheduler == mScheduler) {
        return;
    }
    // As with the action manager, existing schedules end here and have to be set up again on the
    // new scheduler.
    mScheduler->unscheduleAllForTarget(this);
    scheduler->retain();
    mScheduler->release();
    mScheduler = scheduler;
}

void Node::scheduleUpdate() {
    scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority) {
    // The lambda calls the virtual update, so a subclass needs only to override that and call
    // scheduleUpdate.
    mScheduler->scheduleUpdate(
        this, priority, [this](float dt) { update(dt); }, !mRunning);
}

void Node::unscheduleUpdate() {
    mScheduler->unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(const std::function<void(float)>& fn, float interval, const std::string& key) {
    mScheduler->schedule(fn, this, interval, Scheduler::REPEAT_FOREVER, 0, !mRunning, key);
}

void Node::schedule(const std::function<void(float)>& fn, const std::string& key) {
    schedule(fn, 0, key);
}

void Node::schedule(const std::function<void(float)>& fn, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    mScheduler->schedule(fn, this, interval, repeat, delay, !mRunning, key);
}

void Node::scheduleOnce(const std::function<void(float)>& fn, float delay, const std::string& key) {
    mScheduler->schedule(fn, this, 0, 0, delay, !mRunning, key);
}

void Node::unschedule(const std::string& key) {
    mScheduler->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return mScheduler->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    mScheduler->unscheduleAllForTarget(this);
}

// Acts on this node alone; children are paused and resumed by their own onExit and onEnter.
void Node::pause() {
    mScheduler->pauseTarget(this);
    mActionManager->pauseTarget(this);
}

void Node::resume() {
    mScheduler->resumeTarget(this);
    mActionManager->resumeTarget(this);
}

void Node::onEnter() {
    mTransitionFinished = false;
    // Set before the loop, because insertChild enters a new child only when its parent is running.
    mRunning = true;
    // By index: an onEnter may add children (those enter in addChild).
    for (std::size_t i = 0; i < mChildren.size(); ++i) {
        // A child added during this loop was already entered by insertChild, and this test keeps
        // it from entering twice.
        if (!mChildren[i]->mRunning) {
            mChildren[i]->onEnter();
        }
    }
    resume();
}

void Node::onEnterTransitionDidFinish() {
    mTransitionFinished = true;
    for (std::size_t i = 0; i < mChildren.size(); ++i) {
        if (mChildren[i]->mRunning) {
            mChildren[i]->onEnterTransitionDidFinish();
        }
    }
}

void Node::onExitTransitionDidStart() {
    for (std::size_t i = 0; i < mChildren.size(); ++i) {
        mChildren[i]->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    pause();
    // Cleared before the children leave, so that a child added by one of their callbacks is not
    // entered into a node that is going away.
    mRunning = false;
    for (std::size_t i = 0; i < mChildren.size(); ++i) {
        if (mChildren[i]->mRunning) {
            mChildren[i]->onExit();
        }
    }
}

// Ends actions and schedules for the whole subtree, where onExit only pauses them. Removing a
// child with cleanup false keeps them for when it is added again.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    for (std::size_t i = 0; i < mChildren.size(); ++i) {
        mChildren[i]->cleanup();
    }
}

void Node::visit(RenderQueue& queue, const AffineTransform& parentTransform, uint32_t parentFlags) {
    // A hidden node hides its whole subtree, since the children are visited only from here.
    if (!mVisible) {
        return;
    }
    uint32_t flags = parentFlags;
    // Has to be read before getNodeToParentTransform, which clears it. The flag is passed down
    // because a change here also moves all descendants.
    if (mTransformDirty) {
        flags |= FLAGS_TRANSFORM_DIRTY;
    }
    AffineTransform world = parentTransform * getNodeToParentTransform();
    // Takes the parent's value from the current walk instead of climbing the tree as
    // getDisplayedOpacity does. That works because a parent stores mVisitOpacity before it visits
    // its children.
    unsigned inherited = (mParent && mParent->mCascadeOpacity) ? mParent->mVisitOpacity : 255;
    mVisitOpacity = static_cast<uint8_t>(mOpacity * inherited / 255);

    sortAllChildren();
    std::size_t i = 0;
    // Needs the sorted list. With z-orders -2, -1, 0 and 3, the first two are drawn behind this
    // node; i then carries on in the second loop, which draws the other two in front.
    for (; i < mChildren.size() && mChildren[i]->mLocalZOrder < 0; ++i) {
        mChildren[i]->visit(queue, world, flags);
    }
    draw(queue, world, flags);
    for (; i < mChildren.size(); ++i) {
        mChildren[i]->visit(queue, world, flags);
    }
}

void Node::draw(RenderQueue&, const AffineTransform&, uint32_t) {}

} // namespace engine
