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
// the chosen face lacks (Chinese titles, mostly) falls back to the CJK family,
// and failing that to any installed font that provides them, judged by the
// glyphs the fonts really hold: fontconfig answers every family name with some
// font, so a name alone proves nothing.
class SdlFonts {
public:
    static constexpr const char* kDefaultFamily = "DejaVu Sans";
    static constexpr const char* kCjkFamily = "WenQuanYi Micro Hei";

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
    // Characters of the text (each once, in order) that the font render()
    // would use does not provide.
    std::vector<uint32_t> missing(const TextRequest& request);

private:
    TTF_Font* fontFor(const TextRequest& request);
    TTF_Font* open(const std::string& file, int index, int size);
    // An installed font providing every character of `text`, or empty.
    std::pair<std::string, int> findCovering(const std::string& text, int size);

    bool mReady = false;
    std::unordered_map<std::string, std::pair<std::string, int>> mFamilies;
    std::map<std::tuple<std::string, int, int>, TTF_Font*> mOpen;
    std::unordered_set<std::string> mReported;
    std::unordered_map<std::string, std::pair<std::string, int>> mCovering;
};

} // namespace engine
