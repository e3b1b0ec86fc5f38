/*
 * Turns a text request into one textured quad. The factories and the setters for text, box,
 * alignment and size edit mRequest and call refresh, which measures at once through the Director's
 * renderer and marks the texture stale. The next draw rasterises the text and keeps the texture
 * until another refresh. The text colour is multiplied in at draw time, so changing it does not
 * rebuild the texture.
 */
#include "engine/core/Label.h"

#include "engine/actions/Texture2D.h"
#include "engine/actions/TextureCache.h"
#include "engine/core/Director.h"
#include "engine/core/RenderQueue.h"
#include "engine/services/Diagnostics.h"
#include "engine/services/FileUtils.h"

namespace engine {

Label::Label() {
    mAnchorPoint = Vec2::ANCHOR_MIDDLE;
}

Label::~Label() {
    if (mTexture) {
        mTexture->release();
    }
}

Label* Label::create() {
    auto* l = new Label();
    l->autorelease();
    return l;
}

// The file check comes before the allocation, so a missing font leaves no half-built label behind.
// The request is filled in completely before refresh, because refresh measures whatever mRequest
// holds at that moment.
Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(fontFile)) {
        Diagnostics::missing("font", fontFile);
        return nullptr;
    }
    auto* l = new Label();
    l->mRequest.text = text;
    l->mRequest.font = files->fullPathForFilename(fontFile);
    l->mRequest.systemFont = false;
    l->mRequest.size = fontSize;
    l->mRequest.box = dimensions;
    l->mRequest.hAlign = hAlignment;
    l->mRequest.vAlign = vAlignment;
    l->refresh();
    l->autorelease();
    return l;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment,
                                   TextVAlignment vAlignment) {
    auto* l = new Label();
    l->mRequest.text = text;
    l->mRequest.font = fontName;
    l->mRequest.systemFont = true;
    l->mRequest.size = fontSize;
    l->mRequest.box = dimensions;
    l->mRequest.hAlign = hAlignment;
    l->mRequest.vAlign = vAlignment;
    l->refresh();
    l->autorelease();
    return l;
}

void Label::setString(const std::string& text) {
    // Setting the same text again costs only a comparison; the measured size and the texture stay
    // as they are.
    if (text != mRequest.text) {
        mRequest.text = text;
        refresh();
    }
}

void Label::setDimensions(float width, float height) {
    mRequest.box = Size(width, height);
    refresh();
}

void Label::setAlignment(TextHAlignment h) {
    setAlignment(h, mRequest.vAlign);
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    mRequest.hAlign = h;
    mRequest.vAlign = v;
    refresh();
}

void Label::setSystemFontSize(float size) {
    mRequest.size = size;
    refresh();
}

// Calls the renderer without a null check, so the Director must have one by the time a label is
// created or changed. Empty text in a zero box gets size zero without measuring; empty text in a
// fixed box is still measured.
void Label::refresh() {
    Renderer* renderer = Director::getInstance()->getRenderer();
    setContentSize(mRequest.text.empty() && mRequest.box == Size::ZERO ? Size::ZERO
                                                                       : renderer->measureText(mRequest));
    mTextureDirty = true;
}

void Label::draw(RenderQueue& queue, const AffineTransform& t, uint32_t) {
    Renderer* renderer = queue.getRenderer();
    if (mTextureDirty && renderer) {
        // Cleared before rasterising, so a failed attempt is not repeated every frame but waits
        // for the next refresh. Without a renderer the flag stays set and the work is put off.
        mTextureDirty = false;
        if (mTexture) {
            mTexture->release();
            mTexture = nullptr;
        }
        if (!mRequest.text.empty()) {
            // Drawn at the art's pixels per point, so that text is as sharp as
            // the pictures around it; the content size stays the 1x measure.
            const int scale = TextureCache::getInstance()->getArtScale();
            // Scales a copy, so mRequest and its getters stay in design points. At art scale 2,
            // size 24 in a 200 x 50 box is rasterised as size 48 in 400 x 100.
            TextRequest request = mRequest;
            request.size *= static_cast<float>(scale);
            request.box = Size(request.box.width * static_cast<float>(scale),
                               request.box.height * static_cast<float>(scale));
            mTexture = Texture2D::createWithHandle(renderer, renderer->rasterizeText(request),
                                                   static_cast<float>(scale));
            if (mTexture) {
                // The label holds its own reference across frames, paired with the release on
                // rebuild or in the destructor.
                mTexture->retain();
            }
        }
    }
    if (!mTexture) {
        return;
    }
    // The picture hangs from the top of the content box.
    float w = mTexture->getContentSize().width;
    float h = mTexture->getContentSize().height;
    float top = mContentSize.height;
    // Corners run bottom-left, bottom-right, top-left, top-right, and the texture coordinates
    // below use the same order with v = 1 at the bottom. A picture 20 high in a box 60 high covers
    // y 40 to 60.
    const Vec2 corners[4] = {t.apply({0, top - h}), t.apply({w, top - h}), t.apply({0, top}),
                             t.apply({w, top})};
    const Vec2 uvs[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    // Scales one 0 to 255 channel by another, rounding down: 255 leaves the other value unchanged,
    // and 128 with 128 gives 64.
    auto mul = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>(unsigned(a) * unsigned(b) / 255); };
    Color4B c(mul(mTextColor.r, mColor.r), mul(mTextColor.g, mColor.g), mul(mTextColor.b, mColor.b),
              mul(mTextColor.a, displayedOpacityInVisit()));
    queue.addQuad(mTexture->getHandle(), corners, uvs, c, mGlobalZOrder);
}

} // namespace engine
