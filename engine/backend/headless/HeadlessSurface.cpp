#include "engine/backend/headless/HeadlessSurface.h"

#include "engine/services/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

std::unique_ptr<HeadlessSurface> HeadlessSurface::create(int width, int height) {
    // Never reach for a display or a sound card, even when one is there.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("headless: cannot start SDL (%s)", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<HeadlessSurface> h(new HeadlessSurface);
    // The layout of a window's surface, so that what is drawn here goes
    // through the same paths of SDL as in a window.
    h->mSurface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (h->mSurface) {
        h->mSdlRenderer = SDL_CreateSoftwareRenderer(h->mSurface);
    }
    if (!h->mSdlRenderer) {
        log("headless: cannot make a %dx%d drawing surface (%s)", width, height, SDL_GetError());
        if (h->mSurface) {
            SDL_FreeSurface(h->mSurface);
            h->mSurface = nullptr;
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    h->mRenderer = std::make_unique<SdlRenderer>(h->mSdlRenderer);
    return h;
}

HeadlessSurface::~HeadlessSurface() {
    // The wrapper goes before the SDL renderer it was given, and that goes before the surface it
    // draws into.
    mRenderer.reset();
    if (mSdlRenderer) {
        SDL_DestroyRenderer(mSdlRenderer);
    }
    if (mSurface) {
        SDL_FreeSurface(mSurface);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // The last one out also lets SDL free what it keeps beside its subsystems.
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
            SDL_Quit();
        }
    }
}

int HeadlessSurface::getWidth() const {
    return mSurface->w;
}

int HeadlessSurface::getHeight() const {
    return mSurface->h;
}

uint32_t HeadlessSurface::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= mSurface->w || y >= mSurface->h) {
        return 0;
    }
    const auto* row = static_cast<const uint8_t*>(mSurface->pixels) + y * mSurface->pitch;
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], mSurface->format, &r, &g, &b, &a);
    return (uint32_t(r) << 24) | (uint32_t(g) << 16) | (uint32_t(b) << 8) | a;
}

namespace {

// The PNG is made in memory first: SDL_image does not look at what its
// writes return, so a full disk would otherwise pass for a saved picture.
struct PngBuffer {
    std::vector<uint8_t>* bytes;
    std::size_t at;
};

Sint64 SDLCALL bufferSize(SDL_RWops* ops) {
    return static_cast<Sint64>(static_cast<PngBuffer*>(ops->hidden.unknown.data1)->bytes->size());
}

Sint64 SDLCALL bufferSeek(SDL_RWops* ops, Sint64 offset, int whence) {
    auto* b = static_cast<PngBuffer*>(ops->hidden.unknown.data1);
    const Sint64 base = whence == RW_SEEK_SET   ? 0
                        : whence == RW_SEEK_CUR ? static_cast<Sint64>(b->at)
                                                : static_cast<Sint64>(b->bytes->size());
    if (base + offset < 0) {
        return -1;
    }
    b->at = static_cast<std::size_t>(base + offset);
    return static_cast<Sint64>(b->at);
}

size_t SDLCALL bufferRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}

size_t SDLCALL bufferWrite(SDL_RWops* ops, const void* data, size_t size, size_t count) {
    auto* b = static_cast<PngBuffer*>(ops->hidden.unknown.data1);
    const std::size_t n = size * count;
    if (b->bytes->size() < b->at + n) {
        b->bytes->resize(b->at + n);
    }
    std::memcpy(b->bytes->data() + b->at, data, n);
    b->at += n;
    return count;
}

int SDLCALL bufferClose(SDL_RWops* ops) {
    SDL_FreeRW(ops);
    return 0;
}

bool encodePng(SDL_Surface* surface, std::vector<uint8_t>& out) {
    PngBuffer buffer{&out, 0};
    SDL_RWops* ops = SDL_AllocRW();
    if (!ops) {
        return false;
    }
    ops->type = SDL_RWOPS_UNKNOWN;
    ops->size = bufferSize;
    ops->seek = bufferSeek;
    ops->read = bufferRead;
    ops->write = bufferWrite;
    ops->close = bufferClose;
    ops->hidden.unknown.data1 = &buffer;
    return IMG_SavePNG_RW(surface, ops, 1) == 0 && !out.empty();
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// A picture already there is replaced only when it is a plain file someone
// may write: a read-only one is somebody's to keep, even for root.
bool mayReplace(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return true;
    }
    if (!S_ISREG(st.st_mode)) {
        log("screenshot: %s is not a plain file; not written", path.c_str());
        return false;
    }
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        log("screenshot: %s is read-only; not written", path.c_str());
        return false;
    }
    return true;
}

// Through a temporary beside it, renamed into place once every byte is on
// the disk, so a failed write leaves the old picture or none, never half of one.
bool writeWhole(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::string temp = folderOf(path) + "/.velorine-shot-XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        log("screenshot: cannot write %s (%s)", path.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = true;
    for (std::size_t done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n == 0 || errno != EINTR) {
            ok = false;
        }
    }
    // mkstemp makes it private; a picture is for anyone to look at.
    ok = ok && ::fchmod(fd, 0644) == 0;
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        const int saved = errno;
        ::unlink(temp.c_str());
        log("screenshot: cannot write %s (%s)", path.c_str(), std::strerror(saved));
    }
    return ok;
}

} // namespace

bool saveScreenshot(Renderer& renderer, const std::string& path) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!renderer.readPixels(nullptr, rgba, w, h)) {
        log("screenshot: cannot read the frame for %s", path.c_str());
        return false;
    }
    // The screen has no see-through parts.
    for (std::size_t i = 3; i < rgba.size(); i += 4) {
        rgba[i] = 255;
    }
    return savePng(path, rgba, w, h);
}

bool savePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) {
        log("screenshot: nothing to write to %s", path.c_str());
        return false;
    }
    if (!mayReplace(path)) {
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                        width * 4, SDL_PIXELFORMAT_RGBA32);
    std::vector<uint8_t> png;
    bool ok = s && encodePng(s, png);
    if (!ok) {
        log("screenshot: cannot encode %s (%s)", path.c_str(), SDL_GetError());
    }
    if (s) {
        SDL_FreeSurface(s);
    }
    return ok && writeWhole(path, png);
}

} // namespace engine
