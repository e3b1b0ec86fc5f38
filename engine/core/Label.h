#pragma once

#include "engine/backend/Renderer.h"
#include "engine/core/Node.h"

#include <string>

namespace engine {

class Texture2D;

// A line or block of text, rasterised by the render back end whenever the
// text or font changes. Content size is the text's measured size, or the
// fixed box when `dimensions` is not zero (the text wraps inside the box's
// width and sits at the box's top, left / centred / right). Anchor (0.5, 0.5).
// The drawn colour is the text colour times the node colour; opacity is the
// text colour's alpha times the node opacity.
class Label : public Node {
public:
    // fontFile is a TrueType file relative to the asset root; null when the
    // file does not exist (one log line).
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO,
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    // fontName is a family name the back end resolves.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* create();

    void setString(const std::string& text);
    const std::string& getString() const { return mRequest.text; }
    void setTextColor(const Color4B& color) { mTextColor = color; }
    const Color4B& getTextColor() const { return mTextColor; }
    void setDimensions(float width, float height);
    Size getDimensions() const { return mRequest.box; }
    void setAlignment(TextHAlignment h);
    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setHorizontalAlignment(TextHAlignment h) { setAlignment(h, mRequest.vAlign); }
    void setVerticalAlignment(TextVAlignment v) { setAlignment(mRequest.hAlign, v); }
    TextHAlignment getHorizontalAlignment() const { return mRequest.hAlign; }
    TextVAlignment getVerticalAlignment() const { return mRequest.vAlign; }
    void setSystemFontSize(float size);
    void setTTFFontSize(float size) { setSystemFontSize(size); }
    float getFontSize() const { return mRequest.size; }

    void draw(RenderQueue& queue, const AffineTransform& transform, uint32_t flags) override;

protected:
    Label();
    ~Label() override;

private:
    // Measures now; the picture is made at the next draw.
    void refresh();

    TextRequest mRequest;
    Color4B mTextColor = Color4B::WHITE;
    Texture2D* mTexture = nullptr; // retained
    bool mTextureDirty = true;
};

} // namespace engine
