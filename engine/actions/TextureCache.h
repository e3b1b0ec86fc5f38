#pragma once

#include <string>
#include <unordered_map>

namespace engine {

class Texture2D;

// Pictures by file name (relative to the asset root, or absolute), loaded
// once through the Director's renderer.
class TextureCache {
public:
    static TextureCache* getInstance();

    // Null, with one log line and a "picture" diagnostic, when missing.
    Texture2D* addImage(const std::string& file);
    Texture2D* getTextureForKey(const std::string& file) const;
    // Makes `texture` findable under `key` (e.g. a render target).
    void addTexture(const std::string& key, Texture2D* texture);
    void removeTextureForKey(const std::string& file);
    void removeAllTextures();

private:
    std::unordered_map<std::string, Texture2D*> mTextures; // by full path; retained
};

} // namespace engine
