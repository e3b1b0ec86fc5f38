/*
 * Runs the engine one frame at a time for tests, through the process-wide singletons it shares
 * with the code under test. reset() puts those singletons into a known state and hooks the clock
 * and the event observer to this object; after that, scenes and touches go in through the Director
 * and its dispatcher, and the recorded events and audio calls are read back. Touch calls by
 * themselves run no frame, so a test that sends them directly must call step() to let the game
 * advance.
 */
#include "engine/testing/HeadlessDriver.h"

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Device.h"
#include "engine/services/Diagnostics.h"
#include "engine/services/UserDefault.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine::testing {

namespace fs = std::filesystem;

HeadlessDriver::HeadlessDriver() {
    reset();
}

// The observer and the clock both capture this object, so both are taken back before it goes. The
// observer goes first, which keeps events sent during teardown out of mEvents.
HeadlessDriver::~HeadlessDriver() {
    Director::getInstance()->getEventDispatcher()->setCustomEventObserver(nullptr);
    // Tear down what the test built and drain the autorelease pool, as the
    // next frame would have: whatever a leak check finds afterwards was lost
    // for real.
    Director::resetForTests();
    Device::resetClock();
    removeStoreDir();
}

void HeadlessDriver::removeStoreDir() {
    if (!mStoreDir.empty()) {
        // The error_code form reports failure without throwing, as the destructor needs; a failed
        // removal is ignored. Clearing the path makes a second call do nothing.
        std::error_code ec;
        fs::remove_all(mStoreDir, ec);
        mStoreDir.clear();
    }
}

void HeadlessDriver::reset(int64_t clockStart) {
    Director::resetForTests();
    // Fetched only after the reset, so that the pointer is to the Director the test will use.
    Director* director = Director::getInstance();
    AudioEngine::getInstance()->setBackend(nullptr);
    Diagnostics::clear();
    Device::seed(1);
    mFrames = 0;
    mClockStart = clockStart;
    // Whole seconds by integer division: with 59 frames done the clock still reads mClockStart,
    // with 60 it reads one more.
    Device::setClock([this] { return mClockStart + static_cast<int64_t>(mFrames / 60); });
    mEvents.clear();
    director->getEventDispatcher()->setCustomEventObserver([this](const std::string& name, void* data) {
        RecordedEvent e;
        e.name = name;
        // Tells an event without a payload from one carrying 0, since both store 0 as the value. A
        // payload that is not null must point to an int.
        e.hasData = data != nullptr;
        e.value = data ? *static_cast<int*>(data) : 0;
        mEvents.push_back(std::move(e));
    });

    removeStoreDir();
    // mkdtemp fills in the six X's in place, hence a writable string. If it fails, mStoreDir stays
    // empty from the removal above.
    std::string pattern = (fs::temp_directory_path() / "velorine-store-XXXXXX").string();
    if (char* made = ::mkdtemp(pattern.data())) {
        mStoreDir = made;
    }
    UserDefault::setDataDirectory(mStoreDir);
}

void HeadlessDriver::setRenderer(Renderer* renderer) {
    Director::getInstance()->setRenderer(renderer);
}

void HeadlessDriver::runScene(Scene* scene) {
    Director* director = Director::getInstance();
    // The scene count also covers a scene that was handed over but is not running yet. The frame
    // that follows lets the change take effect.
    if (director->getRunningScene() || director->getSceneCount() > 0) {
        director->replaceScene(scene);
    } else {
        director->runWithScene(scene);
    }
    step(1);
}

void HeadlessDriver::step(int frames) {
    Director* director = Director::getInstance();
    for (int i = 0; i < frames; ++i) {
        director->mainLoopStep();
        // Counted after the frame has run, so code inside the first frame sees a count of 0.
        ++mFrames;
    }
}

void HeadlessDriver::touchBegin(Vec2 point, int id) {
    Director::getInstance()->getEventDispatcher()->handleTouch(TouchPhase::BEGAN, id, point);
}

void HeadlessDriver::touchMove(Vec2 point, int id) {
    Director::getInstance()->getEventDispatcher()->handleTouch(TouchPhase::MOVED, id, point);
}

void HeadlessDriver::touchEnd(Vec2 point, int id) {
    Director::getInstance()->getEventDispatcher()->handleTouch(TouchPhase::ENDED, id, point);
}

void HeadlessDriver::touchCancel(Vec2 point, int id) {
    Director::getInstance()->getEventDispatcher()->handleTouch(TouchPhase::CANCELLED, id, point);
}

void HeadlessDriver::tap(Vec2 point) {
    touchBegin(point);
    // Keeps the touch down for a whole frame, so that the game runs once between press and
    // release.
    step(1);
    touchEnd(point);
    step(1);
}

void HeadlessDriver::drag(Vec2 from, Vec2 to, int frames) {
    // At least one move, which also keeps the division below from dividing by zero. With 4 frames
    // from x 0 to x 100 the moves land on 25, 50, 75 and 100, each after a frame; the release
    // follows the last move in the same frame, and 5 frames run in all.
    frames = frames < 1 ? 1 : frames;
    touchBegin(from);
    for (int i = 1; i <= frames; ++i) {
        step(1);
        float t = static_cast<float>(i) / static_cast<float>(frames);
        touchMove(from + (to - from) * t);
    }
    touchEnd(to);
    step(1);
}

// With visibleOnly a hidden node ends the search of its whole branch, so a visible child under a
// hidden parent is not found. Among several matches the first in child order wins.
Node* HeadlessDriver::findNodeByName(Node* root, const std::string& name, bool visibleOnly) {
    if (!root || (visibleOnly && !root->isVisible())) {
        return nullptr;
    }
    if (root->getName() == name) {
        return root;
    }
    for (Node* child : root->getChildren()) {
        if (Node* found = findNodeByName(child, name, visibleOnly)) {
            return found;
        }
    }
    return nullptr;
}

Node* HeadlessDriver::findNodeByTag(Node* root, int tag, bool visibleOnly) {
    if (!root || (visibleOnly && !root->isVisible())) {
        return nullptr;
    }
    if (root->getTag() == tag) {
        return root;
    }
    for (Node* child : root->getChildren()) {
        if (Node* found = findNodeByTag(child, tag, visibleOnly)) {
            return found;
        }
    }
    return nullptr;
}

Node* HeadlessDriver::findNodeByName(const std::string& name, bool visibleOnly) const {
    return findNodeByName(Director::getInstance()->getRunningScene(), name, visibleOnly);
}

Node* HeadlessDriver::findNodeByTag(int tag, bool visibleOnly) const {
    return findNodeByTag(Director::getInstance()->getRunningScene(), tag, visibleOnly);
}

const std::vector<AudioCall>& HeadlessDriver::recordedAudio() const {
    // Gives the returned reference something lasting to refer to when no recorder is installed.
    static const std::vector<AudioCall> none;
    RecordingAudioBackend* recorder = AudioEngine::getInstance()->getRecorder();
    return recorder ? recorder->getCalls() : none;
}

void HeadlessDriver::clearRecordedAudio() {
    if (RecordingAudioBackend* recorder = AudioEngine::getInstance()->getRecorder()) {
        recorder->clearCalls();
    }
}

// Half the content size is a point in the node's own space; an 80 by 40 node gives (40, 20) before
// the conversion. A null node gives the zero point, which a caller cannot tell from a real
// position.
Vec2 worldCentre(Node* node) {
    if (!node) {
        return Vec2::ZERO;
    }
    Size s = node->getContentSize();
    return node->convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
}

} // namespace engine::testing
