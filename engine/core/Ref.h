#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

// Reference-counted base of every engine object. A new object starts with one
// reference owned by its creator; create() functions hand that reference to
// the autorelease pool, which gives it back at the end of the frame. Whoever
// keeps the object past the frame retains it (a parent retains its children).
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++mReferenceCount; }
    // Deletes the object when the last reference goes.
    void release();
    // Queues one release for the next drain of the autorelease pool.
    Ref* autorelease();
    unsigned getReferenceCount() const { return mReferenceCount; }

protected:
    Ref() = default;
    virtual ~Ref() = default;

private:
    unsigned mReferenceCount = 1;
};

// The one autorelease pool. Director::mainLoopStep (and the headless driver)
// drain it once per frame, after drawing.
class AutoreleasePool {
public:
    static AutoreleasePool* getInstance();

    void addObject(Ref* object) { mObjects.push_back(object); }
    // Releases every queued object once; objects queued while draining are
    // released in the same drain.
    void clear();
    bool contains(const Ref* object) const;
    std::size_t size() const { return mObjects.size(); }

private:
    std::vector<Ref*> mObjects;
    std::vector<Ref*> mDraining;
};

// Owning holder: retains what it points to, releases on reset/destruction.
template <class T> class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : mPtr(p) { // NOLINT: implicit on purpose, like a raw pointer
        if (mPtr) {
            mPtr->retain();
        }
    }
    RefPtr(const RefPtr& o) : RefPtr(o.mPtr) {}
    RefPtr(RefPtr&& o) noexcept : mPtr(std::exchange(o.mPtr, nullptr)) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(const RefPtr& o) {
        reset(o.mPtr);
        return *this;
    }
    RefPtr& operator=(RefPtr&& o) noexcept {
        if (this != &o) {
            reset();
            mPtr = std::exchange(o.mPtr, nullptr);
        }
        return *this;
    }
    RefPtr& operator=(T* p) {
        reset(p);
        return *this;
    }

    void reset(T* p = nullptr) {
        if (p) {
            p->retain();
        }
        T* old = std::exchange(mPtr, p);
        if (old) {
            old->release();
        }
    }

    T* get() const { return mPtr; }
    T* operator->() const { return mPtr; }
    T& operator*() const { return *mPtr; }
    explicit operator bool() const { return mPtr != nullptr; }
    operator T*() const { return mPtr; }

private:
    T* mPtr = nullptr;
};

// Helpers for the usual create() pattern: construct, init, autorelease.
template <class T, class... Args> T* makeAutoreleased(Args&&... args) {
    T* object = new T(std::forward<Args>(args)...);
    object->autorelease();
    return object;
}

} // namespace engine
