// The built asset tree at both sizes: every sheet and picture has an @2x
// twin that shows the same thing in the same points with twice the pixels.
#include "Image.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using tools::Image;

const fs::path kAssets = VELORINE_TEST_ASSETS;

// Where a drawing lies in its sheet, in pixels of that sheet, with the size of its source picture
// and whether it was packed turned.
struct Frame {
    int x = 0, y = 0, w = 0, h = 0;
    int sourceW = 0, sourceH = 0;
    bool rotated = false;
};

// What a sheet's plist says: the picture it belongs to, that picture's size, and its frames by
// name.
struct SheetFile {
    std::string picture;
    int width = 0, height = 0;
    std::map<std::string, Frame> frames;
};

// A plist dict holds keys and values as siblings in turn, so a value is the element right after
// its key. An absent key gives an empty node, whose text is empty, and the number parsing in
// readSheet() then fails.
pugi::xml_node valueOf(pugi::xml_node dict, const std::string& key) {
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
        if (k.text().get() == key) {
            return k.next_sibling();
        }
    }
    return {};
}

// False when the file does not load or when a size or frame does not parse; `out` may then be
// partly filled. A missing picture name is not an error here and leaves the name empty.
bool readSheet(const fs::path& path, SheetFile& out) {
    pugi::xml_document doc;
    if (!doc.load_file(path.c_str())) {
        return false;
    }
    const pugi::xml_node top = doc.child("plist").child("dict");
    const pugi::xml_node meta = valueOf(top, "metadata");
    out.picture = valueOf(meta, "textureFileName").text().get();
    // Sizes are text such as "{512,256}"; anything short of both numbers is refused.
    if (std::sscanf(valueOf(meta, "size").text().get(), "{%d,%d}", &out.width, &out.height) != 2) {
        return false;
    }
    const pugi::xml_node frames = valueOf(top, "frames");
    for (pugi::xml_node k = frames.child("key"); k; k = k.next_sibling("key")) {
        const pugi::xml_node dict = k.next_sibling("dict");
        Frame f;
        if (std::sscanf(valueOf(dict, "frame").text().get(), "{{%d,%d},{%d,%d}}", &f.x, &f.y, &f.w, &f.h) !=
                4 ||
            std::sscanf(valueOf(dict, "sourceSize").text().get(), "{%d,%d}", &f.sourceW, &f.sourceH) != 2) {
            return false;
        }
        // Plist booleans are elements called true or false without text, so the answer is in the
        // element's name.
        f.rotated = std::string(valueOf(dict, "rotated").name()) == "true";
        out.frames[k.text().get()] = f;
    }
    return true;
}

// The 2x picture's region averaged down to 1x, set against the 1x region:
// the mean difference per channel (0 to 255), colours weighted by alpha so
// that the invisible colour of clear pixels does not count.
double meanDifference(const Image& small, int sx, int sy, const Image& large, int lx, int ly, int w, int h) {
    // The large region must span 2w by 2h pixels inside its picture, and w and h must not be zero,
    // since the sum is divided by their product.
    double total = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* a = small.at(sx + x, sy + y);
            double b[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    // The pixel at (3, 1) of the small region is set against columns 6 and 7 and
                    // rows 2 and 3 of the large one.
                    const std::uint8_t* p = large.at(lx + 2 * x + dx, ly + 2 * y + dy);
                    for (int c = 0; c < 3; ++c) {
                        // Two opaque pixels of 200 and two clear ones give 100, with an alpha of
                        // 127.5. That is close to a small pixel of 200 at alpha 128, which weighs
                        // 100.4, so a soft edge agrees at both sizes.
                        b[c] += p[c] * (p[3] / 255.0) / 4;
                    }
                    b[3] += p[3] / 4.0;
                }
            }
            for (int c = 0; c < 3; ++c) {
                total += std::fabs(a[c] * (a[3] / 255.0) - b[c]);
            }
            total += std::fabs(a[3] - b[3]);
        }
    }
    // Four channels per pixel are averaged: a total of 800 over a 10 by 10 region gives 2.0.
    return total / (4.0 * w * h);
}

std::string twinOf(const fs::path& path) {
    return (path.parent_path() / (path.stem().string() + "@2x" + path.extension().string())).string();
}

// The stem must be longer than the mark itself, so a file called just "@2x.png" is no twin.
bool isTwin(const fs::path& path) {
    const std::string stem = path.stem().string();
    return stem.size() > 3 && stem.compare(stem.size() - 3, 3, "@2x") == 0;
}

// Antialiased edges fall a little differently at twice the size (the art
// differs by 1.8 at most); a frame taken from the wrong place, the wrong
// drawing or a corner of it differs by far more (one point off: 7.8 for a
// typical frame).
constexpr double kMostDifference = 4.0;

} // namespace

TEST(ArtSet, EveryPictureAndSheetHasATwinAtTwiceThePixelsShowingTheSame) {
#if !VELORINE_TEST_ART_2X
    // The skip returns at once, so nothing below runs in such a build.
    GTEST_SKIP() << "built without the @2x art (VELORINE_ART_2X off)";
#endif
    std::set<std::string> sheetPictures;
    std::vector<fs::path> sheets, pictures;
    for (const auto& entry : fs::recursive_directory_iterator(kAssets)) {
        const fs::path& p = entry.path();
        // Twins are looked up later from their 1x file and must not be taken for originals here,
        // or a twin of a twin would be wanted. Build folders are passed over.
        if (p.string().find("CMakeFiles") != std::string::npos || isTwin(p)) {
            continue;
        }
        if (p.extension() == ".plist") {
            sheets.push_back(p);
            // Noted so that the second loop leaves this picture out. Sheets are compared frame by
            // frame, because a drawing may be packed in another place at the larger size.
            sheetPictures.insert((p.parent_path() / (p.stem().string() + ".png")).string());
        } else if (p.extension() == ".png") {
            pictures.push_back(p);
        }
    }
    ASSERT_FALSE(sheets.empty());

    int frames = 0;
    for (const fs::path& path : sheets) {
        SCOPED_TRACE(path.string());
        SheetFile one, two;
        ASSERT_TRUE(readSheet(path, one));
        ASSERT_TRUE(readSheet(twinOf(path), two)) << "no readable " << twinOf(path);
        // The large plist must name its own picture, or it would apply doubled frames to the small
        // one.
        EXPECT_EQ(two.picture, path.stem().string() + "@2x.png");
        Image small, large;
        std::string error;
        ASSERT_TRUE(tools::readPng((path.parent_path() / one.picture).string(), small, error)) << error;
        ASSERT_TRUE(tools::readPng((path.parent_path() / two.picture).string(), large, error)) << error;
        EXPECT_EQ(large.width, two.width);
        EXPECT_EQ(large.height, two.height);

        std::set<std::string> names1, names2;
        for (const auto& [name, f] : one.frames) {
            names1.insert(name);
        }
        for (const auto& [name, f] : two.frames) {
            names2.insert(name);
        }
        // Fatal on a mismatch, since the lookup of each name in the second sheet below throws when
        // the name is absent.
        ASSERT_EQ(names1, names2);
        for (const auto& [name, a] : one.frames) {
            SCOPED_TRACE(name);
            const Frame& b = two.frames.at(name);
            // Fatal as well: meanDifference() reads exactly twice the small width and height from
            // the large picture.
            ASSERT_EQ(b.w, 2 * a.w);
            ASSERT_EQ(b.h, 2 * a.h);
            EXPECT_EQ(b.sourceW, 2 * a.sourceW);
            EXPECT_EQ(b.sourceH, 2 * a.sourceH);
            // The comparison walks both regions in the same direction, so a frame turned at one
            // size alone would not line up.
            EXPECT_EQ(b.rotated, a.rotated);
            EXPECT_LE(meanDifference(small, a.x, a.y, large, b.x, b.y, a.w, a.h), kMostDifference);
            ++frames;
        }
    }

    int shown = 0;
    for (const fs::path& path : pictures) {
        if (sheetPictures.count(path.string())) {
            continue;
        }
        SCOPED_TRACE(path.string());
        Image small, large;
        std::string error;
        ASSERT_TRUE(tools::readPng(path.string(), small, error)) << error;
        ASSERT_TRUE(tools::readPng(twinOf(path), large, error)) << error;
        // The whole pictures are compared from their corners, so the sizes must double exactly
        // before any pixel is read.
        ASSERT_EQ(large.width, 2 * small.width);
        ASSERT_EQ(large.height, 2 * small.height);
        EXPECT_LE(meanDifference(small, 0, 0, large, 0, 0, small.width, small.height), kMostDifference);
        ++shown;
    }
    // Sheets and pictures both exist, so a tree that lost either set shows.
    EXPECT_GT(frames, 0);
    EXPECT_GT(shown, 0);
}
