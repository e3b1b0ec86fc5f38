#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace engine {

class SpriteFrame;

// Frames by name, loaded from sprite sheets: an XML property list with a
// "frames" dictionary (per frame "frame", "offset", "rotated", "sourceSize",
// optionally "sourceColorRect") and a "metadata" dictionary whose
// "textureFileName" names the picture relative to the sheet's folder.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // Sheet path relative to the asset root (or absolute). Loading the same
    // sheet again does nothing. False, with a log line, when the sheet or its
    // picture cannot be read. With the @2x art chosen (TextureCache), the
    // @2x sheet beside it is read instead when it loads, its frames in
    // points; otherwise the 1x one, after one log line. Either way the sheet
    // goes by the name asked for.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when absent (no log: callers decide whether that is a problem).
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrames();
    // Sheets loaded so far stay for the whole run (what the launch loaded
    // serves every screen).
    void keepLoadedSheets();
    // Lets go of every sheet, not kept, of which no frame is held by anyone
    // but the cache: a level's sheets once the level is gone. A sheet asked
    // for again is read again.
    void removeUnusedSheets();

private:
    // Reads the sheet at `path` and files its frames under `key`. A sheet
    // with a fallback (an @2x one) that fails logs nothing and is no missing
    // picture: `fallbackWhy` gets the reason.
    bool readSheet(const std::string& plist, const std::string& path, const std::string& key,
                   std::string* fallbackWhy);
    // In strict runs: a frame of this name from another sheet that shows
    // differently is reported, since only one of the two can be shown.
    void reportClash(const std::string& name, const std::string& sheet, const SpriteFrame* frame) const;

    std::unordered_map<std::string, SpriteFrame*> mFrames; // retained
    std::unordered_map<std::string, std::unordered_set<std::string>> mFramesOfSheet;
    std::unordered_set<std::string> mKeptSheets;
};

} // namespace engine
