/*
 * Finds layout texts with characters their fonts cannot show. layoutTexts pairs each text with the
 * font of its style, working only from how the keys are spelled, and checkLayoutGlyphs asks the
 * renderer about each pair and reports the gaps to Diagnostics.
 */
#include "app/GlyphCheck.h"

#include "engine/backend/Renderer.h"
#include "engine/services/Diagnostics.h"
#include "layout/AgentCreater.h"

#include <cctype>
#include <cstdio>
#include <map>
#include <set>

namespace velorine {

namespace {

// A label style's own properties, which are numbers or names, not texts.
const std::set<std::string> kProperties = {"font", "size", "width", "height", "alignment", "r",
                                           "g",    "b",    "x",     "y",      "scale",     "anchor"};

// Drops digits anywhere in the key, not just at the end, so "tips3.word" becomes "tips.word". The
// cast is needed because isdigit is undefined for negative char values.
std::string withoutDigits(const std::string& key) {
    std::string out;
    for (char c : key) {
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            out += c;
        }
    }
    return out;
}

// Encodes one code point in one to four bytes, by its size. U+00E9 takes the second branch and
// becomes C3 A9.
std::string utf8(uint32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

} // namespace

std::vector<LayoutText> layoutTexts() {
    std::map<std::string, std::string> values;
    AgentCreater::mLayout.forEach(
        [&](const std::string& key, const std::string& value) { values[key] = value; });
    std::map<std::string, std::string> styles; // style key -> its font
    for (const auto& [key, value] : values) {
        const std::string suffix = ".font";
        // The key must be longer than the suffix, so a bare ".font" does not create a style with
        // an empty name.
        if (key.size() > suffix.size() &&
            key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0) {
            styles[key.substr(0, key.size() - suffix.size())] = value;
        }
    }
    std::vector<LayoutText> out;
    for (const auto& [key, value] : values) {
        std::string style;
        const auto dot = key.rfind('.');
        const std::string last = dot == std::string::npos ? key : key.substr(dot + 1);
        // The order of these tests matters. A key that is itself a style counts as a text even if
        // its last part is a property word. Properties go next, or "tips.word.size" would pass the
        // last test as a text of "tips.word".
        if (styles.count(key)) {
            style = key;
        } else if (kProperties.count(last)) {
            continue;
        } else if (styles.count(withoutDigits(key))) {
            style = withoutDigits(key);
        } else if (dot != std::string::npos && styles.count(key.substr(0, dot))) {
            style = key.substr(0, dot);
        }
        // Keys that match no style have no known font and are left out.
        if (!style.empty()) {
            out.push_back({key, value, styles[style]});
        }
    }
    return out;
}

int checkLayoutGlyphs(engine::Renderer& renderer) {
    int missing = 0;
    for (const LayoutText& t : layoutTexts()) {
        engine::TextRequest request;
        request.text = t.text;
        request.font = t.font;
        request.systemFont = true;
        request.size = 24;
        for (uint32_t cp : renderer.missingGlyphs(request)) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
            engine::Diagnostics::missing("glyph", std::string(code) + " \"" + utf8(cp) + "\" of " + t.key +
                                                      " in " + t.font);
            // Counted per text, so a character missing from two texts adds two.
            ++missing;
        }
    }
    return missing;
}

} // namespace velorine
