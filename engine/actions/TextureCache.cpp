#include "engine/actions/TextureCache.h"

#include "engine/actions/Texture2D.h"
#include "engine/core/Director.h"
#include "engine/services/Diagnostics.h"
#include "engine/services/FileUtils.h"

namespace engine {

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
