/*
 * Keeps listeners in lists and calls them for named events and touches. Since callbacks may add or
 * remove listeners, mDispatchDepth guards the lists: above zero, additions wait in the pending
 * lists, removals just clear mRegistered, and flushPending settles both when the outermost
 * dispatch ends. A beginning touch stamps the visible nodes of the running scene in draw order,
 * sorts the touch listeners by those stamps and notes its id in each one that claims it. Later
 * phases follow the noted ids and need no sorting.
 */
#include "engine/events/EventDispatcher.h"

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
    // Each entry still holds the reference it got from new in touchForId.
    for (Touch* t : mTouches) {
        t->release();
    }
}

// Callers set mNode and the priority first, because the node count below depends on mNode. The
// reference taken here is given back in flushPending, and the sequence number later settles ties
// between touch listeners.
void EventDispatcher::registerListener(EventListener* listener) {
    listener->retain();
    listener->mRegistered = true;
    listener->mSequence = ++mSequence;
    if (listener->mNode) {
        ++mNodeListeners;
    }
    if (listener->getType() == EventListener::Type::CUSTOM) {
        auto* custom = static_cast<EventListenerCustom*>(listener);
        // Appending to the live list now would let a running loop reach the new listener within
        // the same dispatch, and could move the vector's storage under a loop that walks it.
        if (mDispatchDepth > 0) {
            mPendingCustom.push_back(custom);
        } else {
            mCustom[custom->getEventName()].listeners.push_back(custom);
        }
    } else {
        auto* touch = static_cast<EventListenerTouchOneByOne*>(listener);
        if (mDispatchDepth > 0) {
            mPendingTouch.push_back(touch);
        } else {
            mTouchListeners.push_back(touch);
        }
    }
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             std::function<void(EventCustom*)> callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, std::move(callback));
    // dispatchEvent goes by list order alone, so the priority of 1 has no effect on when a custom
    // listener is called.
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    // A listener can be registered only once at a time; a second call is ignored and keeps the
    // first node or priority.
    if (!listener || !node || listener->mRegistered) {
        return;
    }
    listener->mNode = node;
    listener->mFixed = false;
    registerListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener || listener->mRegistered) {
        return;
    }
    listener->mNode = nullptr;
    listener->mFixed = true;
    listener->mFixedPriority = priority;
    registerListener(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->mRegistered) {
        return;
    }
    // Takes effect at once, since the dispatch loops test this flag before each call. It also
    // makes a second removal return early, so the listener enters mRemoved, and is released, once.
    listener->mRegistered = false;
    if (listener->mNode) {
        --mNodeListeners;
    }
    // Lists are compacted (and the listener released) once no dispatch runs.
    mRemoved.push_back(listener);
    if (mDispatchDepth == 0) {
        flushPending();
    }
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    ++mDispatchDepth; // defer compaction while walking the lists
    auto it = mCustom.find(eventName);
    if (it != mCustom.end()) {
        for (EventListenerCustom* l : it->second.listeners) {
            removeEventListener(l);
        }
    }
    // Listeners added during the current dispatch are not in mCustom yet, so the pending list has
    // to be searched as well.
    for (EventListenerCustom* l : mPendingCustom) {
        if (l->getEventName() == eventName) {
            removeEventListener(l);
        }
    }
    if (--mDispatchDepth == 0) {
        flushPending();
    }
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    // The count covers pending listeners too, so at zero no list can hold a match and the walk is
    // skipped.
    if (mNodeListeners <= 0 || !node) {
        return;
    }
    auto drop = [&](EventListener* l) {
        if (l->mRegistered && l->mNode == node) {
            removeEventListener(l);
        }
    };
    ++mDispatchDepth; // defer compaction while walking the lists
    for (auto& [name, list] : mCustom) {
        for (EventListenerCustom* l : list.listeners) {
            drop(l);
        }
    }
    for (EventListenerCustom* l : mPendingCustom) {
        drop(l);
    }
    for (EventListenerTouchOneByOne* l : mTouchListeners) {
        drop(l);
    }
    for (EventListenerTouchOneByOne* l : mPendingTouch) {
        drop(l);
    }
    --mDispatchDepth;
    if (recursive) {
        for (Node* child : node->getChildren()) {
            removeEventListenersForTarget(child, true);
        }
    }
    if (mDispatchDepth == 0) {
        flushPending();
    }
}

void EventDispatcher::removeAllEventListeners() {
    // With the depth raised, removeEventListener only marks and collects. At zero it would compact
    // the very vectors these loops are walking.
    ++mDispatchDepth;
    for (auto& [name, list] : mCustom) {
        for (EventListenerCustom* l : list.listeners) {
            removeEventListener(l);
        }
    }
    for (EventListenerCustom* l : mPendingCustom) {
        removeEventListener(l);
    }
    for (EventListenerTouchOneByOne* l : mTouchListeners) {
        removeEventListener(l);
    }
    for (EventListenerTouchOneByOne* l : mPendingTouch) {
        removeEventListener(l);
    }
    --mDispatchDepth;
    if (mDispatchDepth == 0) {
        flushPending();
    }
}

// The order matters: the lists are compacted while the removed listeners are still alive to be
// tested, then the pending ones are appended, and the releases come last. A listener both added
// and removed during one dispatch is dropped from the pending list and never reaches the main one.
void EventDispatcher::flushPending() {
    auto gone = [](const EventListener* l) { return !l->mRegistered; };
    if (!mRemoved.empty()) {
        for (auto& [name, list] : mCustom) {
            auto& v = list.listeners;
            v.erase(std::remove_if(v.begin(), v.end(), gone), v.end());
        }
        mTouchListeners.erase(std::remove_if(mTouchListeners.begin(), mTouchListeners.end(), gone),
                              mTouchListeners.end());
        mPendingCustom.erase(std::remove_if(mPendingCustom.begin(), mPendingCustom.end(), gone),
                             mPendingCustom.end());
        mPendingTouch.erase(std::remove_if(mPendingTouch.begin(), mPendingTouch.end(), gone),
                            mPendingTouch.end());
    }
    // Appending at the end keeps the order of adding. Entries of mCustom stay even when their list
    // becomes empty.
    for (EventListenerCustom* l : mPendingCustom) {
        mCustom[l->getEventName()].listeners.push_back(l);
    }
    mPendingCustom.clear();
    mTouchListeners.insert(mTouchListeners.end(), mPendingTouch.begin(), mPendingTouch.end());
    mPendingTouch.clear();
    // Releasing may destroy listeners whose callbacks own nodes; nothing
    // above may run after this.
    std::vector<EventListener*> removed;
    // Emptied before the first release, because a destructor may remove more listeners and so
    // enter flushPending again; it then finds only its own entries.
    removed.swap(mRemoved);
    for (EventListener* l : removed) {
        // Someone else may still hold the listener, and it must not keep pointing at a node that
        // may be gone.
        l->mNode = nullptr;
        l->release();
    }
}

// Counts as if pending changes were already made: three listeners, with one removed and one added
// during a dispatch, give 3 - 1 + 1 = 3.
std::size_t EventDispatcher::getCustomListenerCount(const std::string& eventName) const {
    std::size_t n = 0;
    auto it = mCustom.find(eventName);
    if (it != mCustom.end()) {
        for (const EventListenerCustom* l : it->second.listeners) {
            n += l->mRegistered ? 1 : 0;
        }
    }
    for (const EventListenerCustom* l : mPendingCustom) {
        n += (l->mRegistered && l->getEventName() == eventName) ? 1 : 0;
    }
    return n;
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    EventCustom event(eventName, userData);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchEvent(EventCustom* event) {
    // Runs before the enabled test and the lookup, so the observer also sees events that are
    // switched off or have no listeners.
    if (mObserver) {
        mObserver(event->getEventName(), event->getUserData());
    }
    if (!mEnabled) {
        return;
    }
    auto it = mCustom.find(event->getEventName());
    if (it == mCustom.end()) {
        return;
    }
    // While the depth is above zero no list changes, so the reference and
    // the indices stay valid through nested dispatches.
    ++mDispatchDepth;
    const auto& listeners = it->second.listeners;
    for (std::size_t i = 0; i < listeners.size(); ++i) {
        EventListenerCustom* l = listeners[i];
        // Tested right before each call, because an earlier callback may have removed, disabled or
        // emptied this listener.
        if (!l->mRegistered || !l->isEnabled() || !l->onEvent) {
            continue;
        }
        l->retain();
        event->mCurrentTarget = l->mNode;
        l->onEvent(event);
        l->release();
        if (event->isStopped()) {
            break;
        }
    }
    // A nested dispatch goes from 2 to 1 here and leaves the lists alone; only the outermost one
    // reaches zero and flushes.
    if (--mDispatchDepth == 0) {
        flushPending();
    }
}

Touch* EventDispatcher::touchForId(int id, bool create) {
    for (Touch* t : mTouches) {
        if (t->getID() == id) {
            return t;
        }
    }
    if (!create) {
        return nullptr;
    }
    // The reference from new belongs to mTouches. It is released when the touch ends or is
    // cancelled, or in the destructor.
    auto* t = new Touch();
    t->setTouchInfo(id, Vec2::ZERO, true);
    mTouches.push_back(t);
    return t;
}

void EventDispatcher::stampNodes(Node* node, uint32_t& counter) {
    // A hidden node returns unstamped with its whole subtree, so their old epoch keeps them out of
    // the touch order.
    if (!node->isVisible()) {
        return;
    }
    // The two loops below split the children at the first z order that isn't negative, so they
    // must be sorted first.
    node->sortAllChildren();
    const auto& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        stampNodes(children[i], counter);
    }
    // The node is stamped between its negative children and the rest, so a higher stamp means
    // drawn later. Children at z -1, 0 and 2 under a root get 1, 3 and 4, and the root itself gets
    // 2.
    node->mOrderOfArrival = ++counter;
    node->mTouchEpoch = mTouchEpoch;
    for (; i < children.size(); ++i) {
        stampNodes(children[i], counter);
    }
}

void EventDispatcher::collectTouchOrder() {
    // A new epoch outdates all earlier stamps at once, with no need to walk the nodes and clear
    // them.
    ++mTouchEpoch;
    uint32_t counter = 0;
    if (Scene* scene = Director::getInstance()->getRunningScene()) {
        stampNodes(scene, counter);
    }
    mOrdered.clear();
    for (EventListenerTouchOneByOne* l : mTouchListeners) {
        if (!l->mRegistered || !l->isEnabled()) {
            continue;
        }
        // A fixed listener needs no node. The others must have been stamped in this round, which
        // proves their node visible and inside the running scene.
        if (l->mFixed || (l->mNode && l->mNode->mTouchEpoch == mTouchEpoch && l->mNode->isRunning())) {
            mOrdered.push_back(l);
        }
    }
    // Negative fixed priorities, then the scene graph from the top down,
    // then the other fixed priorities.
    auto rank = [](const EventListenerTouchOneByOne* l) {
        // A fixed priority of 0 ranks with the positive ones: priorities -5, 0 and 3 and one node
        // listener are asked in the order -5, node, 0, 3.
        return !l->mFixed ? 1 : l->mFixedPriority < 0 ? 0 : 2;
    };
    std::sort(mOrdered.begin(), mOrdered.end(),
              [&](const EventListenerTouchOneByOne* a, const EventListenerTouchOneByOne* b) {
                  int ra = rank(a), rb = rank(b);
                  if (ra != rb) {
                      return ra < rb;
                  }
                  if (ra == 1) {
                      // Global z order outweighs the stamps, which only decide between nodes that
                      // share it.
                      float za = a->mNode->getGlobalZOrder(), zb = b->mNode->getGlobalZOrder();
                      if (za != zb) {
                          return za > zb;
                      }
                      if (a->mNode != b->mNode) {
                          return a->mNode->mOrderOfArrival > b->mNode->mOrderOfArrival;
                      }
                  } else if (a->mFixedPriority != b->mFixedPriority) {
                      return a->mFixedPriority < b->mFixedPriority;
                  }
                  // std::sort doesn't keep equal elements in order, so the sequence number makes
                  // listeners of one node, or of one fixed priority, go in the order they were
                  // registered.
                  return a->mSequence < b->mSequence;
              });
}

void EventDispatcher::handleTouch(TouchPhase phase, int id, Vec2 designPoint) {
    if (!mEnabled) {
        return;
    }
    // Only beginnings are refused, so touches already down still get their moves and their end.
    if (phase == TouchPhase::BEGAN && Director::getInstance()->isSceneChangePending()) {
        return; // the screen it was aimed at is on its way out
    }
    if (phase == TouchPhase::BEGAN) {
        if (Touch* stale = touchForId(id, false)) {
            // The finger is down again, so its lifting was lost on the way:
            // whoever took it hears it cancelled first, or a menu would keep
            // its button pressed and refuse every touch after.
            handleTouch(TouchPhase::CANCELLED, id, stale->getLocation());
        }
    }
    // A stale touch of this id was dropped by the cancel above, so a beginning gets a new Touch.
    Touch* touch = touchForId(id, phase == TouchPhase::BEGAN);
    if (!touch) {
        return; // moved / ended without a beginning
    }
    // For an ending phase passOnTouch gives up the reference of mTouches; this one keeps the touch
    // valid until the call is over.
    touch->retain();
    touch->setTouchInfo(id, designPoint, phase == TouchPhase::BEGAN);
    EventTouch event;
    ++mDispatchDepth;
    if (phase == TouchPhase::BEGAN) {
        offerTouch(touch, id, event);
    } else {
        passOnTouch(touch, id, phase, event);
    }
    if (--mDispatchDepth == 0) {
        flushPending();
    }
    touch->release();
}

void EventDispatcher::offerTouch(Touch* touch, int id, EventTouch& event) {
    // An ending that a listener stopped in passOnTouch can leave the id noted in listeners further
    // on. Without this they would hear the moves of a new touch they never claimed.
    for (EventListenerTouchOneByOne* l : mTouchListeners) {
        l->mClaimed.erase(std::remove(l->mClaimed.begin(), l->mClaimed.end(), id), l->mClaimed.end());
    }
    collectTouchOrder();
    for (std::size_t i = 0; i < mOrdered.size(); ++i) {
        EventListenerTouchOneByOne* l = mOrdered[i];
        if (!l->mRegistered || !l->isEnabled() || !l->onTouchBegan) {
            continue;
        }
        l->retain();
        event.mCurrentTarget = l->mNode;
        bool claimed = l->onTouchBegan(touch, &event);
        bool swallow = false;
        // A listener that removes itself in onTouchBegan neither claims nor swallows, so the touch
        // is offered to the next one.
        if (claimed && l->mRegistered) {
            l->mClaimed.push_back(id);
            swallow = l->mSwallow;
        }
        l->release();
        // A claim without swallowing lets the offer go on, so several listeners can claim the same
        // touch.
        if (swallow || event.isStopped()) {
            break;
        }
    }
}

// Walks the listeners in the order of registration, not in touch order. isEnabled isn't asked, so
// a listener disabled in the middle of a touch still hears the rest of it.
void EventDispatcher::passOnTouch(Touch* touch, int id, TouchPhase phase, EventTouch& event) {
    bool ending = phase == TouchPhase::ENDED || phase == TouchPhase::CANCELLED;
    for (std::size_t i = 0; i < mTouchListeners.size(); ++i) {
        EventListenerTouchOneByOne* l = mTouchListeners[i];
        auto claim = std::find(l->mClaimed.begin(), l->mClaimed.end(), id);
        if (claim == l->mClaimed.end()) {
            continue;
        }
        // Erased before the callback, while the iterator is still valid, and also for listeners
        // already removed.
        if (ending) {
            l->mClaimed.erase(claim);
        }
        if (!l->mRegistered) {
            continue;
        }
        const auto& fn = phase == TouchPhase::MOVED   ? l->onTouchMoved
                         : phase == TouchPhase::ENDED ? l->onTouchEnded
                                                      : l->onTouchCancelled;
        if (!fn) {
            continue;
        }
        l->retain();
        event.mCurrentTarget = l->mNode;
        fn(touch, &event);
        l->release();
        if (event.isStopped()) {
            break;
        }
    }
    // The touch leaves mTouches only after the callbacks, and the release gives back the reference
    // from touchForId.
    if (ending) {
        mTouches.erase(std::remove(mTouches.begin(), mTouches.end(), touch), mTouches.end());
        touch->release();
    }
}

void EventDispatcher::cancelAllTouches() {
    // handleTouch returns at once while disabled, so the loop below would never empty mTouches.
    if (!mEnabled) {
        // Nobody hears the cancel; the touches are forgotten all the same.
        for (Touch* t : mTouches) {
            t->release();
        }
        mTouches.clear();
        for (EventListenerTouchOneByOne* l : mTouchListeners) {
            l->mClaimed.clear();
        }
        return;
    }
    // Takes the front anew each round, because handleTouch erases the touch from mTouches and
    // callbacks may change the list too.
    while (!mTouches.empty()) {
        Touch* t = mTouches.front();
        handleTouch(TouchPhase::CANCELLED, t->getID(), t->getLocation());
    }
}

} // namespace engine
