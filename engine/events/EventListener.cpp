/*
 * Creates listeners already autoreleased, so a caller must register or retain one to keep it, and
 * updates the points of a touch.
 */
#include "engine/events/EventListener.h"

#include "engine/events/Touch.h"

namespace engine {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 std::function<void(EventCustom*)> callback) {
    auto* l = new EventListenerCustom();
    l->mEventName = eventName;
    l->onEvent = std::move(callback);
    l->autorelease();
    return l;
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* l = new EventListenerTouchOneByOne();
    l->autorelease();
    return l;
}

// A start at (10, 20) sets all three points; moving to (15, 20) leaves previous at (10, 20).
void Touch::setTouchInfo(int id, Vec2 location, bool start) {
    mId = id;
    if (start) {
        mStart = mPrevious = mLocation = location;
    } else {
        mPrevious = mLocation;
        mLocation = location;
    }
}

} // namespace engine
