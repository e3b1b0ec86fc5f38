#pragma once

#include "engine/core/Types.h"
#include "engine/events/Event.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;

// Custom events by name, and touches.
//
// Custom listeners of a name are called in the order they were added. A
// listener may dispatch again (the nested dispatch runs to the end first),
// and may add or remove listeners: removed ones are not called any more,
// added ones hear from the next dispatch on.
//
// Touches enter through handleTouch. A beginning touch is offered to
// listeners with a negative fixed priority (lowest first), then to
// scene-graph listeners from the node drawn on top down to the one drawn
// first, then to positive fixed priorities. Scene-graph listeners whose node
// is not in the running scene, or is hidden itself or by an ancestor, are
// skipped. A listener that claims the touch with swallowing on ends the
// offer; moved / ended / cancelled go to every listener that claimed it. A
// touch that begins while one of its id is still down cancels that one first.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();

    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                std::function<void(EventCustom*)> callback);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);
    void dispatchEvent(EventCustom* event);
    // Removes every listener of that name, whoever added it.
    void removeCustomEventListeners(const std::string& eventName);
    // Sees every custom event before its listeners (tools, tests).
    void setCustomEventObserver(std::function<void(const std::string&, void*)> observer) {
        mObserver = std::move(observer);
    }

    // The dispatcher retains listeners while they are registered.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeAllEventListeners();
    void setEnabled(bool enabled) { mEnabled = enabled; }
    bool isEnabled() const { return mEnabled; }
    std::size_t getCustomListenerCount(const std::string& eventName) const;

    // The single entry point for input: the back end and the test driver
    // call it with design points (origin bottom-left).
    void handleTouch(TouchPhase phase, int id, Vec2 designPoint);
    // Cancels every touch in progress (e.g. when the scene changes).
    void cancelAllTouches();

private:
    struct CustomList {
        std::vector<EventListenerCustom*> listeners;
    };

    void collectTouchOrder();
    // A new touch offered in touch order until one swallows it; a later
    // phase of one to the listeners that claimed it.
    void offerTouch(Touch* touch, int id, EventTouch& event);
    void passOnTouch(Touch* touch, int id, TouchPhase phase, EventTouch& event);
    void stampNodes(Node* node, uint32_t& counter);
    void registerListener(EventListener* listener);
    void flushPending();
    Touch* touchForId(int id, bool create);

    bool mEnabled = true;
    int mDispatchDepth = 0;
    std::unordered_map<std::string, CustomList> mCustom;
    std::vector<EventListenerCustom*> mPendingCustom;
    std::vector<EventListenerTouchOneByOne*> mTouchListeners;
    std::vector<EventListenerTouchOneByOne*> mPendingTouch;
    std::vector<EventListener*> mRemoved; // released after the outermost dispatch
    std::function<void(const std::string&, void*)> mObserver;

    // Reused per touch.
    std::vector<EventListenerTouchOneByOne*> mOrdered;
    uint32_t mTouchEpoch = 0;
    uint64_t mSequence = 0;
    int mNodeListeners = 0;       // listeners tied to nodes, to skip work in ~Node
    std::vector<Touch*> mTouches; // retained, by id
};

} // namespace engine
