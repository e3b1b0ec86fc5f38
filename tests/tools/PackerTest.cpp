/*
 * Tests the sheet packing tools on ready-made files and on frames built in memory. One test reads
 * a finished plist and its PNG, turns the plist entries into placements and compares the sheet
 * pixel by pixel with the separate frame pictures. The layout tests send patterned frames through
 * packSheet and hand the result to the same pixel check, expectWellPacked, so both routes are held
 * to one set of rules. The remaining tests cover output that must not depend on input order, a PNG
 * round trip, and failures whose error text must name the cause.
 */
#include "Image.h"
#include "SheetPacker.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

using tools::Frame;
using tools::Image;
using tools::Placement;
using tools::Sheet;

// Folder supplied by the build through a macro. The tests read sheets/ and frames/ below it and
// write roundtrip.png into it, so it has to exist and be writable.
const std::string kMade = VELORINE_TEST_MADE;

struct Rect {
    int x, y, w, h;
};

// "{{2,2},{64,128}}" -> rect; "{64,128}" -> size in w, h.
bool parseRect(const std::string& text, Rect& r) {
    // sscanf returns how many numbers it stored, so 4 means the whole rectangle was read. A size
    // such as "{64,128}" stops at the missing second brace and gives 0.
    return std::sscanf(text.c_str(), "{{%d,%d},{%d,%d}}", &r.x, &r.y, &r.w, &r.h) == 4;
}
bool parseSize(const std::string& text, int& w, int& h) {
    return std::sscanf(text.c_str(), "{%d,%d}", &w, &h) == 2;
}

// A frame whose every pixel is different, so a shifted or flipped copy shows.
Image patterned(int w, int h, int seed) {
    Image image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = image.at(x, y);
            // The factors 7 and 13 are odd, so these bytes run through all 256 values before they
            // repeat along a row or a column. The seed shifts them so that frames differ from one
            // another.
            p[0] = static_cast<std::uint8_t>(x * 7 + seed);
            p[1] = static_cast<std::uint8_t>(y * 13 + seed * 3);
            p[2] = static_cast<std::uint8_t>(seed);
            // Alpha stays between 128 and 255, so no frame pixel can be mistaken for the clear
            // gap, which must have alpha 0.
            p[3] = static_cast<std::uint8_t>(128 + (x + y) % 128);
        }
    }
    return image;
}

bool samePixel(const std::uint8_t* a, const std::uint8_t* b) {
    return std::equal(a, a + 4, b);
}

// The checks every packed sheet must pass, whoever made it: each frame holds
// its source pixels, its one-pixel border repeats its edge, the frames and
// their borders stay inside the sheet and apart, with two clear pixels
// between neighbouring borders.
void expectWellPacked(const Image& sheet, const std::vector<Placement>& frames,
                      const std::map<std::string, const Image*>& sources) {
    // A failed ASSERT leaves only this function, which is why it returns void; the calling test
    // carries on after it. Equal counts here and the name lookup below catch a dropped or an
    // unknown frame.
    ASSERT_EQ(frames.size(), sources.size());
    // The overlap check needs this image to start with zero bytes, since 0 means unclaimed.
    Image owner(sheet.width, sheet.height); // byte 0 marks a claimed pixel
    for (const Placement& f : frames) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(sources.count(f.name));
        const Image& src = *sources.at(f.name);
        ASSERT_EQ(f.width, src.width);
        ASSERT_EQ(f.height, src.height);
        // Two pixels on each side hold the border and its clear ring. These four bounds must come
        // before the loops, which read the sheet from -2 to width + 1 around the frame without
        // further checks.
        ASSERT_GE(f.x - 2, 0);
        ASSERT_GE(f.y - 2, 0);
        ASSERT_LE(f.x + f.width + 2, sheet.width);
        ASSERT_LE(f.y + f.height + 2, sheet.height);
        for (int y = -1; y <= f.height; ++y) {
            for (int x = -1; x <= f.width; ++x) {
                // Clamping maps a border position to the nearest edge pixel. In a frame 40 wide, x
                // = -1 expects source column 0 and x = 40 expects column 39; corners clamp both
                // ways and expect the corner pixel.
                const int sx = std::clamp(x, 0, f.width - 1);
                const int sy = std::clamp(y, 0, f.height - 1);
                ASSERT_TRUE(samePixel(sheet.at(f.x + x, f.y + y), src.at(sx, sy))) << "at " << x << "," << y;
            }
        }
        // Claim the frame with its border and the clear pixel around it; the
        // claims of two frames may touch but never overlap.
        for (int y = -2; y <= f.height + 1; ++y) {
            // A frame claims width + 4 by height + 4 pixels. One 40 wide at x = 2 claims columns 0
            // to 43, with its border at 42 and clear pixel at 43. A neighbour may claim from 44,
            // which puts its border at 45 and its pixels at 46, leaving 43 and 44 clear between
            // the borders.
            for (int x = -2; x <= f.width + 1; ++x) {
                const int px = f.x + x;
                const int py = f.y + y;
                ASSERT_EQ(owner.at(px, py)[0], 0) << "overlap at " << px << "," << py;
                owner.at(px, py)[0] = 1;
                const bool gap = x == -2 || y == -2 || x == f.width + 1 || y == f.height + 1;
                if (gap) {
                    ASSERT_EQ(sheet.at(px, py)[3], 0) << "gap not clear at " << px << "," << py;
                }
            }
        }
    }
    // Whatever no frame claims stays transparent.
    for (int y = 0; y < sheet.height; ++y) {
        for (int x = 0; x < sheet.width; ++x) {
            // Claimed pixels were already compared with a source or checked as gap above, so only
            // the rest is left to test.
            if (!owner.at(x, y)[0]) {
                ASSERT_EQ(sheet.at(x, y)[3], 0) << x << "," << y;
            }
        }
    }
}

TEST(PackerFixtureSheet, PlistMatchesPictureAndFrames) {
    pugi::xml_document doc;
    const std::string plistPath = kMade + "/sheets/testsheet.plist";
    ASSERT_TRUE(doc.load_file(plistPath.c_str())) << plistPath;
    const pugi::xml_node top = doc.child("plist").child("dict");
    ASSERT_TRUE(top);

    Image sheet;
    std::string error;
    ASSERT_TRUE(tools::readPng(kMade + "/sheets/testsheet.png", sheet, error)) << error;

    // The metadata names the picture beside the plist and its size.
    std::map<std::string, std::string> meta;
    pugi::xml_node framesDict;
    // A plist dict lists keys and values as alternating siblings. Stepping by the name "key" skips
    // the values, while next_sibling() without a name gives the value that belongs to the key.
    for (pugi::xml_node key = top.child("key"); key; key = key.next_sibling("key")) {
        const pugi::xml_node value = key.next_sibling();
        if (std::string(key.text().get()) == "frames")
            framesDict = value;
        if (std::string(key.text().get()) == "metadata") {
            for (pugi::xml_node k = value.child("key"); k; k = k.next_sibling("key")) {
                meta[k.text().get()] = k.next_sibling().text().get();
            }
        }
    }
    // Indexing the map with a key the plist lacks yields an empty string, so missing metadata
    // fails here as a mismatch.
    EXPECT_EQ(meta["format"], "2");
    EXPECT_EQ(meta["textureFileName"], "testsheet.png");
    EXPECT_EQ(meta["realTextureFileName"], "testsheet.png");
    int w = 0, h = 0;
    ASSERT_TRUE(parseSize(meta["size"], w, h));
    EXPECT_EQ(w, sheet.width);
    EXPECT_EQ(h, sheet.height);

    // Every frame is the rasterised drawing of the same name, unrotated and
    // untrimmed.
    ASSERT_TRUE(framesDict);
    std::vector<Placement> placements;
    // Owns the source pictures. Map entries keep their address when others are added, so the
    // pointers collected in sources stay valid.
    std::map<std::string, Image> images;
    for (pugi::xml_node key = framesDict.child("key"); key; key = key.next_sibling("key")) {
        const std::string name = key.text().get();
        SCOPED_TRACE(name);
        std::map<std::string, pugi::xml_node> fields;
        const pugi::xml_node dict = key.next_sibling("dict");
        for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
            fields[k.text().get()] = k.next_sibling();
        }
        Rect frame{}, source{};
        // A field that is absent gives a null node with empty text, which fails to parse and stops
        // the test.
        ASSERT_TRUE(parseRect(fields["frame"].text().get(), frame));
        ASSERT_TRUE(parseRect(fields["sourceColorRect"].text().get(), source));
        EXPECT_EQ(std::string(fields["offset"].text().get()), "{0,0}");
        // A plist writes a boolean as an empty element, so its value is the tag name and not its
        // text.
        EXPECT_EQ(std::string(fields["rotated"].name()), "false");
        EXPECT_EQ(source.x, 0);
        EXPECT_EQ(source.y, 0);
        EXPECT_EQ(source.w, frame.w);
        EXPECT_EQ(source.h, frame.h);
        int sw = 0, sh = 0;
        ASSERT_TRUE(parseSize(fields["sourceSize"].text().get(), sw, sh));
        EXPECT_EQ(sw, frame.w);
        EXPECT_EQ(sh, frame.h);
        // images[name] creates the entry and readPng fills it in place.
        ASSERT_TRUE(tools::readPng(kMade + "/frames/testsheet/" + name, images[name], error)) << error;
        placements.push_back({name, frame.x, frame.y, frame.w, frame.h});
    }
    std::vector<std::string> names;
    for (const Placement& p : placements)
        names.push_back(p.name);
    // Compares the names in plist order, so this checks both that the set is complete and that the
    // entries are sorted.
    EXPECT_EQ(names, (std::vector<std::string>{"dot.png", "green.tall.png", "halves.png", "red.bar.png"}));

    std::map<std::string, const Image*> sources;
    for (const auto& [name, image] : images)
        sources[name] = &image;
    expectWellPacked(sheet, placements, sources);

    // The drawing's own size is the frame size, and colours survive with
    // their alpha unpremultiplied.
    const Image& halves = images["halves.png"];
    EXPECT_EQ(halves.width, 40);
    EXPECT_EQ(halves.height, 24);
    const Placement& p = *std::find_if(placements.begin(), placements.end(),
                                       [](const Placement& f) { return f.name == "halves.png"; });
    // In this picture 40 wide, column 5 lies in the left half and column 30 in the right, both
    // well away from the edges and the seam.
    const std::uint8_t* blue = sheet.at(p.x + 5, p.y + 5);
    const std::uint8_t* yellow = sheet.at(p.x + 30, p.y + 5);
    EXPECT_EQ((std::vector<int>{blue[0], blue[1], blue[2], blue[3]}), (std::vector<int>{0, 0, 255, 255}));
    EXPECT_EQ(yellow[0], 255);
    EXPECT_EQ(yellow[1], 255);
    EXPECT_EQ(yellow[2], 0);
    // Half opacity may round to either side of 128. Premultiplied colour would have given about
    // 128 for red and green, where 255 is expected above.
    EXPECT_NEAR(yellow[3], 128, 1);
}

// One layout to pack: the name becomes the test's suffix, and each pair in sizes is the width and
// height of one frame.
struct PackCase {
    const char* name;
    std::vector<std::pair<int, int>> sizes;
    bool dense = false; // frames of like heights, which shelves pack tightly
};

// Keeps test names readable: the case is named, not dumped as bytes.
void PrintTo(const PackCase& c, std::ostream* os) {
    *os << c.name;
}

class PackSheetLayouts : public ::testing::TestWithParam<PackCase> {};

TEST_P(PackSheetLayouts, FramesAreApartAndHoldTheirPixels) {
    std::vector<Frame> frames;
    int seed = 1;
    for (auto [w, h] : GetParam().sizes) {
        // The running seed gives every frame its own name and pattern. Names must be unique
        // because sources is keyed by them.
        frames.push_back({"f" + std::to_string(seed) + ".png", patterned(w, h, seed)});
        ++seed;
    }
    Sheet sheet;
    std::string error;
    ASSERT_TRUE(tools::packSheet(frames, sheet, error)) << error;
    EXPECT_LE(sheet.image.width, tools::kMaxSheetSize);
    EXPECT_LE(sheet.image.height, tools::kMaxSheetSize);
    std::map<std::string, const Image*> sources;
    // These pointers refer into frames, which must not grow or be reordered until the check is
    // done.
    for (const Frame& f : frames)
        sources[f.name] = &f.image;
    expectWellPacked(sheet.image, sheet.frames, sources);
    // The order is by text and not by number: with 22 frames, f10.png comes before f2.png.
    EXPECT_TRUE(std::is_sorted(sheet.frames.begin(), sheet.frames.end(),
                               [](const Placement& a, const Placement& b) { return a.name < b.name; }));
    if (!GetParam().dense)
        return;
    long long used = 0;
    for (auto [w, h] : GetParam().sizes)
        used += static_cast<long long>(w + 4) * (h + 4);
    // Claimed area must be at least 80 percent of the sheet, in whole numbers. The single 64x128
    // frame claims 68 * 132 = 8976 pixels, so its sheet may have at most 11220; rounding up to
    // 128x256 would fail.
    EXPECT_GE(used * 10, static_cast<long long>(sheet.image.width) * sheet.image.height * 8);
}

// In atTheLimit, 4092 plus the 4 pixels of border and gap makes exactly 4096 across. Stacked, the
// three frames need 14 + 14 + 4004 = 4032 rows.
INSTANTIATE_TEST_SUITE_P(
    Cases, PackSheetLayouts,
    ::testing::Values(
        PackCase{"single", {{64, 128}}, true}, PackCase{"onePixel", {{1, 1}, {1, 1}, {2, 1}}},
        PackCase{"sameHeight", {{30, 20}, {10, 20}, {50, 20}, {5, 20}, {40, 20}}, true},
        PackCase{"mixed", {{120, 40}, {30, 90}, {64, 64}, {8, 200}, {200, 8}, {17, 33}, {33, 17}}},
        PackCase{"atTheLimit", {{4092, 10}, {4092, 10}, {10, 4000}}},
        PackCase{"manySmall",
                 {{56, 56},  {56, 56},  {56, 56},  {56, 56},  {56, 56},  {56, 56}, {56, 56}, {56, 56},
                  {56, 56},  {56, 56},  {56, 56},  {56, 56},  {56, 56},  {56, 56}, {56, 56}, {56, 56},
                  {90, 128}, {90, 128}, {90, 128}, {90, 128}, {90, 128}, {90, 128}},
                 true}),
    [](const ::testing::TestParamInfo<PackCase>& info) { return std::string(info.param.name); });

TEST(PackSheet, OrderOfInputDoesNotChangeTheBytes) {
    std::vector<Frame> frames;
    for (int i = 0; i < 12; ++i) {
        // Heights fall from 40 to 18 in steps of 2, so none of these twelve tie with each other or
        // with the two frames 9 high below.
        frames.push_back({"frame" + std::to_string(i) + ".png", patterned(10 + i * 3, 40 - i * 2, i)});
    }
    // Two frames of equal height: the name decides their order.
    frames.push_back({"b.png", patterned(9, 9, 50)});
    // b.png goes in before a.png and the reversal swaps them. Their seeds differ, so a tie settled
    // by input order would change the pixels as well as the plist.
    frames.push_back({"a.png", patterned(9, 9, 60)});
    Sheet first, second;
    std::string error;
    ASSERT_TRUE(tools::packSheet(frames, first, error)) << error;
    std::reverse(frames.begin(), frames.end());
    ASSERT_TRUE(tools::packSheet(frames, second, error)) << error;

    std::vector<std::uint8_t> a, b;
    ASSERT_TRUE(tools::encodePng(first.image, a, error)) << error;
    ASSERT_TRUE(tools::encodePng(second.image, b, error)) << error;
    EXPECT_EQ(a, b);
    EXPECT_EQ(tools::plistText(first, "x.png"), tools::plistText(second, "x.png"));
}

TEST(PackSheet, PngRoundTripsAndCarriesNoTimeStamp) {
    const Image image = patterned(33, 21, 7);
    const std::string path = kMade + "/roundtrip.png";
    std::string error;
    ASSERT_TRUE(tools::writePng(path, image, error)) << error;
    Image back;
    ASSERT_TRUE(tools::readPng(path, back, error)) << error;
    EXPECT_EQ(back.width, image.width);
    EXPECT_EQ(back.height, image.height);
    EXPECT_EQ(back.pixels, image.pixels);

    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(tools::encodePng(image, bytes, error));
    // Built from a byte range, the string keeps zero bytes, so the searches cover the whole PNG
    // and not just the part before the first zero.
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_EQ(text.find("tIME"), std::string::npos);
    EXPECT_EQ(text.find("tEXt"), std::string::npos);
}

// Input that packSheet must refuse. A frame with width 0 stands for a picture without pixels, and
// maxSize is the sheet limit given to the packer.
struct RejectCase {
    const char* name;
    std::vector<std::pair<std::string, std::pair<int, int>>> frames;
    int maxSize;
    const char* message; // part of the error
};

// Keeps test names readable: the case is named, not dumped as bytes.
void PrintTo(const RejectCase& c, std::ostream* os) {
    *os << c.name;
}

class PackSheetRejects : public ::testing::TestWithParam<RejectCase> {};

TEST_P(PackSheetRejects, WithAClearReason) {
    std::vector<Frame> frames;
    for (const auto& [name, size] : GetParam().frames) {
        // Width 0 selects a default Image instead of a pattern, which is how the "empty" case gets
        // its hollow frame.
        frames.push_back({name, size.first ? patterned(size.first, size.second, 1) : Image()});
    }
    Sheet sheet;
    std::string error;
    EXPECT_FALSE(tools::packSheet(frames, sheet, error, GetParam().maxSize));
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// The limits include border and gap. In tooLarge, 61 + 4 = 65 exceeds 64 by one pixel. In tooMany,
// each frame fits alone at 34x34, but two side by side need 68.
INSTANTIATE_TEST_SUITE_P(
    Cases, PackSheetRejects,
    ::testing::Values(RejectCase{"nothing", {}, 4096, "no frames"},
                      RejectCase{
                          "duplicate", {{"a.png", {4, 4}}, {"a.png", {5, 5}}}, 4096, "a.png appears twice"},
                      RejectCase{"empty", {{"hollow.png", {0, 0}}}, 4096, "hollow.png is empty"},
                      RejectCase{"tooLarge", {{"huge.png", {61, 10}}}, 64, "huge.png (61x10) is larger"},
                      RejectCase{"tooMany",
                                 {{"a.png", {30, 30}},
                                  {"b.png", {30, 30}},
                                  {"c.png", {30, 30}},
                                  {"d.png", {30, 30}},
                                  {"e.png", {30, 30}}},
                                 64,
                                 "the 5 frames do not fit in a sheet of 64x64"}),
    [](const ::testing::TestParamInfo<RejectCase>& info) { return std::string(info.param.name); });

// Covers two different failures, a path with no file and a file that exists but is not a PNG. Both
// errors must contain the full path.
TEST(PackSheet, UnreadablePictureIsNamed) {
    Image image;
    std::string error;
    const std::string path = kMade + "/frames/testsheet/missing.png";
    EXPECT_FALSE(tools::readPng(path, image, error));
    EXPECT_NE(error.find(path), std::string::npos) << error;

    const std::string notPng = kMade + "/sheets/testsheet.plist";
    EXPECT_FALSE(tools::readPng(notPng, image, error));
    EXPECT_NE(error.find(notPng), std::string::npos) << error;
}

} // namespace
