/*
 * Holds the state of one finger, its id and its start, previous and current points, which
 * setTouchInfo updates at each phase and the getters read.
 */
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace engine {

enum class TouchPhase { BEGAN, MOVED, ENDED, CANCELLED };

// One finger. Locations are design points, origin bottom-left.
class Touch : public Ref {
public:
    Touch() = default;

    int getID() const { return mId; }
    Vec2 getLocation() const { return mLocation; }
    Vec2 getPreviousLocation() const { return mPrevious; }
    Vec2 getStartLocation() const { return mStart; }
    // Zero right after a start, when both points are equal.
    Vec2 getDelta() const { return mLocation - mPrevious; }

    void setTouchInfo(int id, Vec2 location, bool start);

private:
    int mId = 0;
    Vec2 mLocation;
    Vec2 mPrevious;
    Vec2 mStart;
};

} // namespace engine
