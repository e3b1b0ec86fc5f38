/*
 * Times one step of a scene whose heroine walks to and fro past a row of items, and reports how
 * many heap allocations a step makes. The replaced global new operators add to one shared counter,
 * which the benchmark reads before and after its loop. World sets up the shared engine and game
 * state, builds the level, starts the walk and steps it until warm, so it must be complete before
 * the counter is first read. Each iteration then turns the heroine if she has passed an end, and
 * updates the level.
 */
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "adventure/GameScene.h"
#include "engine/actions/SpriteFrameCache.h"
#include "engine/backend/null/NullRenderer.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/services/FileUtils.h"
#include "engine/testing/HeadlessDriver.h"
#include "layout/AgentCreater.h"
#include "state/GameData.h"

// Every allocation of the program is counted, so a frame that allocates
// shows up in the figures.
namespace {
std::atomic<long long> gAllocations{0};
}

// The replacements pair malloc with free, which the compiler cannot see.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    // Relaxed order is enough: only the total matters, and no other data is published through the
    // counter.
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a lack of memory here, so an empty request
    // takes one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    // Goes through the single-object form, so an array is counted once and fails the same way.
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

namespace {

constexpr int kItems = 40;

// A level as long as a level can be, with 40 items along the floor.
class BenchLevel : public GameScene {
public:
    static BenchLevel* create() {
        auto* level = new BenchLevel();
        if (!level->init()) {
            delete level;
            return nullptr;
        }
        level->autorelease();
        return level;
    }
    float limitVelorinePosX(float dx) override { return dx; }

    void initRole() override {
        mVelorine = Velorine::create(engine::Vec2(0, 100), mActionManager, 1);
        mVelorine->addToDisplay(mWorld, 2);
        mVelorine->setInSceneNum(1);
    }

    void initItem() override {
        // Types that only change pictures and buttons as she passes.
        const int types[] = {1, 5, 6, 7, 9, 13, 16, 17, 20, 22};
        for (int i = 0; i < kItems; ++i) {
            auto item = Item::create(types[i % 10], "");
            if (!item) {
                continue;
            }
            item->addToDisplay(mWorld, mWorldMenu, 0, 0);
            // Items stand 150 apart: the first at x = 60, the second at 210, the last at 60 + 150
            // * 39 = 5910.
            const float x = 60.0f + 150.0f * static_cast<float>(i);
            item->setPostion(engine::Vec2(x, 120), engine::Vec2(x, 180));
            item->setActionManager(mActionManager);
            mItems[i] = std::move(item);
        }
    }

    // Back and forth past every item, for ever.
    void keepWalking() {
        Velorine& she = *mVelorine;
        // One spacing past the last item: 60 + 150 * 40 = 6060.
        const float end = 60.0f + 150.0f * kItems;
        // The direction is tested too, so she is turned once at each end and not again on the
        // frames she still spends beyond it.
        if (she.getPostionX() > end && she.getDir() == 1) {
            she.setDir(-1);
            // A goal far out of reach keeps her from arriving and stopping between two turns.
            she.setDesPosX(-1e9f);
        } else if (she.getPostionX() < 0 && she.getDir() == -1) {
            she.setDir(1);
            she.setDesPosX(1e9f);
        }
    }

    void startWalking() {
        mVelorine->walk(1);
        mVelorine->setIsMoving(true);
        mVelorine->setDesPosX(1e9f);
    }

    std::size_t itemCount() const { return mItems.size(); }
};

struct World {
    engine::testing::HeadlessDriver driver;
    BenchLevel* level = nullptr;

    World() {
        const std::string root = VELORINE_ADVENTURE_FIXTURES;
        engine::FileUtils::getInstance()->setAssetRoot(root);
        auto* renderer = engine::Director::getInstance()->getNullRenderer();
        renderer->registerTexture(root + "/adventure.png", 256, 256);
        renderer->registerTexture(root + "/bkg.png", 1600, 960);
        renderer->registerTexture(root + "/tips.png", 600, 300);
        // The layout is static and outlives a World, and the library may call the benchmark
        // function several times, so it is emptied before it is initialized again.
        AgentCreater::mIsLoaded = false;
        AgentCreater::mLayout = mine::ConfigParser("");
        AgentCreater::initialize();
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("adventure.plist");
        GameData::setLevelNum(2);
        GameData::resetLevelTwo();
        auto* scene = engine::Scene::create();
        level = BenchLevel::create();
        scene->addChild(level);
        driver.runScene(scene);
        level->startWalking();
        // Warm up: every item met and left once.
        for (int i = 0; i < 20000; ++i) {
            // The turn comes before the step, as in the timed loop. 20000 steps of 1/60 s are
            // about 333 seconds of play.
            level->keepWalking();
            level->update(1.0f / 60.0f);
        }
    }
};

void BM_SceneStepWalkingPastFortyItems(benchmark::State& state) {
    World world;
    BenchLevel& level = *world.level;
    // A level short of items or a heroine standing still would give a cheaper frame and a
    // misleading figure, so neither is timed.
    if (level.itemCount() != kItems || level.getVelorine()->getState() != Velorine::kStateWalk) {
        state.SkipWithError("the level did not build its items or the heroine stopped");
        return;
    }
    const long long before = gAllocations.load();
    for (auto _ : state) {
        level.keepWalking();
        level.update(1.0f / 60.0f);
    }
    const long long allocations = gAllocations.load() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    // The total shows rare allocations that the average hides: 5 in 100000 frames are only 0.00005
    // a frame.
    state.counters["allocs_total"] = benchmark::Counter(static_cast<double>(allocations));
}
BENCHMARK(BM_SceneStepWalkingPastFortyItems);

} // namespace

BENCHMARK_MAIN();
