#include "engine/backend/sdl/PicturePrefetch.h"

#include <SDL.h>
#include <SDL_image.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace engine {

namespace {

struct Picture {
    std::string path;
    SDL_Surface* surface = nullptr;
    bool decoded = false;
    bool taken = false;
};

struct Prefetch {
    std::mutex mutex;
    std::condition_variable done;
    std::vector<Picture> pictures;
    std::vector<std::string> unlisted;
    // From start to discard.
    bool open = false;
    std::thread worker;

    void join() {
        if (worker.joinable()) {
            worker.join();
        }
    }

    void freeAll() {
        join();
        for (Picture& p : pictures) {
            SDL_FreeSurface(p.surface);
        }
        pictures.clear();
        unlisted.clear();
        open = false;
    }

    // A worker still running at exit would end the process with an abort.
    ~Prefetch() { join(); }
};

Prefetch& prefetch() {
    static Prefetch p;
    return p;
}

void decodeAll(Prefetch& p) {
    for (std::size_t i = 0;; ++i) {
        std::string path;
        {
            std::lock_guard<std::mutex> lock(p.mutex);
            if (i >= p.pictures.size()) {
                return;
            }
            path = p.pictures[i].path;
        }
        SDL_Surface* surface = IMG_Load(path.c_str());
        {
            std::lock_guard<std::mutex> lock(p.mutex);
            p.pictures[i].surface = surface;
            p.pictures[i].decoded = true;
        }
        p.done.notify_all();
    }
}

} // namespace

void PicturePrefetch::start(std::vector<std::string> paths) {
    Prefetch& p = prefetch();
    p.freeAll();
    if (paths.empty()) {
        return;
    }
    for (std::string& path : paths) {
        p.pictures.push_back({std::move(path), nullptr, false, false});
    }
    p.open = true;
    p.worker = std::thread(decodeAll, std::ref(p));
}

SDL_Surface* PicturePrefetch::take(const std::string& path) {
    Prefetch& p = prefetch();
    std::unique_lock<std::mutex> lock(p.mutex);
    if (!p.open) {
        return nullptr;
    }
    for (Picture& picture : p.pictures) {
        if (picture.path == path && !picture.taken) {
            p.done.wait(lock, [&picture] { return picture.decoded; });
            SDL_Surface* surface = picture.surface;
            picture.surface = nullptr;
            picture.taken = true;
            return surface;
        }
    }
    p.unlisted.push_back(path);
    return nullptr;
}

void PicturePrefetch::wait() {
    prefetch().join();
}

void PicturePrefetch::discard() {
    Prefetch& p = prefetch();
    p.join();
    std::lock_guard<std::mutex> lock(p.mutex);
    p.open = false;
    for (Picture& picture : p.pictures) {
        SDL_FreeSurface(picture.surface);
        picture.surface = nullptr;
    }
}

std::vector<std::string> PicturePrefetch::untaken() {
    Prefetch& p = prefetch();
    std::lock_guard<std::mutex> lock(p.mutex);
    std::vector<std::string> out;
    for (const Picture& picture : p.pictures) {
        if (!picture.taken) {
            out.push_back(picture.path);
        }
    }
    return out;
}

std::vector<std::string> PicturePrefetch::unlisted() {
    Prefetch& p = prefetch();
    std::lock_guard<std::mutex> lock(p.mutex);
    return p.unlisted;
}

} // namespace engine
