#pragma once

#include "engine/core/Types.h"
#include "engine/services/AudioEngine.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Node;
class Renderer;
class Scene;

namespace testing {

struct RecordedEvent {
    std::string name;
    bool hasData = false;
    int value = 0; // the payload read as an int (the game's events carry ints)
};

// Drives the engine without a window: frames of exactly 1/60 s, touches in
// design points, and what was heard and played.
class HeadlessDriver {
public:
    // Calls reset().
    HeadlessDriver();
    ~HeadlessDriver();

    // A fresh Director, caches, dispatcher, audio recorder and a private,
    // empty store directory; the random generator seeded with 1, the clock
    // fixed at `clockStart` local seconds and advanced 1/60 s per frame.
    void reset(int64_t clockStart = 1700000000);
    void setRenderer(Renderer* renderer);

    // runWithScene (or replaceScene when one runs) and one frame.
    void runScene(Scene* scene);
    void step(int frames = 1);
    unsigned frame() const { return mFrames; }

    // Began, one frame, ended, one frame.
    void tap(Vec2 point);
    // Began at `from`, moves reaching `to` over `frames` frames, ended, one
    // frame.
    void drag(Vec2 from, Vec2 to, int frames = 10);
    void touchBegin(Vec2 point, int id = 0);
    void touchMove(Vec2 point, int id = 0);
    void touchEnd(Vec2 point, int id = 0);
    void touchCancel(Vec2 point, int id = 0);

    // Depth-first over the running scene, the node itself first.
    Node* findNodeByName(const std::string& name, bool visibleOnly = false) const;
    Node* findNodeByTag(int tag, bool visibleOnly = false) const;
    static Node* findNodeByName(Node* root, const std::string& name, bool visibleOnly);
    static Node* findNodeByTag(Node* root, int tag, bool visibleOnly);

    const std::vector<AudioCall>& recordedAudio() const;
    void clearRecordedAudio();
    const std::vector<RecordedEvent>& dispatchedEvents() const { return mEvents; }
    void clearDispatchedEvents() { mEvents.clear(); }
    const std::string& storeDirectory() const { return mStoreDir; }

private:
    void removeStoreDir();

    unsigned mFrames = 0;
    int64_t mClockStart = 0;
    std::string mStoreDir;
    std::vector<RecordedEvent> mEvents;
};

// Centre of a node's bounding box in world (design) points: where to tap it.
Vec2 worldCentre(Node* node);

} // namespace testing
} // namespace engine
