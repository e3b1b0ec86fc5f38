#pragma once

#include <string>
#include <vector>

namespace engine {
class Renderer;
}

namespace velorine {

// One text of the layout and the font family it is drawn in.
struct LayoutText {
    std::string key;
    std::string text;
    std::string font;
};

// Every text the layout holds, in both languages: the value of each key that
// names a font (a label's style), and the texts drawn in such a style, named
// after it with a number (tips3.word in the style of tips.word) or a part
// added (guide.warn.cn.h in the style of guide.warn.cn).
std::vector<LayoutText> layoutTexts();

// Reports each character of each layout text that no font the renderer would
// draw it with provides, one missing "glyph" each; returns how many.
int checkLayoutGlyphs(engine::Renderer& renderer);

} // namespace velorine
