// The sprite-sheet reader. Oracle: every frame read from the sheet is written
// into a sheet of our own and read back; each lookup by name must give the
// same frame (rectangle, rotation, offset, original size).
#include "engine/actions/SpriteFrame.h"
#include "engine/actions/SpriteFrameCache.h"
#include "engine/actions/TextureCache.h"
#include "engine/backend/null/NullRenderer.h"
#include "engine/core/Director.h"
#include "engine/core/Ref.h"
#include "engine/services/Diagnostics.h"
#include "tests/fuzz/FuzzTree.h"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace {

// Holds copies of a frame's values, not the SpriteFrame itself, so the results of the first read
// stay usable after clearCaches.
struct Frame {
    engine::Rect rect;
    bool rotated = false;
    engine::Vec2 offset;
    engine::Size original;
};

// Bits are compared, so 0.0 and -0.0 differ, but any two NaNs are equal: number() writes every NaN
// as "-nan", so its sign and payload cannot survive.
bool same(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
}

bool same(const Frame& a, const Frame& b) {
    return same(a.rect.origin.x, b.rect.origin.x) && same(a.rect.origin.y, b.rect.origin.y) &&
           same(a.rect.size.width, b.rect.size.width) && same(a.rect.size.height, b.rect.size.height) &&
           a.rotated == b.rotated && same(a.offset.x, b.offset.x) && same(a.offset.y, b.offset.y) &&
           same(a.original.width, b.original.width) && same(a.original.height, b.original.height);
}

// Shortest text that reads back as the same float; the sheet's number scan
// starts at a sign or digit, so NaN and infinities are written signed.
std::string number(float v) {
    if (std::isnan(v)) {
        return "-nan";
    }
    if (std::isinf(v)) {
        return v > 0 ? "+inf" : "-inf";
    }
    char buffer[32];
    // The shortest form of a float takes far fewer than 32 characters, so the call cannot run out
    // of room and ec is not looked at.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, end);
}

// Text for failure messages. Offset and original size are left out, so two equal descriptions mean
// that one of those changed.
std::string describe(const std::string& name, const Frame& f) {
    return name + " {{" + number(f.rect.origin.x) + "," + number(f.rect.origin.y) + "},{" +
           number(f.rect.size.width) + "," + number(f.rect.size.height) + "}}" +
           (f.rotated ? " rotated" : "");
}

// Every frame findable under any <key> text of the document: a superset of
// the frame names.
std::map<std::string, Frame> lookUpAll(const std::set<std::string>& names) {
    std::map<std::string, Frame> frames;
    for (const std::string& name : names) {
        if (engine::SpriteFrame* f = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
            frames[name] = {f->getRect(), f->isRotated(), f->getOffset(), f->getOriginalSize()};
        }
    }
    return frames;
}

// Writes a plist with two dictionaries, "frames" and "metadata". A plist dict pairs each key with
// the element right after it, so every key must be appended just before its value.
void writeSheet(const std::string& path, const std::map<std::string, Frame>& frames) {
    pugi::xml_document doc;
    pugi::xml_node dict = doc.append_child("plist").append_child("dict");
    dict.append_child("key").text().set("frames");
    pugi::xml_node all = dict.append_child("dict");
    for (const auto& [name, f] : frames) {
        all.append_child("key").text().set(name.c_str());
        pugi::xml_node d = all.append_child("dict");
        auto add = [&d](const char* key, const std::string& value) {
            d.append_child("key").text().set(key);
            d.append_child("string").text().set(value.c_str());
        };
        // A frame at 2,3 of size 10 by 20 is written as "{{2,3},{10,20}}".
        add("frame", "{{" + number(f.rect.origin.x) + "," + number(f.rect.origin.y) + "},{" +
                         number(f.rect.size.width) + "," + number(f.rect.size.height) + "}}");
        add("offset", "{" + number(f.offset.x) + "," + number(f.offset.y) + "}");
        add("sourceSize", "{" + number(f.original.width) + "," + number(f.original.height) + "}");
        d.append_child("key").text().set("rotated");
        d.append_child(f.rotated ? "true" : "false");
    }
    dict.append_child("key").text().set("metadata");
    pugi::xml_node meta = dict.append_child("dict");
    meta.append_child("key").text().set("textureFileName");
    meta.append_child("string").text().set("back.png");
    doc.save_file(path.c_str());
}

// The caches are singletons and outlive one input, so frames left from an earlier read could
// answer later lookups by name. Called before the first read, before the written sheet is read,
// and at the end.
void clearCaches() {
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::AutoreleasePool::getInstance()->clear();
    engine::Diagnostics::clear();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static fuzz::Tree tree("sheet.plist");
    static engine::NullRenderer renderer;
    // Runs once per process, after tree and renderer are constructed, since it uses both. The
    // registered paths hold for later inputs too, because the tree's folder keeps its name.
    static const bool ready = [] {
        fuzz::quietLog();
        renderer.registerTexture(tree.root() + "/sheet.png", 1024, 1024);
        renderer.registerTexture(tree.aside("back.png"), 1024, 1024);
        engine::Director::getInstance()->setRenderer(&renderer);
        return true;
    }();
    (void)ready;
    tree.layOut(data, size);
    clearCaches();

    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    // The result is ignored: a refused sheet is a normal outcome, and whatever frames can be found
    // afterwards are still checked.
    cache->addSpriteFramesWithFile(tree.mainPath());

    std::set<std::string> names;
    {
        // Names are taken from the file on disk rather than from data, since headers in the input
        // can replace the main file or make it a link.
        pugi::xml_document doc;
        std::ifstream in(tree.mainPath(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        doc.load_buffer(s.data(), s.size());
        // Takes keys at any depth, so words such as "frame" or "offset" are looked up as well;
        // those that name no frame are skipped in lookUpAll.
        for (pugi::xpath_node key : doc.select_nodes("//key")) {
            names.insert(key.node().text().get());
        }
    }
    const auto frames = lookUpAll(names);

    clearCaches();
    const std::string back = tree.aside("back.plist");
    writeSheet(back, frames);
    // With no frames to write, a refusal of the empty sheet is accepted.
    if (!cache->addSpriteFramesWithFile(back) && !frames.empty()) {
        fuzz::fail("a sheet written from read frames does not load",
                   std::to_string(frames.size()) + " frames");
    }
    const auto again = lookUpAll(names);
    for (const auto& [name, f] : frames) {
        auto it = again.find(name);
        if (it == again.end()) {
            fuzz::fail("frame lost when written and read back", describe(name, f));
        }
        if (!same(f, it->second)) {
            fuzz::fail("frame changed when written and read back",
                       describe(name, f) + " -> " + describe(name, it->second));
        }
    }
    // By now each frame of the first read has been found again, so a different size can only mean
    // extra ones.
    if (again.size() != frames.size()) {
        fuzz::fail("frames appeared when written and read back", std::to_string(again.size()));
    }
    clearCaches();
    return 0;
}
