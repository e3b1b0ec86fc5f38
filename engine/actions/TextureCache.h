#pragma once

#include <string>
#include <unordered_map>

namespace engine {

class Node;
class Texture2D;

// Pictures by file name (relative to the asset root, or absolute), loaded
// once through the Director's renderer.
class TextureCache {
public:
    static TextureCache* getInstance();

    // Null, with one log line and a "picture" diagnostic, when missing.
    // With the @2x art chosen, "story/story1.png" loads story1@2x.png (scale
    // 2) when there is one and it loads; otherwise the 1x file, after one
    // log line. A file whose name carries "@2x" always has scale 2.
    Texture2D* addImage(const std::string& file) { return addImage(file, true); }
    // The file itself, never its twin: a sheet's picture, whose sheet has
    // made the choice.
    Texture2D* addImageAsNamed(const std::string& file) { return addImage(file, false); }
    Texture2D* getTextureForKey(const std::string& file) const;
    // Makes `texture` findable under `key` (e.g. a render target).
    void addTexture(const std::string& key, Texture2D* texture);
    void removeTextureForKey(const std::string& file);
    void removeAllTextures();
    // Lets go of every picture that nobody but the cache holds.
    void removeUnusedTextures();
    // While the large pictures in memory come to more than the budget, lets
    // the pixels go of those no frame has drawn for a while (a room the
    // heroine is not in), longest unseen first; they are read again when
    // shown. Once a frame, after the scene has been visited.
    void releaseIdlePixels();
    // A part of the scene (a room) is about to be shown: the large pictures
    // its sprites draw and that are not in memory begin to be read now, so
    // the frame that shows them does not wait for the file.
    static void prefetchPicturesUnder(Node* node);
    // Bytes of decoded large pictures kept even while unseen.
    void setLargePictureBudget(long long bytes) { mLargeBudget = bytes; }
    long long getLargePictureBudget() const { return mLargeBudget; }
    static long long defaultLargePictureBudget();

    // The art set pictures and sprite sheets load from: 1 (the plain files)
    // or 2 (their @2x twins). Set it before anything loads; pictures already
    // cached keep theirs. Director::resetForTests puts back 1.
    void setArtScale(int scale);
    int getArtScale() const { return mArtScale; }
    // "ui/uires.png" -> "ui/uires@2x.png"; scale 1 gives the name itself.
    static std::string scaledFileName(const std::string& file, int scale);
    // The scale a file's name says it is drawn at: 2 for "uires@2x.png", else 1.
    static int scaleOfFileName(const std::string& file);

private:
    Texture2D* addImage(const std::string& file, bool twin);
    // Null when the file cannot be used: `why` says so for a picture too
    // large to load; the back end logs one it cannot read.
    Texture2D* load(const std::string& path, int scale, std::string& why) const;

    std::unordered_map<std::string, Texture2D*> mTextures; // by full path; retained
    int mArtScale = 1;
    long long mLargeBudget = defaultLargePictureBudget();
};

} // namespace engine
