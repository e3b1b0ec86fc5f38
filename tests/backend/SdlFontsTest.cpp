#include "engine/backend/sdl/SdlFonts.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>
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

uint32_t alphaAt(SDL_Surface* s, int x, int y) {
    return static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] >> 24;
}

// The smallest rectangle holding every pixel with any ink.
SDL_Rect inkBox(SDL_Surface* s) {
    int left = s->w, top = s->h, right = -1, bottom = -1;
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            if (alphaAt(s, x, y) > 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return {left, top, right - left + 1, bottom - top + 1};
}

// Where the inked part of `part` appears pixel for pixel inside `whole`.
std::optional<std::pair<int, int>> findInk(SDL_Surface* whole, SDL_Surface* part) {
    const SDL_Rect ink = inkBox(part);
    for (int oy = 0; oy + ink.h <= whole->h; ++oy) {
        for (int ox = 0; ox + ink.w <= whole->w; ++ox) {
            bool same = true;
            for (int y = 0; same && y < ink.h; ++y) {
                for (int x = 0; same && x < ink.w; ++x) {
                    same = alphaAt(whole, ox + x, oy + y) == alphaAt(part, ink.x + x, ink.y + y);
                }
            }
            if (same) {
                return std::make_pair(ox - ink.x, oy - ink.y);
            }
        }
    }
    return std::nullopt;
}

bool haveCjkFont(SdlFonts& fonts) {
    return fonts.findFamily(SdlFonts::kCjkFamily).first.find("wqy") != std::string::npos;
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

// Which font draws which part of a text. A text one font covers stays in it;
// otherwise every character comes from the first font that has it: the text's
// own, the CJK face, then whatever fontconfig offers for it.
TEST(SdlFontsTest, MixedTextsSplitIntoRunsByTheFirstFontWithEachGlyph) {
    SdlFonts fonts;
    if (!haveCjkFont(fonts)) {
        GTEST_SKIP() << "no CJK font installed";
    }
    struct Case {
        const char* text;
        const char* family;
        std::vector<std::pair<std::string, std::string>> runs; // text, font file
        std::vector<uint32_t> missing;
    };
    // U+2603 and U+1E9E are in DejaVu Sans and not in WenQuanYi Micro Hei.
    const Case cases[] = {
        {"Level one", "DejaVu Sans", {{"Level one", "dejavusans"}}, {}},
        {"第一关 Level 1", "DejaVu Sans", {{"第一关 Level 1", "wqy"}}, {}},
        {"☃ 维洛琳", "DejaVu Sans", {{"☃ ", "dejavusans"}, {"维洛琳", "wqy"}}, {}},
        {"Velorine ☃ 维洛琳\uE000!\n维",
         "DejaVu Sans",
         {{"Velorine ☃ ", "dejavusans"}, {"维洛琳", "wqy"}, {"\uE000!\n", "dejavusans"}, {"维", "wqy"}},
         {0xE000}},
        // Found through fontconfig: the text's own font is the CJK face.
        {"提示ẞ", SdlFonts::kCjkFamily, {{"提示", "wqy"}, {"ẞ", "dejavusans"}}, {}},
        {"\uE001提示\uE001", SdlFonts::kCjkFamily, {{"\uE001提示\uE001", "wqy"}}, {0xE001}},
        // Stray bytes of broken UTF-8 are no characters: left out, not counted.
        {"☃\xff维\x80", "DejaVu Sans", {{"☃", "dejavusans"}, {"维", "wqy"}}, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<std::string, std::string>> got;
        for (const SdlFonts::Run& run : fonts.runs(request(c.text, c.family))) {
            std::string file = run.file.substr(run.file.rfind('/') + 1);
            std::transform(file.begin(), file.end(), file.begin(),
                           [](unsigned char ch) { return std::tolower(ch); });
            const std::string wanted = got.size() < c.runs.size() ? c.runs[got.size()].second : "";
            got.emplace_back(run.text, file.rfind(wanted, 0) == 0 ? wanted : file);
        }
        EXPECT_EQ(got, c.runs) << c.text << " in " << c.family;
        EXPECT_EQ(fonts.missing(request(c.text, c.family)), c.missing) << c.text << " in " << c.family;
    }
}

// The Chinese part of a text whose own font lacks it is the CJK face's own
// drawing, not boxes, and sits on one baseline with the rest.
TEST(SdlFontsTest, MixedTextDrawsEachPartInItsFontOnOneBaseline) {
    SdlFonts fonts;
    if (!haveCjkFont(fonts)) {
        GTEST_SKIP() << "no CJK font installed";
    }
    // At 28 pixels the two faces' ascents differ.
    const int size = 28;
    SDL_Surface* mixed = fonts.render(request("☃维洛琳", "DejaVu Sans", size));
    SDL_Surface* chinese = fonts.render(request("维洛琳", SdlFonts::kCjkFamily, size));
    SDL_Surface* snowman = fonts.render(request("☃", "DejaVu Sans", size));
    ASSERT_TRUE(mixed && chinese && snowman);

    const auto atChinese = findInk(mixed, chinese);
    const auto atSnowman = findInk(mixed, snowman);
    ASSERT_TRUE(atChinese) << "the Chinese glyphs are not the CJK face's";
    ASSERT_TRUE(atSnowman) << "the snowman is not DejaVu's";
    EXPECT_GE(atChinese->first + inkBox(chinese).x, atSnowman->first + inkBox(snowman).x + inkBox(snowman).w)
        << "the parts overlap";

    // Each picture alone has its baseline at its font's ascent.
    const auto [dejavuFile, dejavuIndex] = fonts.findFamily("DejaVu Sans");
    const auto [wqyFile, wqyIndex] = fonts.findFamily(SdlFonts::kCjkFamily);
    TTF_Font* dejavu = TTF_OpenFontIndex(dejavuFile.c_str(), size, dejavuIndex);
    TTF_Font* wqy = TTF_OpenFontIndex(wqyFile.c_str(), size, wqyIndex);
    ASSERT_TRUE(dejavu && wqy);
    EXPECT_EQ(atChinese->second + TTF_FontAscent(wqy), atSnowman->second + TTF_FontAscent(dejavu));
    TTF_CloseFont(dejavu);
    TTF_CloseFont(wqy);

    // Nothing else is drawn: no boxes beside them.
    EXPECT_EQ(inkedPixels(mixed), inkedPixels(chinese) + inkedPixels(snowman));
    SDL_FreeSurface(mixed);
    SDL_FreeSurface(chinese);
    SDL_FreeSurface(snowman);
}

// Left and right margins of each line of a picture, lines being the bands of
// inked rows.
std::vector<std::pair<int, int>> lineMargins(SDL_Surface* s) {
    std::vector<std::pair<int, int>> margins;
    bool inLine = false;
    for (int y = 0; y < s->h; ++y) {
        int left = s->w, right = -1;
        for (int x = 0; x < s->w; ++x) {
            if (alphaAt(s, x, y) > 0) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        if (right < 0) {
            inLine = false;
            continue;
        }
        if (!inLine) {
            margins.emplace_back(s->w, s->w);
            inLine = true;
        }
        margins.back().first = std::min(margins.back().first, left);
        margins.back().second = std::min(margins.back().second, s->w - 1 - right);
    }
    return margins;
}

// Mixed texts wrap and align line by line like single-font ones: after the
// last space that fits, inside a word only when it is longer than the line,
// and at line breaks. Wrapping loses no glyph.
TEST(SdlFontsTest, MixedTextWrapsAndAlignsEveryLine) {
    SdlFonts fonts;
    if (!haveCjkFont(fonts)) {
        GTEST_SKIP() << "no CJK font installed";
    }
    auto ink = [&](const std::string& text) {
        SDL_Surface* s = fonts.render(request(text, "DejaVu Sans", 20));
        const int n = s ? inkedPixels(s) : -1;
        SDL_FreeSurface(s);
        return n;
    };
    SDL_Surface* word = fonts.render(request("维洛琳", SdlFonts::kCjkFamily, 20));
    ASSERT_TRUE(word);
    const int wordWidth = inkBox(word).w;
    SDL_FreeSurface(word);

    struct Case {
        std::string text;
        int width;
        std::size_t lines;
        bool wholeWords;
    } cases[] = {
        // One long word: broken where the line is full.
        {"☃维洛琳的冒险维洛琳的冒险\n☃维洛琳", 130, 4, false},
        // Room for a word and a half: every line holds whole words.
        {"维洛琳 维洛琳 维洛琳\n☃", wordWidth * 3 / 2, 4, true},
    };
    for (const Case& c : cases) {
        std::string oneLine = c.text;
        std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
        for (TextHAlignment align : {TextHAlignment::LEFT, TextHAlignment::CENTER, TextHAlignment::RIGHT}) {
            TextRequest r = request(c.text, "DejaVu Sans", 20, {float(c.width), 200});
            r.hAlign = align;
            SDL_Surface* s = fonts.render(r);
            ASSERT_TRUE(s);
            EXPECT_EQ(s->w, c.width);
            EXPECT_EQ(s->h, 200);
            EXPECT_EQ(inkedPixels(s), ink(oneLine)) << c.text;
            const auto margins = lineMargins(s);
            EXPECT_EQ(margins.size(), c.lines) << c.text;
            for (const auto& [left, right] : margins) {
                if (c.wholeWords) {
                    EXPECT_LE(c.width - left - right, wordWidth) << c.text;
                } else if (align == TextHAlignment::LEFT) {
                    EXPECT_LE(left, 3) << c.text;
                } else if (align == TextHAlignment::RIGHT) {
                    EXPECT_LE(right, 3) << c.text;
                } else {
                    EXPECT_NEAR(left, right, 3) << c.text;
                }
            }
            SDL_FreeSurface(s);
        }
    }
}

} // namespace
} // namespace engine
