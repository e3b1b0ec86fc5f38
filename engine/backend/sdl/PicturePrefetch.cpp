#include "engine/backend/sdl/PicturePrefetch.h"

#include <SDL.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#ifndef __EMSCRIPTEN__
#include <png.h>
#endif
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sched.h>
#endif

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
    std::vector<std::thread> workers;
    std::size_t next = 0;

    void join() {
        for (std::thread& worker : workers) {
            worker.join();
        }
        workers.clear();
    }

    void freeAll() {
        join();
        for (Picture& p : pictures) {
            SDL_FreeSurface(p.surface);
        }
        pictures.clear();
        unlisted.clear();
        next = 0;
        open = false;
    }

    // A worker still running at exit would end the process with an abort.
    ~Prefetch() { join(); }
};

Prefetch& prefetch() {
    static Prefetch p;
    return p;
}

#ifndef __EMSCRIPTEN__
// Whatever goes wrong, the main thread reads the picture again and reports.
void quietError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void quietWarning(png_structp, png_const_charp) {}

// Opens `path` and hands libpng's reader to `read`; false when the file
// cannot be opened or libpng gave up on it part way.
template <class Read>
bool readPng(const std::string& path, Read read) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        return false;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, quietError, quietWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool whole = false;
    if (info) {
        if (setjmp(png_jmpbuf(png)) == 0) {
            png_init_io(png, file);
            read(png, info);
            whole = true;
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return whole;
}

// Kept out of the frame that calls setjmp, which a longjmp leaves with
// its locals unreliable.
struct Decoding {
    SDL_Surface* surface = nullptr;
    std::vector<png_bytep> rows;
};

void readRows(png_structp png, png_infop info, Decoding& d) {
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colour, &interlace, nullptr, nullptr);
    const bool alpha = colour == PNG_COLOR_TYPE_RGB_ALPHA;
    if (depth != 8 || (!alpha && colour != PNG_COLOR_TYPE_RGB) || interlace != PNG_INTERLACE_NONE ||
        png_get_valid(png, info, PNG_INFO_tRNS) || width == 0 || height == 0 || width > 16384 ||
        height > 16384) {
        return;
    }
    d.surface =
        SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(width), static_cast<int>(height), alpha ? 32 : 24,
                                       alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
    if (!d.surface) {
        return;
    }
    d.rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) {
        d.rows[y] =
            static_cast<png_bytep>(d.surface->pixels) + static_cast<std::size_t>(y) * d.surface->pitch;
    }
    png_read_image(png, d.rows.data());
    png_read_end(png, nullptr);
}
#endif

// SDL_image keeps state of its own that two threads may not share, so the
// workers read with libpng directly: only 8-bit RGB and RGBA, not
// interlaced, with no transparent colour, which is what the asset build
// writes; SDL_image makes the same RGB24 or RGBA32 surface of the same
// bytes from them. Anything else is left to the main thread.
SDL_Surface* decodeRgbaPng(const std::string& path) {
#ifdef __EMSCRIPTEN__
    (void)path;
    return nullptr;
#else
    Decoding d;
    if (!readPng(path, [&d](png_structp png, png_infop info) { readRows(png, info, d); })) {
        SDL_FreeSurface(d.surface);
        d.surface = nullptr;
    }
    return d.surface;
#endif
}

#ifndef __EMSCRIPTEN__
struct Placing {
    std::vector<png_bytep> rows;
    bool placed = false;
};

void readArgbRows(png_structp png, png_infop info, const PicturePrefetch::Place& place, Placing& d) {
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colour, &interlace, nullptr, nullptr);
    const bool alpha = colour == PNG_COLOR_TYPE_RGB_ALPHA;
    if (depth != 8 || (!alpha && colour != PNG_COLOR_TYPE_RGB) || interlace != PNG_INTERLACE_NONE ||
        png_get_valid(png, info, PNG_INFO_tRNS) || width == 0 || height == 0 || width > 16384 ||
        height > 16384) {
        return;
    }
    // Little-endian ARGB8888 is the bytes B, G, R, A.
    png_set_bgr(png);
    if (!alpha) {
        png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    }
    int pitch = 0;
    auto* pixels =
        static_cast<png_bytep>(place(static_cast<int>(width), static_cast<int>(height), alpha, pitch));
    if (!pixels) {
        return;
    }
    d.placed = true;
    d.rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) {
        d.rows[y] = pixels + static_cast<std::size_t>(y) * pitch;
    }
    png_read_image(png, d.rows.data());
    png_read_end(png, nullptr);
}
#endif

// Each worker takes the next picture not yet begun, in the list's order.
void decodeNext(Prefetch& p) {
    for (;;) {
        std::string path;
        std::size_t i = 0;
        {
            std::lock_guard<std::mutex> lock(p.mutex);
            if (p.next >= p.pictures.size()) {
                return;
            }
            i = p.next++;
            path = p.pictures[i].path;
        }
        SDL_Surface* surface = decodeRgbaPng(path);
        {
            std::lock_guard<std::mutex> lock(p.mutex);
            p.pictures[i].surface = surface;
            p.pictures[i].decoded = true;
        }
        p.done.notify_all();
    }
}

// One core stays with the main thread, which is opening the display.
std::size_t workerCount(std::size_t pictures) {
    std::size_t cores = std::thread::hardware_concurrency();
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        cores = static_cast<std::size_t>(CPU_COUNT(&allowed));
    }
#endif
    return std::clamp<std::size_t>(cores > 1 ? cores - 1 : 1, 1, pictures);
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
    for (std::size_t n = workerCount(p.pictures.size()); n > 0; --n) {
        p.workers.emplace_back(decodeNext, std::ref(p));
    }
}

bool PicturePrefetch::decodeArgbInto(const std::string& path, const Place& place) {
#if defined(__EMSCRIPTEN__) || SDL_BYTEORDER != SDL_LIL_ENDIAN
    (void)path;
    (void)place;
    return false;
#else
    Placing d;
    return readPng(path, [&d, &place](png_structp png, png_infop info) { readArgbRows(png, info, place, d); }) &&
           d.placed;
#endif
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
