/*
 * Answers font questions through fontconfig: the best match for a family name, and the fonts that
 * contain a given set of characters. Both build a pattern, let the configuration and the defaults
 * fill it in, and then match or sort. Results are copied into strings before the fontconfig
 * objects that own them are destroyed.
 */
#include "engine/backend/sdl/FontLookup.h"

#include <fontconfig/fontconfig.h>

namespace engine {

std::pair<std::string, int> lookupFontFamily(const std::string& family) {
    std::pair<std::string, int> result{"", 0};
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!pattern) {
        return result;
    }
    // Fontconfig expects both substitutions before a match; they apply the user's rules and fill
    // in what the name left out.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult res = FcResultNoMatch;
    // This picks the closest font, so an unknown family usually yields a substitute rather than an
    // empty name.
    FcPattern* match = FcFontMatch(nullptr, pattern, &res);
    if (match) {
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            result.first = reinterpret_cast<const char*>(file);
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            result.second = index;
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return result;
}

std::vector<std::pair<std::string, int>> lookupFontsCovering(const std::vector<uint32_t>& characters) {
    std::vector<std::pair<std::string, int>> out;
    FcCharSet* wanted = FcCharSetCreate();
    for (uint32_t cp : characters) {
        FcCharSetAddChar(wanted, cp);
    }
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult res = FcResultNoMatch;
    // FcFalse turns trimming off. Trimming would drop fonts that add no new characters to those
    // ahead of them, though they might cover the whole set on their own.
    if (FcFontSet* fonts = FcFontSort(nullptr, pattern, FcFalse, nullptr, &res)) {
        for (int i = 0; i < fonts->nfont; ++i) {
            FcCharSet* has = nullptr;
            FcChar8* file = nullptr;
            // One font must have all the wanted characters; covering some of them is not enough.
            if (FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &has) == FcResultMatch &&
                FcCharSetIsSubset(wanted, has) &&
                FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch) {
                int index = 0;
                FcPatternGetInteger(fonts->fonts[i], FC_INDEX, 0, &index);
                out.emplace_back(reinterpret_cast<const char*>(file), index);
            }
        }
        FcFontSetDestroy(fonts);
    }
    FcPatternDestroy(pattern);
    FcCharSetDestroy(wanted);
    return out;
}

} // namespace engine
