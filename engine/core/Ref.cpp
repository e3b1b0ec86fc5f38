#include "engine/core/Ref.h"

#include <algorithm>

namespace engine {

void Ref::release() {
    if (--mReferenceCount == 0) {
        delete this;
    }
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

AutoreleasePool* AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return &pool;
}

void AutoreleasePool::clear() {
    // Releasing may destroy objects whose destructors autorelease others:
    // keep going until nothing is left, reusing both buffers.
    while (!mObjects.empty()) {
        mDraining.swap(mObjects);
        for (Ref* object : mDraining) {
            object->release();
        }
        mDraining.clear();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(mObjects.begin(), mObjects.end(), object) != mObjects.end();
}

} // namespace engine
