// A real frame of every level, drawn by SDL's software renderer into a
// picture in the format of an X11 window's surface (RGB888), at 800x480 with
// the 1x art and at 1920x1080 with the 2x art: what a machine without a GPU
// driver pays for each frame. The same frame is also recorded as its quads
// and replayed straight through SDL the best way it knows (textures in the
// window's format, opaque ones copied without blending, rectangles as plain
// copies): "ratio" is the engine's time over that.
//
// With a display (DISPLAY set, as under xvfb-run), the 1920x1080 frames are
// also drawn and shown in a real window: "fps" is what one core could keep.
//
// VELORINE_BENCH_LEVELS="1 3" picks levels (default all eight);
// VELORINE_BENCH_ALONE set times the engine's frames without the bare replay
// in between (which shares the caches and moves the engine's figure by
// milliseconds at 1920x1080; "ratio" is then 0);
// VELORINE_BENCH_SHOTS=DIR writes each frame drawn as DIR/levelN_WIDTH_OPENING.png.
#include <benchmark/benchmark.h>

#include "adventure/GameScene.h"
#include "engine/actions/SpriteFrameCache.h"
#include "engine/actions/TextureCache.h"
#include "engine/backend/headless/HeadlessSurface.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/actions/Texture2D.h"
#include "engine/services/FileUtils.h"
#include "engine/testing/HeadlessDriver.h"
#include "layout/AgentCreater.h"
#include "levels/LevelSceneMaker.h"
#include "state/GameData.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

using engine::Renderer;
using engine::TextureHandle;
using engine::Vertex;

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Forwards to the real back end and keeps the draw calls of one frame.
class RecordingRenderer : public Renderer {
public:
    struct Call {
        TextureHandle* texture;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
    };

    explicit RecordingRenderer(Renderer& inner) : mInner(inner) {}
    bool recording = false;
    std::vector<Call> calls;
    engine::Rect viewport;

    void beginFrame() override { mInner.beginFrame(); }
    void endFrame() override { mInner.endFrame(); }
    void setViewport(const engine::Rect& area) override {
        viewport = area;
        mInner.setViewport(area);
    }
    engine::Size getTargetSize() const override { return mInner.getTargetSize(); }
    TextureHandle* createTexture(int w, int h, const uint8_t* rgba) override {
        return mInner.createTexture(w, h, rgba);
    }
    TextureHandle* loadTexture(const std::string& path) override { return mInner.loadTexture(path); }
    bool prefetchTexture(const std::string& path) override { return mInner.prefetchTexture(path); }
    void dropPrefetch(const std::string& path) override { mInner.dropPrefetch(path); }
    void destroyTexture(TextureHandle* t) override { mInner.destroyTexture(t); }
    void drawTriangles(TextureHandle* t, const Vertex* v, int vn, const int* i, int in) override {
        if (recording) {
            calls.push_back({t, std::vector<Vertex>(v, v + vn), std::vector<int>(i, i + in)});
        }
        mInner.drawTriangles(t, v, vn, i, in);
    }
    TextureHandle* createRenderTarget(int w, int h) override { return mInner.createRenderTarget(w, h); }
    TextureHandle* createOpaqueRenderTarget(int w, int h) override {
        return mInner.createOpaqueRenderTarget(w, h);
    }
    // While recording, the frame's quads go straight to the window.
    bool isScalingDear() const override { return !recording && mInner.isScalingDear(); }
    void pushRenderTarget(TextureHandle* t, engine::Color4B c) override { mInner.pushRenderTarget(t, c); }
    void popRenderTarget() override { mInner.popRenderTarget(); }
    engine::Size measureText(const engine::TextRequest& r) override { return mInner.measureText(r); }
    TextureHandle* rasterizeText(const engine::TextRequest& r) override { return mInner.rasterizeText(r); }
    bool readPixels(TextureHandle* t, std::vector<uint8_t>& rgba, int& w, int& h) override {
        return mInner.readPixels(t, rgba, w, h);
    }

private:
    Renderer& mInner;
};

// A software renderer on a surface in the window's own format.
struct Target {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<engine::SdlRenderer> renderer;
    std::unique_ptr<engine::SdlWindow> window;

    static std::unique_ptr<Target> offscreen(int w, int h) {
        auto t = std::make_unique<Target>();
        t->surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
        t->sdl = SDL_CreateSoftwareRenderer(t->surface);
        t->renderer = std::make_unique<engine::SdlRenderer>(t->sdl);
        return t;
    }
    static std::unique_ptr<Target> onscreen(int w, int h) {
        auto t = std::make_unique<Target>();
        t->window = engine::SdlWindow::create("Velorine benchmark", w, h, false);
        return t->window ? std::move(t) : nullptr;
    }
    engine::SdlRenderer& get() { return window ? window->getRenderer() : *renderer; }
    ~Target() {
        renderer.reset();
        if (sdl) {
            SDL_DestroyRenderer(sdl);
        }
        if (surface) {
            SDL_FreeSurface(surface);
        }
    }
};

// A level after its opening: the overview zoom done, the heroine in view.
// Fewer frames stop within the overview, which shows the whole world.
constexpr int kOpening = 420;
constexpr int kOverview = 100;
struct LevelFrame {
    std::unique_ptr<Target> target;
    std::unique_ptr<RecordingRenderer> recorder;
    std::unique_ptr<engine::testing::HeadlessDriver> driver;

    LevelFrame(int level, int w, int h, int art, bool onscreen, int opening = kOpening) {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (!onscreen) {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        }
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        target = onscreen ? Target::onscreen(w, h) : Target::offscreen(w, h);
        if (!target) {
            return;
        }
        recorder = std::make_unique<RecordingRenderer>(target->get());
        driver = std::make_unique<engine::testing::HeadlessDriver>();
        driver->setRenderer(recorder.get());
        auto* director = engine::Director::getInstance();
        director->setFrameSize(static_cast<float>(w), static_cast<float>(h));
        director->setWindowPolicy(engine::ResolutionPolicy::SHOW_ALL);
        engine::TextureCache::getInstance()->setArtScale(art);
        engine::FileUtils::getInstance()->setAssetRoot(VELORINE_ASSET_DIR);
        AgentCreater::initialize();
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("publicres.plist");
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/uires.plist");
        GameData::setLevelNum(level);
        driver->runScene(LevelSceneMaker::makeScene());
        for (engine::Node* child : director->getRunningScene()->getChildren()) {
            if (auto* scene = dynamic_cast<GameScene*>(child)) {
                scene->tipsCallback();
            }
        }
        driver->step(opening);
    }
    ~LevelFrame() {
        if (driver) {
            driver->reset();
            driver->setRenderer(nullptr);
        }
        driver.reset();
        recorder.reset();
        target.reset();
    }
    bool ok() const { return driver != nullptr; }
};

// The recorded frame drawn by plain SDL calls, the best way for a software
// renderer: every texture in the target's format, opaque ones unblended,
// rectangles as copies, nothing invisible.
class BareFrame {
public:
    BareFrame(SDL_Renderer* sdl, const RecordingRenderer& recorded) : mSdl(sdl) {
        mViewport = SDL_Rect{
            static_cast<int>(recorded.viewport.origin.x), static_cast<int>(recorded.viewport.origin.y),
            static_cast<int>(recorded.viewport.size.width), static_cast<int>(recorded.viewport.size.height)};
        for (const auto& call : recorded.calls) {
            Texture* texture =
                call.texture ? convert(static_cast<engine::SdlTexture*>(call.texture)) : nullptr;
            for (std::size_t q = 0; q + 5 < call.indices.size(); q += 6) {
                const Vertex* v = &call.vertices[static_cast<std::size_t>(call.indices[q])];
                addQuad(texture, v);
            }
        }
    }
    ~BareFrame() {
        for (auto& [from, t] : mTextures) {
            SDL_DestroyTexture(t.texture);
        }
    }
    void draw() {
        SDL_SetRenderTarget(mSdl, nullptr);
        SDL_RenderSetViewport(mSdl, nullptr);
        SDL_SetRenderDrawColor(mSdl, 28, 30, 36, 255);
        SDL_RenderClear(mSdl);
        SDL_RenderSetViewport(mSdl, &mViewport);
        for (const Quad& q : mQuads) {
            if (q.texture == nullptr) {
                SDL_SetRenderDrawBlendMode(mSdl, q.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(mSdl, q.colour.r, q.colour.g, q.colour.b, q.colour.a);
                SDL_RenderFillRectF(mSdl, &q.dst);
                continue;
            }
            SDL_Texture* t = q.texture->texture;
            SDL_SetTextureBlendMode(t, q.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(t, q.colour.r, q.colour.g, q.colour.b);
            SDL_SetTextureAlphaMod(t, q.colour.a);
            if (q.rect && q.flip == SDL_FLIP_NONE) {
                SDL_RenderCopyF(mSdl, t, &q.src, &q.dst);
            } else if (q.rect) {
                SDL_RenderCopyExF(mSdl, t, &q.src, &q.dst, 0, nullptr, q.flip);
            } else {
                SDL_RenderGeometry(mSdl, t, q.corners, 4, kQuadIndices, 6);
            }
        }
        SDL_RenderPresent(mSdl);
    }
    std::size_t quads() const { return mQuads.size(); }
    // What each quad covers and how it is drawn, to see where a frame's
    // pixels go (VELORINE_BENCH_QUADS set).
    void list(int level, int width) const {
        for (const Quad& q : mQuads) {
            std::printf("level %d %d: %s %s %.0fx%.0f at %.0f,%.0f from %dx%d alpha %d\n", level, width,
                        q.texture ? (q.rect ? "copy" : "turned") : "fill", q.opaque ? "opaque" : "blended",
                        q.dst.w, q.dst.h, q.dst.x, q.dst.y, q.src.w, q.src.h, q.colour.a);
        }
    }

private:
    struct Texture {
        SDL_Texture* texture;
        int w, h;
        bool opaque;
    };
    struct Quad {
        Texture* texture;
        bool rect;
        bool opaque;
        SDL_Rect src;
        SDL_FRect dst;
        SDL_RendererFlip flip;
        SDL_Color colour;
        SDL_Vertex corners[4];
    };
    static constexpr int kQuadIndices[6] = {0, 1, 2, 2, 1, 3};

    Texture* convert(engine::SdlTexture* from) {
        auto it = mTextures.find(from);
        if (it != mTextures.end()) {
            return &it->second;
        }
        const int w = from->width, h = from->height;
        SDL_Texture* scratch =
            SDL_CreateTexture(mSdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        SDL_SetRenderTarget(mSdl, scratch);
        SDL_SetRenderDrawColor(mSdl, 0, 0, 0, 0);
        SDL_RenderClear(mSdl);
        SDL_BlendMode mode;
        SDL_GetTextureBlendMode(from->texture, &mode);
        SDL_SetTextureBlendMode(from->texture, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(mSdl, from->texture, nullptr, nullptr);
        SDL_SetTextureBlendMode(from->texture, mode);
        std::vector<uint32_t> px(static_cast<std::size_t>(w) * h);
        SDL_RenderReadPixels(mSdl, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4);
        SDL_SetRenderTarget(mSdl, nullptr);
        SDL_DestroyTexture(scratch);
        bool opaque = true;
        for (uint32_t p : px) {
            opaque = opaque && (p >> 24) == 0xff;
        }
        SDL_Texture* t = SDL_CreateTexture(mSdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        SDL_UpdateTexture(t, nullptr, px.data(), w * 4);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        return &mTextures.emplace(from, Texture{t, w, h, opaque}).first->second;
    }

    void addQuad(Texture* texture, const Vertex* v) {
        // Corners come bottom-left, bottom-right, top-left, top-right.
        Quad q{};
        q.texture = texture;
        q.colour = SDL_Color{v[0].r, v[0].g, v[0].b, v[0].a};
        if (q.colour.a == 0) {
            return;
        }
        q.opaque = q.colour.a == 255 && (texture == nullptr || texture->opaque);
        for (int i = 0; i < 4; ++i) {
            q.corners[i] = SDL_Vertex{{v[i].x, v[i].y}, q.colour, {v[i].u, v[i].v}};
        }
        const bool axis = v[0].y == v[1].y && v[2].y == v[3].y && v[0].x == v[2].x && v[1].x == v[3].x;
        const bool uvAxis = v[0].v == v[1].v && v[2].v == v[3].v && v[0].u == v[2].u && v[1].u == v[3].u;
        q.rect = axis && uvAxis;
        if (q.rect) {
            const float x0 = std::min(v[0].x, v[1].x), x1 = std::max(v[0].x, v[1].x);
            const float y0 = std::min(v[0].y, v[2].y), y1 = std::max(v[0].y, v[2].y);
            q.dst = SDL_FRect{x0, y0, x1 - x0, y1 - y0};
            int flip = SDL_FLIP_NONE;
            if (v[0].x > v[1].x) {
                flip |= SDL_FLIP_HORIZONTAL;
            }
            if (v[2].y > v[0].y) {
                flip |= SDL_FLIP_VERTICAL;
            }
            q.flip = static_cast<SDL_RendererFlip>(flip);
            if (texture != nullptr) {
                const float u0 = std::min(v[0].u, v[1].u), u1 = std::max(v[0].u, v[1].u);
                const float t0 = std::min(v[0].v, v[2].v), t1 = std::max(v[0].v, v[2].v);
                q.src = SDL_Rect{static_cast<int>(u0 * texture->w + 0.5f),
                                 static_cast<int>(t0 * texture->h + 0.5f),
                                 static_cast<int>((u1 - u0) * texture->w + 0.5f),
                                 static_cast<int>((t1 - t0) * texture->h + 0.5f)};
            }
        } else if (texture == nullptr) {
            return; // the game draws no turned fills
        }
        mQuads.push_back(q);
    }

    SDL_Renderer* mSdl;
    SDL_Rect mViewport{};
    std::map<engine::SdlTexture*, Texture> mTextures;
    std::vector<Quad> mQuads;
};

long peakRssKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return 0;
}

// Engine frame, then the bare SDL replay of the same quads, in turns.
void BM_LevelFrame(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const int w = static_cast<int>(state.range(1));
    const int h = w == 800 ? 480 : 1080;
    const int art = w == 800 ? 1 : 2;
    LevelFrame frame(level, w, h, art, false,
                     state.range(2) > 0 ? static_cast<int>(state.range(2)) : kOpening);
    if (!frame.ok()) {
        state.SkipWithError("no software renderer");
        return;
    }
    auto* director = engine::Director::getInstance();
    frame.recorder->recording = true;
    director->setNeedsRedraw();
    director->drawScene();
    frame.recorder->recording = false;
    if (const char* shots = std::getenv("VELORINE_BENCH_SHOTS")) {
        director->setNeedsRedraw();
        director->drawScene();
        const std::string name = "/level" + std::to_string(level) + "_" + std::to_string(w) + "_" +
                                 std::to_string(state.range(2) > 0 ? state.range(2) : kOpening) + ".png";
        engine::saveScreenshot(frame.target->get(), shots + name);
    }
    BareFrame bare(frame.target->sdl, *frame.recorder);
    if (std::getenv("VELORINE_BENCH_QUADS") != nullptr) {
        bare.list(level, w);
    }
    const bool alone = std::getenv("VELORINE_BENCH_ALONE") != nullptr;
    double engineCpu = 0, bareCpu = 0;
    const unsigned long long changes = engine::Texture2D::getChanges();
    for (auto _ : state) {
        const double t0 = cpuSeconds();
        director->drawScene();
        const double t1 = cpuSeconds();
        if (!alone) {
            bare.draw();
        }
        const double t2 = cpuSeconds();
        engineCpu += t1 - t0;
        bareCpu += t2 - t1;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["engine_ms"] = engineCpu / n * 1e3;
    state.counters["bare_ms"] = bareCpu / n * 1e3;
    state.counters["ratio"] = !alone && bareCpu > 0 ? engineCpu / bareCpu : 0;
    if (alone) {
        state.counters.erase("bare_ms");
    }
    state.counters["quads"] = static_cast<double>(bare.quads());
    // Pictures made or freed per frame: a steady frame should make none.
    state.counters["new_pictures"] =
        static_cast<double>(engine::Texture2D::getChanges() - changes) / static_cast<double>(state.iterations());
}

// The whole frame (update and drawing) in a real window, shown each time.
void BM_LevelFrameWindow(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    LevelFrame frame(level, 1920, 1080, 2, true);
    if (!frame.ok()) {
        state.SkipWithError("no display");
        return;
    }
    auto* director = engine::Director::getInstance();
    double cpu = 0;
    for (auto _ : state) {
        director->setNeedsRedraw();
        const double t0 = cpuSeconds();
        director->mainLoopStep();
        cpu += cpuSeconds() - t0;
    }
    const double ms = cpu / static_cast<double>(state.iterations()) * 1e3;
    state.counters["cpu_ms"] = ms;
    state.counters["fps"] = ms > 0 ? 1000.0 / ms : 0;
    state.counters["peak_rss_mb"] = static_cast<double>(peakRssKb()) / 1024.0;
}

// Every room's backdrop (a picture large enough to be read again after it
// was let go) with the world node that shows or hides it.
void findRooms(engine::Node* node, std::vector<engine::Node*>& rooms) {
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) {
        const engine::Texture2D* t = sprite->getTexture();
        if (t && t->isRereadable() && node->getParent() &&
            sprite->getContentSize().width >= t->getContentSize().width &&
            std::find(rooms.begin(), rooms.end(), node->getParent()) == rooms.end()) {
            rooms.push_back(node->getParent());
        }
    }
    for (engine::Node* child : node->getChildren()) {
        findRooms(child, rooms);
    }
}

// Walking into each room in turn, a few seconds in each, as a player does:
// "enter_ms" is the wall time of the frame that first shows a room (mean and
// worst over the rounds), "reads" how many of those frames had to read its
// backdrop again. Levels with one room are skipped. The second argument:
// 0 lets every unseen backdrop go (no budget), as a measure of what a read
// in the frame costs; 1 keeps the budget; 2 also asks for the room's
// pictures half a second ahead, as the heroine's fade at a door does.
void BM_RoomEntryFrame(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    LevelFrame frame(level, 1920, 1080, 2, false);
    auto* cache = engine::TextureCache::getInstance();
    const long long budget = cache->getLargePictureBudget();
    cache->setLargePictureBudget(state.range(1) == 0 ? 0 : budget);
    if (!frame.ok()) {
        state.SkipWithError("no software renderer");
        return;
    }
    std::vector<engine::Node*> rooms;
    findRooms(engine::Director::getInstance()->getRunningScene(), rooms);
    if (rooms.size() < 2) {
        state.SkipWithError("one room");
        return;
    }
    constexpr int kStay = 200;
    double total = 0, worst = 0;
    long entries = 0, reads = 0;
    std::size_t next = 0;
    for (auto _ : state) {
        engine::Node* room = rooms[next++ % rooms.size()];
        state.PauseTiming();
        for (engine::Node* other : rooms) {
            other->setVisible(false);
        }
        room->setVisible(true);
        bool resident = true;
        for (engine::Node* child : room->getChildren()) {
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) {
                if (sprite->getTexture() && sprite->getTexture()->isRereadable()) {
                    resident = resident && sprite->getTexture()->isResident();
                }
            }
        }
        if (state.range(1) == 2) {
            // The fade out at the door, in the room she is leaving.
            engine::TextureCache::prefetchPicturesUnder(room);
            room->setVisible(false);
            rooms[(next + rooms.size() - 2) % rooms.size()]->setVisible(true);
            frame.driver->step(30);
            rooms[(next + rooms.size() - 2) % rooms.size()]->setVisible(false);
            room->setVisible(true);
        }
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        frame.driver->step(1);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        state.PauseTiming();
        frame.driver->step(kStay);
        state.ResumeTiming();
        total += ms;
        worst = std::max(worst, ms);
        ++entries;
        reads += resident ? 0 : 1;
    }
    state.counters["rooms"] = static_cast<double>(rooms.size());
    state.counters["enter_ms"] = total / static_cast<double>(entries);
    state.counters["worst_ms"] = worst;
    state.counters["reads"] = static_cast<double>(reads);
    state.counters["peak_rss_mb"] = static_cast<double>(peakRssKb()) / 1024.0;
    cache->setLargePictureBudget(budget);
}

std::vector<int> levels() {
    std::vector<int> out;
    if (const char* chosen = std::getenv("VELORINE_BENCH_LEVELS")) {
        std::istringstream in(chosen);
        for (int n = 0; in >> n;) {
            if (n >= 1 && n <= 8) {
                out.push_back(n);
            }
        }
    }
    if (out.empty()) {
        out = {1, 2, 3, 4, 5, 6, 7, 8};
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    for (int level : levels()) {
        for (int width : {800, 1920}) {
            benchmark::RegisterBenchmark("BM_LevelFrame", BM_LevelFrame)
                ->Args({level, width, 0})
                ->Unit(benchmark::kMillisecond);
            // Half way through the opening overview: the whole world at once.
            benchmark::RegisterBenchmark("BM_LevelOverviewFrame", BM_LevelFrame)
                ->Args({level, width, kOverview})
                ->Unit(benchmark::kMillisecond);
        }
    }
    for (int level : levels()) {
        // Enough entries to go round every room several times.
        for (int budget : {0, 1, 2}) {
            benchmark::RegisterBenchmark("BM_RoomEntryFrame", BM_RoomEntryFrame)
                ->Args({level, budget})
                ->Iterations(16)
                ->Unit(benchmark::kMillisecond);
        }
    }
    if (std::getenv("DISPLAY") != nullptr) {
        for (int level : levels()) {
            benchmark::RegisterBenchmark("BM_LevelFrameWindow", BM_LevelFrameWindow)
                ->Arg(level)
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
