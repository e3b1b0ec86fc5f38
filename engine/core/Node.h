#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;
class ActionManager;
class RenderQueue;
class Scheduler;

// Tag of a node or action that has none.
inline constexpr int INVALID_TAG = -1;

// Bits passed down the render traversal.
enum NodeFlags : uint32_t {
    FLAGS_NONE = 0,
    FLAGS_TRANSFORM_DIRTY = 1u << 0,
};

// A node of the scene graph. Children are retained by their parent and drawn
// in local z-order (ties keep insertion order): negative z below the parent's
// own drawing, zero and above on top of it.
//
// Geometry: the anchor point is a fraction of the content size; position
// places the anchor in the parent's space; scale and rotation (degrees,
// clockwise positive) turn around the anchor. A node that ignores the anchor
// for position (layers, scenes) keeps its bottom-left corner at `position`
// while still scaling and turning around the anchor.
//
// Life cycle, for the node and every descendant: onEnter when it joins a
// running scene, onEnterTransitionDidFinish when the scene's entering fade is
// over (at once when added to an already running scene), then
// onExitTransitionDidStart and onExit when it leaves. Overrides must call the
// base. While not running, its actions and timers are paused.
class Node : public Ref {
public:
    static Node* create();
    virtual bool init();

    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return mPosition; }
    void getPosition(float* x, float* y) const;
    void setPositionX(float x) { setPosition(Vec2(x, mPosition.y)); }
    void setPositionY(float y) { setPosition(Vec2(mPosition.x, y)); }
    float getPositionX() const { return mPosition.x; }
    float getPositionY() const { return mPosition.y; }

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return mAnchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return mIgnoreAnchorPointForPosition; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return mContentSize; }

    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The x scale; callers that set different x and y scales ask for each.
    float getScale() const { return mScaleX; }
    float getScaleX() const { return mScaleX; }
    float getScaleY() const { return mScaleY; }

    virtual void setRotation(float degrees);
    float getRotation() const { return mRotation; }

    // Transform from this node's space to its parent's.
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Like the two above but relative to the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    // The content rectangle after this node's transform, in the parent's space.
    Rect getBoundingBox() const;

    virtual void setVisible(bool visible);
    bool isVisible() const { return mVisible; }

    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return mOpacity; }
    // Own opacity times the cascaded opacity of the ancestors.
    uint8_t getDisplayedOpacity() const;
    // When enabled, children multiply their opacity by this node's.
    void setCascadeOpacityEnabled(bool enabled) { mCascadeOpacity = enabled; }
    bool isCascadeOpacityEnabled() const { return mCascadeOpacity; }

    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return mColor; }

    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return mLocalZOrder; }
    // Compatibility name of setLocalZOrder.
    void setZOrder(int z) { setLocalZOrder(z); }
    // Draw order across the whole scene: quads with a higher global z-order
    // are drawn after all lower ones; 0 keeps the tree order.
    void setGlobalZOrder(float z) { mGlobalZOrder = z; }
    float getGlobalZOrder() const { return mGlobalZOrder; }

    void setTag(int tag) { mTag = tag; }
    int getTag() const { return mTag; }
    void setName(const std::string& name) { mName = name; }
    const std::string& getName() const { return mName; }
    void setUserData(void* data) { mUserData = data; }
    void* getUserData() const { return mUserData; }

    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    // cleanup: also stop the child's actions and timers (recursively).
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren();
    void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    void reorderChild(Node* child, int localZOrder);

    Node* getParent() const { return mParent; }
    // In insertion order until the next draw sorts them by z-order.
    const std::vector<Node*>& getChildren() const { return mChildren; }
    std::size_t getChildrenCount() const { return mChildren.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    template <class T> T getChildByTag(int tag) const { return dynamic_cast<T>(getChildByTag(tag)); }
    template <class T> T getChildByName(const std::string& name) const {
        return dynamic_cast<T>(getChildByName(name));
    }
    // Sorts children by z-order now if needed (the draw does it anyway).
    void sortAllChildren();

    // The action runs on this node's action manager (default: the
    // Director's). Returns the action.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    int getNumberOfRunningActions() const;
    // Moves nothing: actions already running on the old manager are stopped.
    void setActionManager(ActionManager* manager);
    ActionManager* getActionManager() const { return mActionManager; }

    void setScheduler(Scheduler* scheduler);
    Scheduler* getScheduler() const { return mScheduler; }
    // Calls update(dt) every frame of this node's scheduler.
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    // Calls fn every `interval` seconds (0: every frame) until unscheduled.
    void schedule(const std::function<void(float)>& fn, float interval, const std::string& key);
    void schedule(const std::function<void(float)>& fn, const std::string& key);
    // repeat: extra runs after the first (so repeat 0 runs once); delay
    // before the first run.
    void schedule(const std::function<void(float)>& fn, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(const std::function<void(float)>& fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // Pauses / resumes this node's actions and timers (not its children's).
    virtual void pause();
    virtual void resume();

    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    bool isRunning() const { return mRunning; }
    // Stops the actions and timers of this node and all descendants.
    virtual void cleanup();

    // Sorts, transforms and queues this subtree. Subclasses that draw
    // override draw(), not visit().
    virtual void visit(RenderQueue& queue, const AffineTransform& parentTransform, uint32_t parentFlags);
    virtual void draw(RenderQueue& queue, const AffineTransform& transform, uint32_t flags);

    // Order in which the last traversal reached this node (touch priority).
    uint32_t getOrderOfArrival() const { return mOrderOfArrival; }

protected:
    Node();
    ~Node() override;

    // Displayed opacity as of the current traversal (valid inside draw()).
    uint8_t displayedOpacityInVisit() const { return mVisitOpacity; }
    void setTransformDirty() { mTransformDirty = true; }

    Vec2 mPosition;
    Vec2 mAnchorPoint;
    Size mContentSize;
    float mScaleX = 1;
    float mScaleY = 1;
    float mRotation = 0;
    bool mIgnoreAnchorPointForPosition = false;

    bool mVisible = true;
    uint8_t mOpacity = 255;
    bool mCascadeOpacity = false;
    Color3B mColor;

    int mLocalZOrder = 0;
    float mGlobalZOrder = 0;
    int mTag = INVALID_TAG;
    std::string mName;
    void* mUserData = nullptr;

    Node* mParent = nullptr;
    std::vector<Node*> mChildren;

    bool mRunning = false;
    bool mTransitionFinished = false;

private:
    void insertChild(Node* child, int z);
    void detachChild(Node* child, std::size_t index, bool cleanup);

    mutable AffineTransform mTransform;
    mutable bool mTransformDirty = true;
    bool mReorderDirty = false;
    uint8_t mVisitOpacity = 255;
    uint32_t mArrival = 0;        // insertion stamp, tie-break of local z
    uint32_t mOrderOfArrival = 0; // traversal stamp of the last touch ordering
    uint32_t mTouchEpoch = 0;     // which touch ordering stamped it

    ActionManager* mActionManager = nullptr;
    Scheduler* mScheduler = nullptr;

    friend class EventDispatcher;
};

} // namespace engine
