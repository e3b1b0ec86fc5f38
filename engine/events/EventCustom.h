#pragma once

#include "engine/events/Event.h"

#include <string>

namespace engine {

// A named event. The user data is only valid during the dispatch, and so is
// the event itself.
class EventCustom : public Event {
public:
    explicit EventCustom(const std::string& name, void* userData = nullptr)
        : Event(Type::CUSTOM), mName(name), mUserData(userData) {}

    const std::string& getEventName() const { return mName; }
    void* getUserData() const { return mUserData; }
    void setUserData(void* data) { mUserData = data; }

private:
    std::string mName;
    void* mUserData;
};

} // namespace engine
