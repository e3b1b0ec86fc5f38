/*
 * Turns a text request into a white ARGB picture on a transparent ground, going to other fonts for
 * characters the requested one lacks. Work starts in split, which cuts the text into spans of one
 * opened font each; missing and runs report on those spans, while render draws them. A single span
 * goes to SDL_ttf's own wrapping, and several go through compose, which breaks lines, measures
 * pieces and blends them on shared baselines. Opened fonts and search results, failures included,
 * stay in maps shared by these steps, so a span's font pointer holds until the destructor closes
 * the fonts.
 */
#include "engine/backend/sdl/SdlFonts.h"

#include "engine/backend/sdl/FontLookup.h"

#include "engine/services/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace engine {

namespace {

bool isAscii(const std::string& text) {
    for (unsigned char c : text) {
        if (c >= 0x80) {
            return false;
        }
    }
    return true;
}

// Every code point of the UTF-8 text with the bytes it takes. A byte that
// does not start a whole, well-formed sequence is skipped alone, so it cannot
// swallow the characters after it.
template <typename F> void forEachCodePoint(const std::string& text, F f) {
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t begin = i;
        unsigned char c = static_cast<unsigned char>(text[i++]);
        uint32_t cp = c;
        int extra = 0;
        // The lead byte tells how many continuation bytes must follow, and its remaining low bits
        // start the code point. 0xF8 and up leads no UTF-8 sequence, and 0x80 to 0xBF is a
        // continuation byte with no lead; both are skipped.
        if (c >= 0xF8) {
            continue;
        } else if (c >= 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else if (c >= 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if (c >= 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if (c >= 0x80) {
            continue;
        }
        std::size_t end = i;
        for (int k = 0;
             k < extra && end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80;
             ++k, ++end) {
            // Each continuation byte adds six bits. For C3 A9 the lead gives 0x03, and (0x03 << 6)
            // | 0x29 makes 0xE9.
            cp = (cp << 6) | (static_cast<unsigned char>(text[end]) & 0x3F);
        }
        // On a cut-off sequence i still points just past the lead byte, so scanning resumes there.
        // In E4 B8 41 the lead wants two more bytes and finds one; E4 is dropped, then B8 as a
        // stray, and 41 is still reported as 'A'.
        if (end - i != static_cast<std::size_t>(extra) || cp > 0x10FFFF) {
            continue;
        }
        i = end;
        f(cp, begin, end);
    }
}

// Control characters (line breaks) need no glyph.
bool needsGlyph(uint32_t cp) {
    return cp >= 0x20 && cp != 0x7F;
}

bool provides(TTF_Font* font, uint32_t cp) {
    // A null font provides nothing, so callers can pass the result of a failed open without a
    // check.
    return font && TTF_GlyphIsProvided32(font, cp);
}

// The distinct characters the font has no glyph for, in order of first appearance. With a null
// font this becomes the list of distinct characters that need a glyph, which findCovering and
// missing rely on.
std::vector<uint32_t> lacking(TTF_Font* font, const std::string& text) {
    std::vector<uint32_t> out;
    forEachCodePoint(text, [&](uint32_t cp, std::size_t, std::size_t) {
        if (needsGlyph(cp) && !provides(font, cp) && std::find(out.begin(), out.end(), cp) == out.end()) {
            out.push_back(cp);
        }
    });
    return out;
}

bool coversText(TTF_Font* font, const std::string& text) {
    return lacking(font, text).empty();
}

} // namespace

SdlFonts::SdlFonts() {
    // TTF_Init counts its callers, so every instance pairs it with TTF_Quit.
    if (TTF_Init() != 0) {
        log("text: SDL_ttf failed to start (%s); labels stay empty", TTF_GetError());
        return;
    }
    // Set only after TTF_Init succeeds: split gives no spans without it, and the destructor calls
    // TTF_Quit only with it.
    mReady = true;
}

SdlFonts::~SdlFonts() {
    // Fonts must be closed before TTF_Quit shuts the library down. Null entries are opens that
    // failed.
    for (auto& [key, font] : mOpen) {
        if (font) {
            TTF_CloseFont(font);
        }
    }
    if (mReady) {
        TTF_Quit();
    }
}

std::pair<std::string, int> SdlFonts::findFamily(const std::string& family) {
    auto it = mFamilies.find(family);
    if (it != mFamilies.end()) {
        return it->second;
    }
    std::pair<std::string, int> result = lookupFontFamily(family);
    if (result.first.empty()) {
        log("text: no font found for family \"%s\"", family.c_str());
    }
    // An empty result is kept too, so an unknown family is looked up and logged once, not for each
    // label that names it.
    mFamilies.emplace(family, result);
    return result;
}

SdlFonts::Face SdlFonts::open(const std::string& file, int index, int size) {
    // The size is part of the key because a TTF_Font is opened at one size. The same file, index
    // and size therefore give the same pointer, which lets later code compare fonts by pointer.
    auto key = std::make_tuple(file, index, size);
    auto it = mOpen.find(key);
    if (it == mOpen.end()) {
        TTF_Font* font = file.empty() ? nullptr : TTF_OpenFontIndex(file.c_str(), size, index);
        // A file that fails is tried once per size, but mReported keeps the log to one line per
        // file. An empty name means the search found nothing and is not logged here.
        if (!font && !file.empty() && mReported.insert(file).second) {
            log("text: cannot open font %s (%s)", file.c_str(), TTF_GetError());
        }
        it = mOpen.emplace(key, font).first;
    }
    return {file, index, it->second};
}

SdlFonts::Face SdlFonts::primary(const TextRequest& request, int size) {
    Face face;
    if (request.systemFont) {
        auto [file, index] = findFamily(request.font.empty() ? kDefaultFamily : request.font);
        face = open(file, index, size);
    } else {
        // Without systemFont the request's font is itself the file to open, at face 0.
        face = open(request.font, 0, size);
    }
    // The default family stands in when the requested font does not open. The face can still be
    // null after this, and split then returns no spans.
    if (!face.font) {
        auto [file, index] = findFamily(kDefaultFamily);
        face = open(file, index, size);
    }
    return face;
}

std::vector<SdlFonts::Span> SdlFonts::split(const TextRequest& request) {
    if (!mReady) {
        return {};
    }
    // Rounds to a whole size of at least 1: 17.5 becomes 18, and 0.3 becomes 1 rather than 0.
    int size = std::max(1, static_cast<int>(std::lround(request.size)));
    Face own = primary(request, size);
    if (!own.font) {
        return {};
    }
    // Plain ASCII skips the glyph checks and the searches, and stays in the text's own font.
    if (isAscii(request.text) || coversText(own.font, request.text)) {
        return {{request.text, own}};
    }
    // A text one font covers is drawn wholly in it, so it keeps one look.
    auto [cjkFile, cjkIndex] = findFamily(kCjkFamily);
    Face cjk = open(cjkFile, cjkIndex, size);
    // A null CJK font cannot pass here: the text's own font has just been found to lack a
    // character, and a null font lacks that one too.
    if (coversText(cjk.font, request.text)) {
        return {{request.text, cjk}};
    }
    auto [anyFile, anyIndex] = findCovering(request.text, size);
    Face any = open(anyFile, anyIndex, size);
    if (any.font) {
        return {{request.text, any}};
    }
    // Character by character; what no font has stays in the text's own font.
    std::vector<Span> spans;
    forEachCodePoint(request.text, [&](uint32_t cp, std::size_t begin, std::size_t end) {
        Face face = own;
        if (needsGlyph(cp) && !provides(own.font, cp)) {
            if (provides(cjk.font, cp)) {
                face = cjk;
            } else {
                auto [file, index] = findGlyph(cp, size);
                Face found = open(file, index, size);
                if (found.font) {
                    face = found;
                }
            }
        }
        // Neighbours in the same font share a span. A line break needs no glyph, so it takes the
        // text's own font and can end a span of another font.
        if (spans.empty() || spans.back().face.font != face.font) {
            spans.push_back({"", face});
        }
        spans.back().text.append(request.text, begin, end - begin);
    });
    return spans;
}

std::pair<std::string, int> SdlFonts::findCovering(const std::string& text, int size) {
    auto it = mCovering.find(text);
    if (it != mCovering.end()) {
        return it->second;
    }
    std::pair<std::string, int> result{"", 0};
    // Control characters are left out of the search, since coversText does not ask for them
    // either.
    const std::vector<uint32_t> wanted = lacking(nullptr, text);
    for (const auto& [file, index] : lookupFontsCovering(wanted)) {
        TTF_Font* font = open(file, index, size).font;
        if (font && coversText(font, text)) {
            result = {file, index};
            break;
        }
    }
    // The key has no size: the size serves only to open the candidates, and the first answer found
    // is used for later sizes. An empty result is kept as well, so a text no single font covers is
    // not searched again.
    mCovering.emplace(text, result);
    return result;
}

std::pair<std::string, int> SdlFonts::findGlyph(uint32_t character, int size) {
    auto it = mGlyphFonts.find(character);
    if (it != mGlyphFonts.end()) {
        return it->second;
    }
    std::pair<std::string, int> result{"", 0};
    for (const auto& [file, index] : lookupFontsCovering({character})) {
        // The lookup only suggests fonts that may have the character, so each one is opened and
        // asked.
        if (provides(open(file, index, size).font, character)) {
            result = {file, index};
            break;
        }
    }
    mGlyphFonts.emplace(character, result);
    return result;
}

std::vector<uint32_t> SdlFonts::missing(const TextRequest& request) {
    if (!mReady) {
        // Without SDL_ttf nothing can be drawn, so each character that needs a glyph counts as
        // missing.
        return lacking(nullptr, request.text);
    }
    std::vector<uint32_t> out;
    for (const Span& span : split(request)) {
        for (uint32_t cp : lacking(span.face.font, span.text)) {
            // lacking removes repeats within one span; the same character can still turn up in
            // another, so repeats are checked across spans too.
            if (std::find(out.begin(), out.end(), cp) == out.end()) {
                out.push_back(cp);
            }
        }
    }
    return out;
}

std::vector<SdlFonts::Run> SdlFonts::runs(const TextRequest& request) {
    std::vector<Run> out;
    for (const Span& span : split(request)) {
        out.push_back({span.text, span.face.file, span.face.index});
    }
    return out;
}

namespace {

// One piece of a line: characters in one font, and where SDL_ttf puts the
// pen inside the picture it draws for them.
struct Piece {
    TTF_Font* font = nullptr;
    std::string text;
    int width = 0;
    int xStart = 0; // pen start, right of ink that reaches left of it
    int yStart = 0; // ink above the font's ascent pushes the baseline down
};

Piece measurePiece(TTF_Font* font, std::string text) {
    Piece p{font, std::move(text)};
    int h = 0;
    TTF_SizeUTF8(font, p.text.c_str(), &p.width, &h);
    const int ascent = TTF_FontAscent(font);
    bool first = true;
    forEachCodePoint(p.text, [&](uint32_t cp, std::size_t, std::size_t) {
        int minX = 0, maxY = 0;
        if (TTF_GlyphMetrics32(font, cp, &minX, nullptr, nullptr, &maxY, nullptr) == 0) {
            if (first && minX < 0) {
                // Only the first glyph can push the pen start to the right. With minX of -2 the
                // ink begins two pixels left of the pen, so the pen sits at 2 inside the picture.
                p.xStart = -minX;
            }
            // The tallest glyph decides: maxY of 23 over an ascent of 20 puts the baseline 3
            // pixels lower in the picture, which placeLines takes off again.
            p.yStart = std::max(p.yStart, maxY - ascent);
        }
        first = false;
    });
    return p;
}

// Straight alpha "over" for white on white, so touching pieces keep each
// other's edges and untouched pixels are copied exactly.
void drawOver(SDL_Surface* src, SDL_Surface* dst, int x, int y) {
    for (int sy = 0; sy < src->h; ++sy) {
        const int dy = y + sy;
        if (dy < 0 || dy >= dst->h) {
            continue;
        }
        const auto* in =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + sy * src->pitch);
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + dy * dst->pitch);
        for (int sx = 0; sx < src->w; ++sx) {
            const int dx = x + sx;
            const uint32_t a = in[sx] >> 24;
            if (dx < 0 || dx >= dst->w || a == 0) {
                continue;
            }
            const uint32_t b = out[dx] >> 24;
            // The +127 rounds the division. Two alphas of 128 give 128 + (128 * 127 + 127) / 255 =
            // 192; over an empty pixel the result is exactly a, and it never exceeds 255.
            const uint32_t mixed = a + (b * (255 - a) + 127) / 255;
            out[dx] = (mixed << 24) | 0xFFFFFF;
        }
    }
}

// One character of the text, with the font its span is drawn in.
struct Glyph {
    // The text is pointed to, not copied, so the spans must outlive the glyphs and stay where they
    // are.
    uint32_t cp;
    TTF_Font* font;
    const std::string* text;
    std::size_t begin, end;
};

// Glyphs [from, to) as pieces, one for each run in one font.
std::vector<Piece> piecesOf(const std::vector<Glyph>& glyphs, std::size_t from, std::size_t to) {
    std::vector<Piece> out;
    std::string text;
    for (std::size_t i = from; i < to; ++i) {
        text.append(*glyphs[i].text, glyphs[i].begin, glyphs[i].end - glyphs[i].begin);
        // A piece ends where the font changes or the range stops. Neighbouring spans in one font
        // would join, since only the font pointer is compared.
        if (i + 1 == to || glyphs[i + 1].font != glyphs[i].font) {
            out.push_back(measurePiece(glyphs[i].font, std::move(text)));
            text.clear();
        }
    }
    return out;
}

int extentOf(const std::vector<Piece>& line) {
    int w = 0;
    for (const Piece& p : line) {
        // The pen advance, without the room for ink left of the start: a piece 20 wide with xStart
        // 2 moves the pen by 18. placeLines steps by the same amount, so wrapping and drawing
        // agree.
        w += p.width - p.xStart;
    }
    return w;
}

using Line = std::pair<std::size_t, std::size_t>;

// The glyphs [start, end) of one paragraph in lines no wider than
// `wrapWidth` (any width when it is 0): each ends after the last space that
// fits, or inside a word longer than the line.
void wrapParagraph(const std::vector<Glyph>& glyphs, std::size_t start, std::size_t end, int wrapWidth,
                   std::vector<Line>& lines) {
    std::size_t from = start;
    std::size_t afterSpace = from;
    // Pieces of the line before the current font's run keep their
    // width, so only that run is measured again as the line grows.
    std::size_t run = from;
    int before = 0;
    for (std::size_t i = from; wrapWidth > 0 && i < end;) {
        if (i > run && glyphs[i].font != glyphs[i - 1].font) {
            before += extentOf(piecesOf(glyphs, run, i));
            run = i;
        }
        // With i > from a line takes at least one glyph, even one wider than the wrap width, so
        // each cut moves forward and the loop ends.
        if (i > from && before + extentOf(piecesOf(glyphs, run, i + 1)) > wrapWidth) {
            // With glyphs 10 wide and a wrap width of 50, "aaa bbb" overflows at the second 'b'
            // (60). The cut goes back to 4, just after the space, and "bbb" is measured afresh as
            // the next line.
            const std::size_t cut = afterSpace > from ? afterSpace : i;
            lines.emplace_back(from, cut);
            from = afterSpace = i = run = cut;
            before = 0;
            continue;
        }
        if (glyphs[i].cp == ' ' || glyphs[i].cp == '\t') {
            afterSpace = i + 1;
        }
        ++i;
    }
    // The rest of the paragraph, or an empty line when the paragraph is empty, so a blank line
    // between two breaks keeps its height.
    lines.emplace_back(from, end);
}

// Lines end at '\n' and, with a wrap width, where the paragraph wraps.
std::vector<Line> breakLines(const std::vector<Glyph>& glyphs, int wrapWidth) {
    std::vector<Line> lines;
    std::size_t start = 0;
    while (start < glyphs.size()) {
        std::size_t end = start;
        while (end < glyphs.size() && glyphs[end].cp != '\n') {
            ++end;
        }
        wrapParagraph(glyphs, start, end, wrapWidth, lines);
        // Steps over the '\n', which belongs to no line. A break at the very end of the text adds
        // no further line, because start then equals the glyph count.
        start = end + 1;
    }
    return lines;
}

// The white picture of one piece in ARGB; null for a piece of spaces only,
// which has just its width.
SDL_Surface* renderPiece(const Piece& p) {
    SDL_Surface* s = TTF_RenderUTF8_Blended(p.font, p.text.c_str(), SDL_Color{255, 255, 255, 255});
    if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        // drawOver reads pixels as 32-bit values with alpha in the top byte, so other formats are
        // converted first. A failed conversion returns null, and placeLines skips that picture but
        // still advances the pen.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        s = argb;
    }
    return s;
}

// A piece's picture and where it goes.
struct Placed {
    SDL_Surface* picture;
    int x, y;
};

struct LineMetrics {
    int ascent = 0;
    int descent = 0;
    int lineSkip = 0;
};

// The pictures of laid-out lines and where each goes; `top` and `bottom`
// grow to take in ink that reaches past the lines.
std::vector<Placed> placeLines(const std::vector<std::vector<Piece>>& laid, int width, TextHAlignment align,
                               const LineMetrics& m, int& top, int& bottom) {
    std::vector<Placed> placed;
    for (std::size_t n = 0; n < laid.size(); ++n) {
        const int lineWidth = extentOf(laid[n]);
        int x = align == TextHAlignment::CENTER  ? (width - lineWidth) / 2
                : align == TextHAlignment::RIGHT ? width - lineWidth
                                                 : 0;
        const int baseline = static_cast<int>(n) * m.lineSkip + m.ascent;
        for (const Piece& p : laid[n]) {
            if (SDL_Surface* s = renderPiece(p)) {
                // Pieces in different fonts share the line's baseline: the piece's own ascent and
                // extra ink height are taken off it to find the top of the picture. This can be
                // negative on the first line, which top records.
                const int y = baseline - TTF_FontAscent(p.font) - p.yStart;
                placed.push_back({s, x - p.xStart, y});
                top = std::min(top, y);
                bottom = std::max(bottom, y + s->h);
            }
            x += p.width - p.xStart;
        }
    }
    return placed;
}

} // namespace

SDL_Surface* SdlFonts::compose(const std::vector<Span>& spans, int wrapWidth, TextHAlignment align) {
    std::vector<Glyph> glyphs;
    LineMetrics metrics;
    for (const Span& span : spans) {
        forEachCodePoint(span.text, [&](uint32_t cp, std::size_t begin, std::size_t end) {
            glyphs.push_back({cp, span.face.font, &span.text, begin, end});
        });
        // The largest value of each metric over the spans serves every line, so rows are evenly
        // spaced whatever fonts they hold. SDL_ttf gives the descent as a negative number, hence
        // the sign change.
        metrics.ascent = std::max(metrics.ascent, TTF_FontAscent(span.face.font));
        metrics.descent = std::max(metrics.descent, -TTF_FontDescent(span.face.font));
        metrics.lineSkip = std::max(metrics.lineSkip, TTF_FontLineSkip(span.face.font));
    }

    std::vector<std::vector<Piece>> laid;
    int width = 0;
    for (const auto& [from, to] : breakLines(glyphs, wrapWidth)) {
        laid.push_back(piecesOf(glyphs, from, to));
        width = std::max(width, extentOf(laid.back()));
    }
    if (wrapWidth > 0) {
        // Wrapped text takes the full wrap width, so lines are aligned within it; a single line
        // keeps its own width, up to that limit. At 200, two lines of 180 and 90 give 200, while
        // one line of 90 gives 90.
        width = laid.size() > 1 ? wrapWidth : std::min(wrapWidth, width);
    }
    width = std::max(1, width);

    int top = 0, bottom = 0;
    const std::vector<Placed> placed = placeLines(laid, width, align, metrics, top, bottom);
    const int rows = static_cast<int>(laid.size());
    // Two rows with a line skip of 24, ascent 20 and descent 6 need 24 + max(24, 26) = 50 pixels.
    // Ink reaching to -2 above the first row makes that 52, and the pictures are shifted down by
    // the same 2 below.
    const int height =
        std::max((rows - 1) * metrics.lineSkip + std::max(metrics.lineSkip, metrics.ascent + metrics.descent),
                 bottom) -
        top;

    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, width, std::max(1, height), 32, SDL_PIXELFORMAT_ARGB8888);
    if (out) {
        SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
    }
    for (const Placed& p : placed) {
        if (out) {
            drawOver(p.picture, out, p.x, p.y - top);
        }
        // Each picture is freed even when the output surface could not be made.
        SDL_FreeSurface(p.picture);
    }
    return out;
}

SDL_Surface* SdlFonts::render(const TextRequest& request) {
    const std::vector<Span> spans = split(request);
    if (spans.empty()) {
        return nullptr;
    }
    TTF_Font* font = spans.front().face.font;
    // A side of 0 or less means no fixed size: no wrapping for the width, and a picture as large
    // as the text.
    int boxW = std::max(0, static_cast<int>(std::lround(request.box.width)));
    int boxH = std::max(0, static_cast<int>(std::lround(request.box.height)));

    SDL_Surface* text = nullptr;
    if (spans.size() > 1) {
        text = compose(spans, boxW, request.hAlign);
    } else if (!request.text.empty()) {
        int align = request.hAlign == TextHAlignment::CENTER  ? TTF_WRAPPED_ALIGN_CENTER
                    : request.hAlign == TextHAlignment::RIGHT ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_LEFT;
        // The alignment is stored in the font, which the cache shares between requests, so it is
        // set before each drawing.
        TTF_SetFontWrappedAlign(font, align);
        // Wrap length 0 still breaks at '\n'.
        text = TTF_RenderUTF8_Blended_Wrapped(font, request.text.c_str(), SDL_Color{255, 255, 255, 255},
                                              static_cast<Uint32>(boxW));
        if (!text) {
            log("text: cannot render \"%s\" (%s)", request.text.c_str(), TTF_GetError());
        }
    }
    int textW = text ? text->w : 0;
    // An empty text still gets a picture one font line high and, without a box, one pixel wide.
    int textH = text ? text->h : TTF_FontLineSkip(font);
    int w = boxW > 0 ? boxW : std::max(1, textW);
    int h = boxH > 0 ? boxH : std::max(1, textH);

    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) {
        if (text) {
            SDL_FreeSurface(text);
        }
        return nullptr;
    }
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
    if (text) {
        SDL_Rect dst{0, 0, text->w, text->h};
        if (request.hAlign == TextHAlignment::CENTER) {
            // Text wider than the box gives a negative offset and the blit clips it: 140 in a box
            // of 100 starts at -20, losing 20 on each side.
            dst.x = (w - text->w) / 2;
        } else if (request.hAlign == TextHAlignment::RIGHT) {
            dst.x = w - text->w;
        }
        if (request.vAlign == TextVAlignment::CENTER) {
            dst.y = (h - text->h) / 2;
        } else if (request.vAlign == TextVAlignment::BOTTOM) {
            dst.y = h - text->h;
        }
        // A straight copy: blending onto the transparent picture would darken the glyph edges.
        SDL_SetSurfaceBlendMode(text, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(text, nullptr, out, &dst);
        SDL_FreeSurface(text);
    }
    // The caller owns the picture and frees it, as measure does.
    return out;
}

Size SdlFonts::measure(const TextRequest& request) {
    if (request.box.width > 0 && request.box.height > 0) {
        return request.box;
    }
    // Drawing the text to learn its size keeps the measurement equal to what render produces,
    // wrapping and font changes included, at the cost of a full drawing per call.
    SDL_Surface* s = render(request);
    if (!s) {
        return request.box;
    }
    Size size{static_cast<float>(s->w), static_cast<float>(s->h)};
    SDL_FreeSurface(s);
    return size;
}

} // namespace engine
