/*
 * Turns property-list sprite sheets into SpriteFrames and serves them by name. A load resolves the
 * sheet's path, tries the variant for the current art scale first, and then parses the frames,
 * converts their pixels to points and files them. Two tables must agree: one holds a reference to
 * the current frame of each name, the other records which names each sheet brought, under the
 * resolved path that was asked for. Removal by sheet works from that record. When two sheets share
 * a name the later load wins, which strict diagnostics check by comparing the drawn pixels.
 */
#include "engine/actions/SpriteFrameCache.h"

#include "engine/actions/SpriteFrame.h"
#include "engine/actions/Texture2D.h"
#include "engine/actions/TextureCache.h"
#include "engine/backend/Renderer.h"
#include "engine/core/Director.h"
#include "engine/services/Decimal.h"
#include "engine/services/Diagnostics.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace engine {

namespace {

// The value element that follows <key>name</key> in a plist <dict>.
pugi::xml_node dictValue(pugi::xml_node dict, const char* name) {
    // A plist dict is a flat run of key and value siblings, so the value is simply the node after
    // the matching key. A missing name gives an empty node, which pugixml lets callers query
    // further without a check.
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        if (std::strcmp(key.text().get(), name) == 0) {
            return key.next_sibling();
        }
    }
    return {};
}

// Numbers of strings like "{{2,2},{64,128}}" or "{0,0}", in order.
std::vector<float> numbersIn(const char* text) {
    std::vector<float> out;
    const char* p = text;
    const char* last = text + std::strlen(text);
    // Whatever does not parse as a number is skipped one character at a time, so
    // "{{2,2},{64,128}}" yields 2, 2, 64, 128. A plus sign is stepped over before parsing.
    while (p < last) {
        const char* from = *p == '+' ? p + 1 : p;
        double v = 0;
        const char* end = parseDecimal(from, last, v);
        if (end == from) {
            ++p;
            continue;
        }
        // A size past what a float holds is no size: the rectangle is not
        // readable, rather than endless.
        const float f = static_cast<float>(v);
        if (!std::isfinite(f)) {
            return {};
        }
        out.push_back(f);
        p = end;
    }
    return out;
}

// Needs exactly four numbers and leaves r untouched otherwise. The empty list numbersIn returns
// for an oversized number fails here too.
bool readRect(pugi::xml_node value, Rect& r) {
    auto n = numbersIn(value.text().get());
    if (n.size() != 4) {
        return false;
    }
    r = Rect(n[0], n[1], n[2], n[3]);
    return true;
}

// On failure a and b keep their values, which lets readFrame set defaults first and ignore the
// result.
bool readPair(pugi::xml_node value, float& a, float& b) {
    auto n = numbersIn(value.text().get());
    if (n.size() != 2) {
        return false;
    }
    a = n[0];
    b = n[1];
    return true;
}

// The frame's pixels as it shows them, upright, drawn by the back end;
// false when the back end cannot read them back.
bool framePixels(const SpriteFrame* frame, std::vector<uint8_t>& upright, int& width, int& height) {
    Renderer* renderer = Director::getInstance()->getRenderer();
    Texture2D* texture = frame->getTexture();
    if (renderer == nullptr || texture == nullptr || texture->getPixelsWide() <= 0 ||
        texture->getPixelsHigh() <= 0) {
        return false;
    }
    // The rectangle is in points; the frame is read back at the texture's own pixels.
    const Rect& rect = frame->getRect();
    const bool rotated = frame->isRotated();
    const float scale = texture->getScale();
    // The rectangle's size is the upright one, so a rotated frame swaps its sides to get the area
    // it covers in the texture: 64x128 upright is stored as 128x64.
    const float pointsW = rotated ? rect.size.height : rect.size.width;
    const float pointsH = rotated ? rect.size.width : rect.size.height;
    const int storedW = static_cast<int>(pointsW * scale);
    const int storedH = static_cast<int>(pointsH * scale);
    if (storedW <= 0 || storedH <= 0) {
        return false;
    }
    TextureHandle* target = renderer->createRenderTarget(storedW, storedH);
    if (target == nullptr) {
        return false;
    }
    const Size points = texture->getContentSize();
    // Rectangle and content size are both in points, so the texture's scale cancels out of the
    // uvs.
    const float u0 = rect.origin.x / points.width, u1 = (rect.origin.x + pointsW) / points.width;
    const float v0 = rect.origin.y / points.height, v1 = (rect.origin.y + pointsH) / points.height;
    const auto w = static_cast<float>(storedW), h = static_cast<float>(storedH);
    const Vertex corners[4] = {{0, 0, 255, 255, 255, 255, u0, v0},
                               {w, 0, 255, 255, 255, 255, u1, v0},
                               {0, h, 255, 255, 255, 255, u0, v1},
                               {w, h, 255, 255, 255, 255, u1, v1}};
    // Two triangles sharing the edge between corners 1 and 2 cover the whole target.
    const int indices[6] = {0, 1, 2, 2, 1, 3};
    renderer->pushRenderTarget(target, Color4B(0, 0, 0, 0));
    renderer->drawTriangles(texture->getHandle(), corners, 4, indices, 6);
    renderer->popRenderTarget();
    std::vector<uint8_t> stored;
    int readW = 0, readH = 0;
    // The pixels have to be read before the target is destroyed, and the target is destroyed
    // before the result is checked so that a failed read does not leak it.
    const bool read = renderer->readPixels(target, stored, readW, readH);
    renderer->destroyTexture(target);
    // The copy below indexes by the stored size, so a read of another size is refused.
    if (!read || readW != storedW || readH != storedH) {
        return false;
    }
    if (!rotated) {
        upright = std::move(stored);
        width = storedW;
        height = storedH;
        return true;
    }
    // Stored turned a quarter clockwise: upright (x, y) is stored (H - 1 - y, x).
    width = storedH;
    height = storedW;
    upright.assign(stored.size(), 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Four bytes a pixel. With 3x2 stored pixels the upright picture is 2x3: its pixel (0,
            // 0) comes from stored column 2, row 0, byte 8, and its pixel (1, 2) from column 0,
            // row 1, byte 12.
            const std::size_t from = (static_cast<std::size_t>(x) * storedW + (height - 1 - y)) * 4;
            const std::size_t to = (static_cast<std::size_t>(y) * width + x) * 4;
            std::copy_n(stored.begin() + static_cast<std::ptrdiff_t>(from), 4,
                        upright.begin() + static_cast<std::ptrdiff_t>(to));
        }
    }
    return true;
}

// Two frames of one name show alike: same size, placement and pixels. Frames
// whose pixels cannot be read count as alike, and so do frames of two art
// sets (one sheet fell back to 1x), whose pixels cannot match.
bool showAlike(const SpriteFrame* a, const SpriteFrame* b) {
    // Sizes and offsets are in points, so this comparison holds between art sets as well, and it
    // spares the drawing when they already differ.
    if (a->getOriginalSize() != b->getOriginalSize() || a->getOffset() != b->getOffset()) {
        return false;
    }
    if (a->getTexture()->getScale() != b->getTexture()->getScale()) {
        return true;
    }
    std::vector<uint8_t> pa, pb;
    int wa = 0, ha = 0, wb = 0, hb = 0;
    if (!framePixels(a, pa, wa, ha) || !framePixels(b, pb, wb, hb)) {
        return true;
    }
    return wa == wb && ha == hb && pa == pb;
}

// A frame's value by its key, or by the other name some packers give it.
pugi::xml_node eitherValue(pugi::xml_node dict, const char* key, const char* other) {
    pugi::xml_node value = dictValue(dict, key);
    return value ? value : dictValue(dict, other);
}

// The picture the sheet at `path` names, or else the one named after it.
std::string textureFileOf(pugi::xml_node root, const std::string& path) {
    std::string textureFile;
    pugi::xml_node metadata = dictValue(root, "metadata");
    if (pugi::xml_node name = dictValue(metadata, "textureFileName")) {
        textureFile = name.text().get();
    }
    if (textureFile.empty()) {
        // "ui/icons.plist" gives "icons.png". Without a slash rfind returns npos, and adding 1
        // wraps it to 0, so the whole base is kept.
        std::string base = path.substr(0, path.rfind('.'));
        textureFile = base.substr(base.rfind('/') + 1) + ".png";
    }
    return textureFile;
}

// The frame `name` of `plist` described by `dict`, in points of a picture
// packed at `scale`; null, with a log line, when it has no rectangle.
SpriteFrame* readFrame(pugi::xml_node dict, Texture2D* texture, float scale, const std::string& plist,
                       const std::string& name) {
    Rect rect;
    if (!readRect(eitherValue(dict, "frame", "textureRect"), rect)) {
        log("sprite sheet %s: frame %s has no readable rectangle", plist.c_str(), name.c_str());
        return nullptr;
    }
    pugi::xml_node rotatedValue = eitherValue(dict, "rotated", "textureRotated");
    // Plist booleans are elements named true or false, so the node's name is the value; an absent
    // entry counts as not rotated.
    bool rotated = rotatedValue && std::strcmp(rotatedValue.name(), "true") == 0;
    Vec2 offset;
    if (pugi::xml_node offsetValue = eitherValue(dict, "offset", "spriteOffset")) {
        readPair(offsetValue, offset.x, offset.y);
    }
    // An untrimmed frame may give no source size; the frame's own size then stands in. It is
    // copied while still in pixels, because source gets its own division below.
    Size source = rect.size;
    if (pugi::xml_node sourceValue = eitherValue(dict, "sourceSize", "spriteSourceSize")) {
        readPair(sourceValue, source.width, source.height);
    }
    // At scale 2, {{2,2},{64,128}} in pixels becomes origin 1,1 and size 32x64 in points.
    rect =
        Rect(rect.origin.x / scale, rect.origin.y / scale, rect.size.width / scale, rect.size.height / scale);
    offset = Vec2(offset.x / scale, offset.y / scale);
    source = Size(source.width / scale, source.height / scale);
    return SpriteFrame::createWithTexture(texture, rect, rotated, offset, source);
}

} // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache* cache = new SpriteFrameCache();
    return cache;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return mFramesOfSheet.count(FileUtils::getInstance()->fullPathForFilename(plist)) != 0;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    FileUtils* files = FileUtils::getInstance();
    std::string path = files->fullPathForFilename(plist);
    // A sheet already recorded is not read again, even if its file has changed; it has to be
    // removed first.
    if (mFramesOfSheet.count(path)) {
        return true;
    }
    const int artScale = TextureCache::getInstance()->getArtScale();
    // A name that already carries a scale is read as it stands, without looking for a variant.
    if (artScale > 1 && TextureCache::scaleOfFileName(path) == 1) {
        const std::string scaled = TextureCache::scaledFileName(path, artScale);
        const std::string scaledName = TextureCache::scaledFileName(plist, artScale);
        std::string why;
        if (!files->isFileExist(scaled)) {
            // When the 1x sheet is absent as well, nothing is logged here, since the final
            // readSheet reports the failure.
            if (files->isFileExist(path)) {
                log("art: sprite sheet %s has no @%dx sheet; the 1x one is shown", plist.c_str(), artScale);
            }
        } else if (readSheet(scaledName, scaled, path, &why)) {
            return true;
        } else {
            log("art: sprite sheet %s: %s; the 1x one is shown", scaledName.c_str(), why.c_str());
        }
    }
    return readSheet(plist, path, path, nullptr);
}

// Reads the sheet at `path` and records its names under `key`; `plist` serves the messages. A
// non-null `fallbackWhy` means another sheet can take over, and it receives the reason instead of
// the log and diagnostics.
bool SpriteFrameCache::readSheet(const std::string& plist, const std::string& path, const std::string& key,
                                 std::string* fallbackWhy) {
    // A sheet with a fallback is given up with the reason alone: nothing is
    // missing from the game while its 1x sheet is there.
    auto fail = [&](const std::string& why) {
        if (fallbackWhy) {
            *fallbackWhy = why;
        } else {
            Diagnostics::missing("picture", "sprite sheet " + plist);
        }
        return false;
    };
    FileUtils* files = FileUtils::getInstance();
    std::string text, error;
    if (!files->readFile(path, text, error) || text.empty()) {
        if (!fallbackWhy && !error.empty() && error != "no such file") {
            log("sprite sheet %s cannot be read (%s)", plist.c_str(), error.c_str());
        }
        return fail(error.empty() ? "it is empty" : error);
    }
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    pugi::xml_node root = doc.child("plist").child("dict");
    pugi::xml_node frames = dictValue(root, "frames");
    // An empty root or a wrong document layout ends up here too, as the chained lookups then give
    // an empty node.
    if (!parsed || !frames) {
        if (!fallbackWhy) {
            log("sprite sheet %s: not a property list with frames (%s)", plist.c_str(), parsed.description());
        }
        return fail(std::string("not a property list with frames (") + parsed.description() + ")");
    }

    const std::string textureFile = textureFileOf(root, path);
    const std::string texturePath = FileUtils::directoryOf(path) + textureFile;
    // With a fallback at hand, a missing picture is found out before the texture cache is asked
    // for it.
    if (fallbackWhy && !files->isFileExist(texturePath)) {
        return fail("picture " + textureFile + " missing");
    }
    Texture2D* texture = TextureCache::getInstance()->addImageAsNamed(texturePath);
    if (!texture) {
        if (fallbackWhy) {
            return fail("picture " + textureFile + " cannot be loaded");
        }
        log("sprite sheet %s: picture %s missing", plist.c_str(), textureFile.c_str());
        return false;
    }
    // The sheet's numbers are pixels of the picture it was packed with;
    // frames are in points. (Should the picture cached for it be its twin,
    // the points, and so the uvs, are still the same.)
    const auto scale = static_cast<float>(TextureCache::scaleOfFileName(path));

    // The entry is made only once the picture is loaded, but before any frame is read, so a sheet
    // without a usable frame still counts as loaded.
    auto& names = mFramesOfSheet[key];
    for (pugi::xml_node frameKey = frames.child("key"); frameKey; frameKey = frameKey.next_sibling("key")) {
        std::string name = frameKey.text().get();
        pugi::xml_node dict = frameKey.next_sibling();
        // The loop walks the keys only; an entry whose value is not a dict is passed over.
        if (std::strcmp(dict.name(), "dict") != 0) {
            continue;
        }
        SpriteFrame* frame = readFrame(dict, texture, scale, plist, name);
        if (frame == nullptr) {
            continue;
        }
        if (Diagnostics::isStrict()) {
            // Has to come before addSpriteFrame, which replaces the earlier frame this one is
            // compared with.
            reportClash(name, key, frame);
        }
        addSpriteFrame(frame, name);
        names.insert(name);
    }
    return true;
}

void SpriteFrameCache::reportClash(const std::string& name, const std::string& sheet,
                                   const SpriteFrame* frame) const {
    const SpriteFrame* old = getSpriteFrameByName(name);
    if (old == nullptr || frame == nullptr) {
        return;
    }
    // Only a name that another sheet lists can clash: reloading the same sheet, or replacing a
    // frame added by hand, reports nothing. The first such sheet settles it, so a name gives at
    // most one report per load.
    for (const auto& [other, names] : mFramesOfSheet) {
        if (other != sheet && names.count(name) != 0) {
            if (!showAlike(old, frame)) {
                // The later sheet wins, so one of the two places shows the wrong picture.
                Diagnostics::problem("frame",
                                     "frame " + name + " differs between " + other + " and " + sheet);
            }
            return;
        }
    }
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) {
        return;
    }
    // Retain comes first, so adding the frame already held under this name cannot free it in the
    // removal below.
    frame->retain();
    removeSpriteFrameByName(name);
    mFrames[name] = frame;
}

// The pointer is lent without a reference. A caller that keeps it must retain it, which is also
// what makes removeUnusedSheets see the frame as used.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = mFrames.find(name);
    return it == mFrames.end() ? nullptr : it->second;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = mFrames.find(name);
    if (it != mFrames.end()) {
        it->second->release();
        mFrames.erase(it);
    }
}

// Works from the names recorded at load, so the sheet's file is not read again. Frames retained
// elsewhere outlive their removal from the cache.
void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = mFramesOfSheet.find(FileUtils::getInstance()->fullPathForFilename(plist));
    if (it == mFramesOfSheet.end()) {
        return;
    }
    for (const std::string& name : it->second) {
        removeSpriteFrameByName(name);
    }
    mFramesOfSheet.erase(it);
}

// Also forgets which sheets were to be kept, so keepLoadedSheets has to be called again after a
// reload.
void SpriteFrameCache::removeSpriteFrames() {
    for (auto& [name, frame] : mFrames) {
        frame->release();
    }
    mFrames.clear();
    mFramesOfSheet.clear();
    mKeptSheets.clear();
}

// Marks the sheets loaded at this moment as exempt from removeUnusedSheets. Later ones are not
// covered until another call, which adds to the earlier marks.
void SpriteFrameCache::keepLoadedSheets() {
    for (const auto& [sheet, names] : mFramesOfSheet) {
        mKeptSheets.insert(sheet);
    }
}

void SpriteFrameCache::removeUnusedSheets() {
    for (auto it = mFramesOfSheet.begin(); it != mFramesOfSheet.end();) {
        bool used = mKeptSheets.count(it->first) != 0;
        for (auto name = it->second.begin(); !used && name != it->second.end(); ++name) {
            const SpriteFrame* frame = getSpriteFrameByName(*name);
            // The cache holds one reference itself, so a higher count means someone else uses the
            // frame. One used frame keeps its whole sheet. The lookup is by name, so a used frame
            // counts for each sheet that lists its name.
            used = frame != nullptr && frame->getReferenceCount() > 1;
        }
        if (used) {
            ++it;
            continue;
        }
        // A name another sheet has taken over since stays with that sheet.
        for (const std::string& name : it->second) {
            bool shared = false;
            // If sheets A and B both list "star", dropping A leaves the frame for B. Should B be
            // dropped later in the same pass, A's record is already gone, and "star" goes with B.
            for (const auto& [other, names] : mFramesOfSheet) {
                shared = shared || (other != it->first && names.count(name) != 0);
            }
            if (!shared) {
                removeSpriteFrameByName(name);
            }
        }
        // Erased only after its names are dealt with, as the loop above reads them from this
        // entry; erase returns the next sheet to look at.
        it = mFramesOfSheet.erase(it);
    }
}

} // namespace engine
