#include "engine/backend/sdl/SdlFonts.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

int inkedPixels(SDL_Surface* s) {
    int n = 0;
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            if ((row[x] >> 24) > 128) {
                ++n;
            }
        }
    }
    return n;
}

TextRequest request(const std::string& text, const std::string& family, float size = 24, Size box = {}) {
    TextRequest r;
    r.text = text;
    r.font = family;
    r.systemFont = true;
    r.size = size;
    r.box = box;
    return r;
}

TEST(SdlFontsTest, RendersWhiteTextOfItsMeasuredSize) {
    SdlFonts fonts;
    TextRequest r = request("Velorine", "DejaVu Sans");
    SDL_Surface* s = fonts.render(r);
    ASSERT_TRUE(s);
    EXPECT_GT(inkedPixels(s), 50);
    EXPECT_EQ(fonts.measure(r), Size(float(s->w), float(s->h)));
    // Glyphs are white; labels colour them.
    bool allWhite = true;
    for (int i = 0; i < s->w * s->h; ++i) {
        uint32_t p = static_cast<const uint32_t*>(s->pixels)[i];
        if ((p >> 24) > 0 && (p & 0xFFFFFF) != 0xFFFFFF) {
            allWhite = false;
        }
    }
    EXPECT_TRUE(allWhite);
    SDL_FreeSurface(s);

    // Two lines are taller than one.
    EXPECT_GT(fonts.measure(request("Velorine\nVelorine", "DejaVu Sans")).height,
              fonts.measure(r).height * 1.5f);
}

TEST(SdlFontsTest, ChineseTextFallsBackToTheCjkFace) {
    SdlFonts fonts;
    if (fonts.findFamily(SdlFonts::kCjkFamily).first.find("wqy") == std::string::npos) {
        GTEST_SKIP() << "no CJK font installed";
    }
    // Laid out by the CJK face, not as the Latin face's empty boxes.
    Size viaLatin = fonts.measure(request("维洛琳的冒险", "DejaVu Sans"));
    Size viaCjk = fonts.measure(request("维洛琳的冒险", SdlFonts::kCjkFamily));
    EXPECT_EQ(viaLatin, viaCjk);
    SDL_Surface* s = fonts.render(request("维洛琳", "DejaVu Sans"));
    ASSERT_TRUE(s);
    EXPECT_GT(inkedPixels(s), 50);
    SDL_FreeSurface(s);
}

// What no installed font provides is reported; what some font provides is not,
// whichever family the text asked for.
TEST(SdlFontsTest, MissingGlyphsAreOnlyThoseNoFontProvides) {
    SdlFonts fonts;
    if (fonts.findFamily(SdlFonts::kCjkFamily).first.find("wqy") == std::string::npos) {
        GTEST_SKIP() << "no CJK font installed";
    }
    struct Case {
        const char* text;
        const char* family;
        std::vector<uint32_t> missing;
    };
    const Case cases[] = {
        {"Level one", "DejaVu Sans", {}},
        {"第一关 Level 1", "DejaVu Sans", {}},
        {"第一关", "No Such Family", {}},
        {"line\nbreak", "DejaVu Sans", {}},
        // Private-use characters are in no font: each counts once.
        {"a\uE000b\uE000\uE001", "DejaVu Sans", {0xE000, 0xE001}},
        {"提\uE000", SdlFonts::kCjkFamily, {0xE000}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fonts.missing(request(c.text, c.family)), c.missing) << c.text << " in " << c.family;
    }
}

TEST(SdlFontsTest, FixedBoxWrapsAndKeepsItsSize) {
    SdlFonts fonts;
    const std::string text = "the heroine walks through the forest to the castle and back again";
    struct Case {
        Size box;
        TextHAlignment h;
        TextVAlignment v;
    } cases[] = {
        {{200, 300}, TextHAlignment::LEFT, TextVAlignment::TOP},
        {{200, 300}, TextHAlignment::CENTER, TextVAlignment::CENTER},
        {{200, 300}, TextHAlignment::RIGHT, TextVAlignment::BOTTOM},
    };
    for (const Case& c : cases) {
        TextRequest r = request(text, "DejaVu Sans", 20, c.box);
        r.hAlign = c.h;
        r.vAlign = c.v;
        SDL_Surface* s = fonts.render(r);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->w, 200);
        EXPECT_EQ(s->h, 300);
        EXPECT_GT(inkedPixels(s), 100);
        SDL_FreeSurface(s);
    }
    // Width only: wraps to several lines, height follows the text.
    Size wrapped = fonts.measure(request(text, "DejaVu Sans", 20, {200, 0}));
    EXPECT_EQ(wrapped.width, 200);
    EXPECT_GT(wrapped.height, 60);
}

TEST(SdlFontsTest, UnusableFontsFallBackAndEmptyTextStillMakesAPicture) {
    SdlFonts fonts;
    TextRequest r = request("Velorine", "");
    r.systemFont = false;
    r.font = "/nonexistent/font.ttf";
    SDL_Surface* s = fonts.render(r);
    ASSERT_TRUE(s);
    EXPECT_GT(inkedPixels(s), 50);
    SDL_FreeSurface(s);

    SDL_Surface* empty = fonts.render(request("", "DejaVu Sans"));
    ASSERT_TRUE(empty);
    EXPECT_EQ(inkedPixels(empty), 0);
    SDL_FreeSurface(empty);
}

} // namespace
} // namespace engine
