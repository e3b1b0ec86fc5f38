#pragma once

namespace engine {

class Node;

// Base of what listeners receive.
class Event {
public:
    enum class Type { CUSTOM, TOUCH };

    explicit Event(Type type) : mType(type) {}
    virtual ~Event() = default;

    Type getType() const { return mType; }
    // Ends the dispatch after the current listener.
    void stopPropagation() { mStopped = true; }
    bool isStopped() const { return mStopped; }
    // The node of the scene-graph listener being called, else null.
    Node* getCurrentTarget() const { return mCurrentTarget; }

private:
    Type mType;
    bool mStopped = false;
    Node* mCurrentTarget = nullptr;
    friend class EventDispatcher;
};

class EventTouch : public Event {
public:
    EventTouch() : Event(Type::TOUCH) {}
};

} // namespace engine
