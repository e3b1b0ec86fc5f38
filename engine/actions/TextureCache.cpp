#include "engine/actions/TextureCache.h"

#include "engine/actions/Texture2D.h"
#include "engine/core/Director.h"
#include "engine/core/Sprite.h"
#include "engine/services/Diagnostics.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace engine {

namespace {

// A picture this large would cost gigabytes once decoded.
constexpr long kMaxPictureSide = 8192;

// Pictures this large (decoded) are read when first drawn and let go while
// unseen: a level's hidden rooms would otherwise keep their backdrops in
// memory the whole time. Smaller ones stay, so nothing common is read twice.
constexpr long kLazyPictureBytes = 16L << 20;
// A third of a second unseen: a room is let go only once she has left it.
// A door asks for the next room's pictures before showing it
// (prefetchPicturesUnder), so one let go is read again off the frame.
constexpr unsigned long long kIdleFrames = 20;
// A read begun at a door and still not shown after this long was for a room
// the heroine did not walk into; its memory is given back.
constexpr unsigned long long kUnshownPrefetchFrames = 90;
// Reading a 2x backdrop costs tens of milliseconds, so unseen ones are only
// let go when they crowd memory: every room of a level of up to three
// full-screen backdrops stays (70 MiB), while the largest level keeps its
// 62 MiB sheet and the room she is in, reading the others at their doors.
constexpr long long kLargePictureBudget = 88LL << 20;

// The size a PNG says it has, read from its header before anything decodes
// it; false for a file that is no PNG (it is then left to the decoder).
bool pngSize(const std::string& path, long& width, long& height) {
    unsigned char header[24];
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        return false;
    }
    const std::size_t n = std::fread(header, 1, sizeof header, f);
    std::fclose(f);
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (n < sizeof header || std::memcmp(header, kSignature, sizeof kSignature) != 0) {
        return false;
    }
    // PNG stores numbers high byte first, so bytes 0, 0, 8, 0 give 2048. The width sits at 16,
    // after the signature and the first chunk's length and type, and the height follows at 20.
    auto be32 = [&header](int at) {
        return static_cast<long>((static_cast<unsigned long>(header[at]) << 24) | (header[at + 1] << 16) |
                                 (header[at + 2] << 8) | header[at + 3]);
    };
    width = be32(16);
    height = be32(20);
    return true;
}

} // namespace

TextureCache* TextureCache::getInstance() {
    static TextureCache* cache = new TextureCache();
    return cache;
}

Texture2D* TextureCache::load(const std::string& path, int scale, std::string& why) const {
    long width = 0, height = 0;
    if (pngSize(path, width, height) && (width > kMaxPictureSide || height > kMaxPictureSide)) {
        why = "is " + std::to_string(width) + " x " + std::to_string(height) + ", larger than " +
              std::to_string(kMaxPictureSide) + " on a side";
        return nullptr;
    }
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (width * height * 4 >= kLazyPictureBytes) {
        return Texture2D::createFromFile(renderer, path, static_cast<int>(width), static_cast<int>(height),
                                         static_cast<float>(scale));
    }
    return Texture2D::createWithHandle(renderer, renderer->loadTexture(path), static_cast<float>(scale));
}

Texture2D* TextureCache::addImage(const std::string& file, bool twin) {
    if (file.empty()) {
        Diagnostics::missing("picture", "(empty file name)");
        return nullptr;
    }
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    auto it = mTextures.find(path);
    if (it != mTextures.end()) {
        return it->second;
    }
    FileUtils* files = FileUtils::getInstance();
    Texture2D* texture = nullptr;
    std::string why;
    const int named = scaleOfFileName(path);
    if (twin && named == 1 && mArtScale > 1) {
        const std::string scaled = scaledFileName(path, mArtScale);
        if (!files->isFileExist(scaled)) {
            if (files->isFileExist(path)) {
                log("art: %s has no @%dx picture; the 1x one is shown", file.c_str(), mArtScale);
            }
        } else if (!(texture = load(scaled, mArtScale, why))) {
            log("art: %s %s; the 1x one is shown", scaledFileName(file, mArtScale).c_str(),
                why.empty() ? "cannot be read" : why.c_str());
            // The twin's reason must not turn up in the message about the 1x file.
            why.clear();
        }
    }
    if (!texture) {
        texture = load(path, named, why);
        if (!texture) {
            if (!why.empty()) {
                log("picture %s %s; not loaded", file.c_str(), why.c_str());
            }
            Diagnostics::missing("picture", file);
            // A failure is not cached, so the next request tries the file and reports it again.
            return nullptr;
        }
    }
    texture->retain();
    mTextures[path] = texture;
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& file) const {
    auto it = mTextures.find(FileUtils::getInstance()->fullPathForFilename(file));
    if (it == mTextures.end()) {
        it = mTextures.find(file);
    }
    return it == mTextures.end() ? nullptr : it->second;
}

void TextureCache::addTexture(const std::string& key, Texture2D* texture) {
    if (!texture) {
        return;
    }
    // Retained before the removal, which may release the last reference to this same texture.
    texture->retain();
    removeTextureForKey(key);
    mTextures[key] = texture;
}

void TextureCache::removeTextureForKey(const std::string& file) {
    for (const std::string& key : {file, FileUtils::getInstance()->fullPathForFilename(file)}) {
        auto it = mTextures.find(key);
        if (it != mTextures.end()) {
            it->second->release();
            mTextures.erase(it);
            // At most one entry goes: the key as given is tried before its full path.
            return;
        }
    }
}

void TextureCache::setArtScale(int scale) {
    // Values from 2 up become 2 and the rest 1, matching the one suffix scaleOfFileName knows.
    mArtScale = scale >= 2 ? 2 : 1;
}

std::string TextureCache::scaledFileName(const std::string& file, int scale) {
    if (scale <= 1) {
        return file;
    }
    const std::size_t slash = file.rfind('/');
    std::size_t dot = file.rfind('.');
    // A point before the last slash belongs to a folder: "v1.2/pic" has no extension and becomes
    // "v1.2/pic@2x".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        dot = file.size();
    }
    return file.substr(0, dot) + "@" + std::to_string(scale) + "x" + file.substr(dot);
}

int TextureCache::scaleOfFileName(const std::string& file) {
    const std::size_t slash = file.rfind('/');
    const std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
    return stem.size() > 3 && stem.compare(stem.size() - 3, 3, "@2x") == 0 ? 2 : 1;
}

void TextureCache::removeAllTextures() {
    for (auto& [key, texture] : mTextures) {
        // This drops the cache's own references; a sprite frame still holds the texture it
        // retained.
        texture->release();
    }
    mTextures.clear();
}

void TextureCache::prefetchPicturesUnder(Node* node) {
    if (!node) {
        return;
    }
    if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        if (Texture2D* texture = sprite->getTexture()) {
            texture->prefetch();
        }
    }
    for (Node* child : node->getChildren()) {
        prefetchPicturesUnder(child);
    }
}

long long TextureCache::defaultLargePictureBudget() {
    return kLargePictureBudget;
}

void TextureCache::releaseIdlePixels() {
    long long resident = 0;
    std::vector<std::pair<const std::string*, Texture2D*>> idle;
    for (auto& [key, texture] : mTextures) {
        texture->dropPrefetchAfter(kUnshownPrefetchFrames);
        // One being read ahead of a door counts: its memory is taken.
        if (texture->isRereadable() && (texture->isResident() || texture->isPrefetching())) {
            resident += 4LL * texture->getPixelsWide() * texture->getPixelsHigh();
            idle.emplace_back(&key, texture);
        }
    }
    if (resident <= mLargeBudget) {
        return;
    }
    // Longest unseen first; ties by name so the order never hangs on the map's.
    std::sort(idle.begin(), idle.end(), [](const auto& a, const auto& b) {
        if (a.second->getLastUse() != b.second->getLastUse()) {
            return a.second->getLastUse() < b.second->getLastUse();
        }
        return *a.first < *b.first;
    });
    for (const auto& [key, texture] : idle) {
        if (resident <= mLargeBudget) {
            break;
        }
        const long long bytes = 4LL * texture->getPixelsWide() * texture->getPixelsHigh();
        if (!texture->isPrefetching() && texture->releaseIfIdle(kIdleFrames)) {
            resident -= bytes;
        }
    }
}

void TextureCache::removeUnusedTextures() {
    for (auto it = mTextures.begin(); it != mTextures.end();) {
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = mTextures.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
