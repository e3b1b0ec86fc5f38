/*
 * Runs a timed hand-over from one scene to another and draws a fade across it. update adds up the
 * time: at half the duration swap takes the outgoing scene off and enters the incoming one, and at
 * the full duration finish passes the incoming scene to the Director. mSwapped and mFinished
 * record how far this has come, and visit, onExit and cleanup depend on them.
 */
#include "engine/core/Transition.h"

#include "engine/core/Director.h"
#include "engine/core/RenderQueue.h"
#include "engine/services/Log.h"

#include <algorithm>

namespace engine {

namespace {
constexpr double kEpsilon = 1e-6;
}

TransitionScene::~TransitionScene() {
    if (mInScene) {
        mInScene->release();
    }
    if (mOutScene) {
        mOutScene->release();
    }
}

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
    if (!scene || !Scene::init()) {
        return false;
    }
    scene->retain();
    mInScene = scene;
    mDuration = std::max(0.0f, duration);
    return true;
}

void TransitionScene::setOutScene(Scene* scene, bool cleanupOnExit) {
    if (scene) {
        // Retaining first lets the scene already held be passed again without its count reaching
        // zero.
        scene->retain();
    }
    if (mOutScene) {
        mOutScene->release();
    }
    mOutScene = scene;
    mCleanupOut = cleanupOnExit;
}

float TransitionScene::progress() const {
    // A zero duration counts as complete, which also avoids dividing by it.
    if (mDuration <= 0) {
        return 1;
    }
    return static_cast<float>(std::min(1.0, mElapsed / mDuration));
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    if (mOutScene && mOutScene->isRunning()) {
        mOutScene->onExitTransitionDidStart();
    }
    scheduleUpdate();
}

void TransitionScene::update(float dt) {
    mElapsed += dt;
    // The small tolerance lets frame times that add up to just under the mark still count as
    // having reached it.
    if (!mSwapped && mElapsed + kEpsilon >= mDuration / 2) {
        swap();
    }
    // Not an else branch: a long frame or a zero duration swaps and finishes in one update, with
    // onEnter still coming before onEnterTransitionDidFinish.
    if (mSwapped && !mFinished && mElapsed + kEpsilon >= mDuration) {
        finish();
    }
}

void TransitionScene::swap() {
    mSwapped = true;
    if (mOutScene) {
        if (mOutScene->isRunning()) {
            mOutScene->onExit();
        }
        if (mCleanupOut) {
            mOutScene->cleanup();
        }
    }
    mInScene->onEnter();
}

void TransitionScene::finish() {
    // Set first, so that an onExit or cleanup arriving from here on leaves the incoming scene
    // alone.
    mFinished = true;
    unscheduleUpdate();
    // Hold on: the Director lets go of us in finishTransition.
    retain();
    mInScene->onEnterTransitionDidFinish();
    Director::getInstance()->finishTransition(this, mInScene);
    if (mOutScene) {
        mOutScene->release();
        // Cleared so that the destructor does not release it a second time.
        mOutScene = nullptr;
    }
    Scene::onExit();
    release();
}

void TransitionScene::onExit() {
    Scene::onExit();
    if (mFinished) {
        return;
    }
    // Replaced before the end: take both scenes out with us.
    if (mOutScene && mOutScene->isRunning()) {
        mOutScene->onExit();
    }
    // The incoming scene runs only from the swap on; before that there is nothing to exit.
    if (mInScene->isRunning()) {
        mInScene->onExitTransitionDidStart();
        mInScene->onExit();
    }
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (!mFinished) {
        if (mOutScene && mCleanupOut) {
            mOutScene->cleanup();
        }
        mInScene->cleanup();
    }
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    auto* t = new TransitionFade();
    if (!t->initWithDuration(duration, scene)) {
        log("TransitionFade::create: no scene to fade to");
        delete t;
        return nullptr;
    }
    t->mFadeColor = color;
    t->autorelease();
    return t;
}

void TransitionFade::visit(RenderQueue& queue, const AffineTransform& parentTransform, uint32_t parentFlags) {
    float p = progress();
    Scene* shown = mSwapped ? mInScene : mOutScene;
    if (shown) {
        shown->visit(queue, parentTransform, parentFlags);
    }
    // Rises to 1 at the swap and falls again: progress 0.25 gives 0.5, 0.5 gives 1 and 0.75 gives
    // 0.5.
    float cover = mSwapped ? std::max(0.0f, 2 - 2 * p) : std::min(1.0f, 2 * p);
    if (cover <= 0) {
        return;
    }
    Size win = Director::getInstance()->getWinSize();
    const Vec2 corners[4] = {parentTransform.apply({0, 0}), parentTransform.apply({win.width, 0}),
                             parentTransform.apply({0, win.height}),
                             parentTransform.apply({win.width, win.height})};
    const Vec2 uvs[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    // Adding 0.5 rounds to nearest, so cover 0.5 gives 128. The cap stops full cover, 255.5, from
    // passing 255.
    auto alpha = static_cast<uint8_t>(std::min(255.0f, cover * 255.0f + 0.5f));
    // Queued after the scene with z-order 0, so it covers the scene's quads except those with a
    // global z above 0.
    queue.addQuad(nullptr, corners, uvs, Color4B(mFadeColor, alpha), 0);
}

} // namespace engine
