// One frame of a busy scene: 500 sprites running actions, ticked and drawn
// with the null renderer. The frame must not touch the heap once warm; a
// counting operator new checks that.

#include "engine/Engine.h"
#include "engine/backend/null/NullRenderer.h"
#include "engine/testing/HeadlessDriver.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> gAllocations{0};
} // namespace

// The replacements below pair malloc with free on purpose; GCC cannot see
// that through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // A request for zero bytes must still give a pointer that is not null, which malloc(0) does
    // not promise.
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    // Forwarding counts an array exactly once, in the single-object form.
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

using namespace engine;

namespace {

constexpr int kSprites = 500;

// Builds the scene and hands it to the driver. The sprites fall into four groups of 125, each with
// its own kind of action, so that moving, turning, changing frames, scaling, fading, jumping and
// flipping all take part in one frame.
void buildScene(testing::HeadlessDriver& driver) {
    NullRenderer* renderer = Director::getInstance()->getNullRenderer();
    // The picture's size is registered under its path before the texture cache is asked for that
    // path.
    renderer->registerTexture("/bench/sheet.png", 256, 256);
    Texture2D* sheet = TextureCache::getInstance()->addImage("/bench/sheet.png");
    std::vector<SpriteFrame*> frames;
    for (int i = 0; i < 4; ++i) {
        // Four cells 64 wide, at x = 0, 64, 128 and 192, fill the sheet's width of 256.
        frames.push_back(SpriteFrame::createWithTexture(sheet, Rect(64.0f * i, 0, 64, 64)));
    }
    Animation* walk = Animation::createWithSpriteFrames(frames, 0.1f, 1);

    Scene* scene = Scene::create();
    Layer* world = Layer::create();
    world->setCascadeOpacityEnabled(true);
    scene->addChild(world);
    for (int i = 0; i < kSprites; ++i) {
        Sprite* s = Sprite::createWithSpriteFrame(frames[static_cast<size_t>(i % 4)]);
        // Rows of 40: sprite 41 is in column 1 of row 1, at (20, 40), and the last sprite is in
        // row 12.
        s->setPosition(static_cast<float>(i % 40) * 20, static_cast<float>(i / 40) * 40);
        // Neighbours get different orders from 0 to 6, so the order of adding is not the order of
        // drawing.
        s->setLocalZOrder(i % 7);
        world->addChild(s);
        // The step differs between sprites: number 4 moves by (14, 4), number 8 by (18, 3).
        Vec2 step(static_cast<float>(10 + i % 13), static_cast<float>(i % 5));
        switch (i % 4) {
        case 0:
            // The second move undoes the first, so a sprite does not drift away however long the
            // benchmark runs. The nullptr ends the variable argument list.
            s->runAction(RepeatForever::create(
                Sequence::create(MoveBy::create(0.7f, step), MoveBy::create(0.7f, -step), nullptr)));
            break;
        case 1:
            // Two actions run on one sprite at once, with periods of 1.3 s and 0.4 s that seldom
            // end together.
            s->runAction(RepeatForever::create(RotateBy::create(1.3f, 360)));
            s->runAction(RepeatForever::create(Animate::create(walk)));
            break;
        case 2:
            // One round takes 0.5 + 0.5 + 0.25 = 1.25 s and ends at scale 1 and full opacity, so
            // the next starts from the same state.
            s->runAction(RepeatForever::create(Sequence::create(
                Spawn::create(ScaleTo::create(0.5f, 1.5f), FadeTo::create(0.5f, 128), nullptr),
                EaseBackOut::create(ScaleTo::create(0.5f, 1.0f)), FadeIn::create(0.25f), nullptr)));
            break;
        default:
            // The jump has no net movement and the last flip undoes the first, so this loop too
            // returns to where it began, after 1.3 s.
            s->runAction(RepeatForever::create(Sequence::create(
                JumpBy::create(0.9f, Vec2(0, 0), 30, 2), DelayTime::create(0.2f), FlipX::create(true),
                DelayTime::create(0.2f), FlipX::create(false), nullptr)));
            break;
        }
    }
    driver.runScene(scene);
}

void BM_FrameWith500Sprites(benchmark::State& state) {
    long atStart = gAllocations.load();
    testing::HeadlessDriver driver;
    buildScene(driver);
    // Building the scene fills vectors and must allocate. An unchanged counter means these
    // operators were not linked in, and a later zero would prove nothing.
    if (gAllocations.load() == atStart) {
        state.SkipWithError("the allocation counter is not in effect");
        return;
    }
    // Warm up: every buffer reaches its steady size, every action has looped.
    driver.step(180);

    // Read after the warm-up, so the cost of building the scene and growing buffers is left out.
    long before = gAllocations.load();
    long frames = 0;
    for (auto _ : state) {
        Director::getInstance()->mainLoopStep();
        ++frames;
    }
    long allocations = gAllocations.load() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["draw_calls"] = Director::getInstance()->getNullRenderer()->getStats().drawCalls;
    state.counters["triangles"] = Director::getInstance()->getNullRenderer()->getStats().triangles;
    // Tests the total, not the average: a single allocation in the whole run is enough to fail it.
    if (allocations != 0) {
        state.SkipWithError("the steady frame allocated on the heap");
    }
    driver.reset();
}

BENCHMARK(BM_FrameWith500Sprites)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
