#pragma once

#include "engine/backend/Renderer.h"

#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace engine {

// Finds, opens and keeps the fonts labels ask for, and turns text into white
// pictures. System family names go through fontconfig. Text with characters
// the chosen face lacks (Chinese titles, mostly) is drawn in the first font
// that has them all: the CJK family, then any installed font that provides
// them. When no one font has them all, each character is drawn in the first
// of those that has it, all on one baseline. Fonts are judged by the glyphs
// they really hold: fontconfig answers every family name with some font, so
// a name alone proves nothing.
class SdlFonts {
public:
    static constexpr const char* kDefaultFamily = "DejaVu Sans";
    static constexpr const char* kCjkFamily = "WenQuanYi Micro Hei";

    // A stretch of a text drawn in one font: the font file and its face index.
    struct Run {
        std::string text;
        std::string file;
        int index = 0;
    };

    SdlFonts();
    ~SdlFonts();
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    // Font file for a family name, with its face index inside a collection.
    // Empty when fontconfig knows no font at all.
    std::pair<std::string, int> findFamily(const std::string& family);

    // A picture of the text laid out as the request says, white on
    // transparent, ARGB8888; null when no font can be used. Caller frees it.
    SDL_Surface* render(const TextRequest& request);
    // Size render() would produce, without keeping the picture.
    Size measure(const TextRequest& request);
    // Characters of the text (each once, in order) that the fonts render()
    // would use do not provide.
    std::vector<uint32_t> missing(const TextRequest& request);
    // The text as render() splits it between fonts, in order. Empty when no
    // font can be used.
    std::vector<Run> runs(const TextRequest& request);

private:
    struct Face {
        std::string file;
        int index = 0;
        TTF_Font* font = nullptr;
    };
    struct Span {
        std::string text;
        Face face;
    };

    // The font the request names, or the default face when that is unusable.
    Face primary(const TextRequest& request, int size);
    Face open(const std::string& file, int index, int size);
    std::vector<Span> split(const TextRequest& request);
    // An installed font providing every character of `text`, or empty.
    std::pair<std::string, int> findCovering(const std::string& text, int size);
    // The first installed font fontconfig offers for one character that
    // really has it, or empty.
    std::pair<std::string, int> findGlyph(uint32_t character, int size);
    // Lines of mixed spans laid out as the wrapped single-font drawing does.
    SDL_Surface* compose(const std::vector<Span>& spans, int wrapWidth, TextHAlignment align);

    bool mReady = false;
    std::unordered_map<std::string, std::pair<std::string, int>> mFamilies;
    std::map<std::tuple<std::string, int, int>, TTF_Font*> mOpen;
    std::unordered_set<std::string> mReported;
    std::unordered_map<std::string, std::pair<std::string, int>> mCovering;
    std::unordered_map<uint32_t, std::pair<std::string, int>> mGlyphFonts;
};

} // namespace engine
