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

// Every code point of the UTF-8 text, skipping malformed bytes.
template <typename F> void forEachCodePoint(const std::string& text, F f) {
    std::size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        uint32_t cp = c;
        int extra = 0;
        if (c >= 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else if (c >= 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if (c >= 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if (c >= 0x80) {
            ++i;
            continue;
        }
        ++i;
        for (int k = 0; k < extra && i < text.size(); ++k, ++i) {
            cp = (cp << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
        }
        f(cp);
    }
}

// Control characters (line breaks) need no glyph.
bool needsGlyph(uint32_t cp) {
    return cp >= 0x20 && cp != 0x7F;
}

std::vector<uint32_t> lacking(TTF_Font* font, const std::string& text) {
    std::vector<uint32_t> out;
    forEachCodePoint(text, [&](uint32_t cp) {
        if (needsGlyph(cp) && (!font || !TTF_GlyphIsProvided32(font, cp)) &&
            std::find(out.begin(), out.end(), cp) == out.end()) {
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
    mReady = true;
}

SdlFonts::~SdlFonts() {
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
    mFamilies.emplace(family, result);
    return result;
}

TTF_Font* SdlFonts::open(const std::string& file, int index, int size) {
    auto key = std::make_tuple(file, index, size);
    auto it = mOpen.find(key);
    if (it != mOpen.end()) {
        return it->second;
    }
    TTF_Font* font = file.empty() ? nullptr : TTF_OpenFontIndex(file.c_str(), size, index);
    if (!font && !file.empty() && mReported.insert(file).second) {
        log("text: cannot open font %s (%s)", file.c_str(), TTF_GetError());
    }
    mOpen.emplace(key, font);
    return font;
}

TTF_Font* SdlFonts::fontFor(const TextRequest& request) {
    if (!mReady) {
        return nullptr;
    }
    int size = std::max(1, static_cast<int>(std::lround(request.size)));
    TTF_Font* font = nullptr;
    if (request.systemFont) {
        auto [file, index] = findFamily(request.font.empty() ? kDefaultFamily : request.font);
        font = open(file, index, size);
    } else {
        font = open(request.font, 0, size);
    }
    if (!font) {
        auto [file, index] = findFamily(kDefaultFamily);
        font = open(file, index, size);
    }
    if (font && !isAscii(request.text) && !coversText(font, request.text)) {
        auto [file, index] = findFamily(kCjkFamily);
        TTF_Font* cjk = open(file, index, size);
        if (cjk && coversText(cjk, request.text)) {
            return cjk;
        }
        auto [anyFile, anyIndex] = findCovering(request.text, size);
        if (TTF_Font* any = open(anyFile, anyIndex, size)) {
            return any;
        }
    }
    return font;
}

std::pair<std::string, int> SdlFonts::findCovering(const std::string& text, int size) {
    auto it = mCovering.find(text);
    if (it != mCovering.end()) {
        return it->second;
    }
    std::pair<std::string, int> result{"", 0};
    const std::vector<uint32_t> wanted = lacking(nullptr, text);
    for (const auto& [file, index] : lookupFontsCovering(wanted)) {
        TTF_Font* font = open(file, index, size);
        if (font && coversText(font, text)) {
            result = {file, index};
            break;
        }
    }
    mCovering.emplace(text, result);
    return result;
}

std::vector<uint32_t> SdlFonts::missing(const TextRequest& request) {
    if (!mReady) {
        return lacking(nullptr, request.text);
    }
    return lacking(fontFor(request), request.text);
}

SDL_Surface* SdlFonts::render(const TextRequest& request) {
    TTF_Font* font = fontFor(request);
    if (!font) {
        return nullptr;
    }
    int boxW = std::max(0, static_cast<int>(std::lround(request.box.width)));
    int boxH = std::max(0, static_cast<int>(std::lround(request.box.height)));

    SDL_Surface* text = nullptr;
    if (!request.text.empty()) {
        int align = request.hAlign == TextHAlignment::CENTER  ? TTF_WRAPPED_ALIGN_CENTER
                    : request.hAlign == TextHAlignment::RIGHT ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_LEFT;
        TTF_SetFontWrappedAlign(font, align);
        // Wrap length 0 still breaks at '\n'.
        text = TTF_RenderUTF8_Blended_Wrapped(font, request.text.c_str(), SDL_Color{255, 255, 255, 255},
                                              static_cast<Uint32>(boxW));
        if (!text) {
            log("text: cannot render \"%s\" (%s)", request.text.c_str(), TTF_GetError());
        }
    }
    int textW = text ? text->w : 0;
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
    return out;
}

Size SdlFonts::measure(const TextRequest& request) {
    if (request.box.width > 0 && request.box.height > 0) {
        return request.box;
    }
    SDL_Surface* s = render(request);
    if (!s) {
        return request.box;
    }
    Size size{static_cast<float>(s->w), static_cast<float>(s->h)};
    SDL_FreeSurface(s);
    return size;
}

} // namespace engine
