#include "engine/actions/TextureCache.h"

#include "engine/actions/Texture2D.h"
#include "engine/core/Director.h"
#include "engine/services/Diagnostics.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"

#include <cstdio>
#include <cstring>

namespace engine {

namespace {

// A picture this large would cost gigabytes once decoded.
constexpr long kMaxPictureSide = 8192;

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

Texture2D* TextureCache::addImage(const std::string& file) {
    if (file.empty()) {
        Diagnostics::missing("picture", "(empty file name)");
        return nullptr;
    }
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    auto it = mTextures.find(path);
    if (it != mTextures.end()) {
        return it->second;
    }
    long width = 0, height = 0;
    if (pngSize(path, width, height) && (width > kMaxPictureSide || height > kMaxPictureSide)) {
        log("picture %s is %ld x %ld, larger than %ld on a side; not loaded", file.c_str(), width, height,
            kMaxPictureSide);
        Diagnostics::missing("picture", file);
        return nullptr;
    }
    Renderer* renderer = Director::getInstance()->getRenderer();
    Texture2D* texture = Texture2D::createWithHandle(renderer, renderer->loadTexture(path));
    if (!texture) {
        Diagnostics::missing("picture", file);
        return nullptr;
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
            return;
        }
    }
}

void TextureCache::removeAllTextures() {
    for (auto& [key, texture] : mTextures) {
        texture->release();
    }
    mTextures.clear();
}

} // namespace engine
