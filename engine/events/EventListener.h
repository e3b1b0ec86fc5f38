#pragma once

#include "engine/core/Ref.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Event;
class EventCustom;
class Node;
class Touch;

class EventListener : public Ref {
public:
    enum class Type { CUSTOM, TOUCH_ONE_BY_ONE };

    Type getType() const { return mType; }
    void setEnabled(bool enabled) { mEnabled = enabled; }
    bool isEnabled() const { return mEnabled; }
    // The node of a scene-graph-priority listener, else null.
    Node* getAssociatedNode() const { return mNode; }
    int getFixedPriority() const { return mFixedPriority; }
    bool isRegistered() const { return mRegistered; }

protected:
    explicit EventListener(Type type) : mType(type) {}

private:
    Type mType;
    bool mEnabled = true;
    bool mRegistered = false;
    Node* mNode = nullptr;
    int mFixedPriority = 0;
    bool mFixed = false;
    uint64_t mSequence = 0; // registration order, breaks priority ties
    friend class EventDispatcher;
};

class EventListenerCustom : public EventListener {
public:
    static EventListenerCustom* create(const std::string& eventName,
                                       std::function<void(EventCustom*)> callback);

    const std::string& getEventName() const { return mEventName; }
    std::function<void(EventCustom*)> onEvent;

private:
    EventListenerCustom() : EventListener(Type::CUSTOM) {}
    std::string mEventName;
};

// Single-touch listener. onTouchBegan returns whether the listener claims the
// touch; moved / ended / cancelled go only to the listeners that claimed it.
// With swallowing on, a claimed touch is not offered to listeners below.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();

    void setSwallowTouches(bool swallow) { mSwallow = swallow; }
    bool isSwallowTouches() const { return mSwallow; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

private:
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}
    bool mSwallow = false;
    std::vector<int> mClaimed; // touch ids this listener claimed
    friend class EventDispatcher;
};

} // namespace engine
