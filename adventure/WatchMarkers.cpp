/*
 * Tells the player what watched characters are doing, with a sign at the screen's edge for one out
 * of view and a blinking mark over the head of one in view. watch() builds the nodes for a
 * character once, and update() then runs every frame, asks each character's cue and hands it to
 * place(). That chooses between mark and sign, finds the sign a spot clear of the characters, and
 * lets small helpers refresh its face, arrow, colour, beat bar and word. Each entry holds
 * references on its character, its marker and its alert until the destructor drops them.
 */
#include "adventure/WatchMarkers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "adventure/GameUI.h"
#include "engine/core/Director.h"
#include "engine/core/Label.h"
#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"
#include "layout/AgentCreater.h"
#include "state/GameData.h"

namespace {

// Size of a sign. Its marker node sits at the sign's centre, so the parts are placed from -62 to
// 62 across and -39 to 39 up.
constexpr float kWidth = 124.0f;
constexpr float kHeight = 78.0f;
// Kept off the screen's sides and below the HUD's row along the top: the
// tool bar's slots reach some 68 points down from the top.
constexpr float kEdgeGap = 6.0f;
constexpr float kHudRow = 76.0f;
constexpr float kFaceHeight = 46.0f;
// A character counts as in view once this share of it is on screen.
constexpr float kInView = 0.4f;
// Frames of each half of a warning's blink.
constexpr int kBlinkFrames = 10;
constexpr int kMarkerZ = 4;
// Room between a character's head and its mark.
constexpr float kAlertGap = 16.0f;
// Opaque, so the sign still reads over red brick.
constexpr std::uint8_t kPanelAlpha = 255;
// Opacity of the panel in the off half of a warning's blink.
constexpr std::uint8_t kBlinkAlpha = 90;
// Room between a sign moved aside and the character it would have covered.
constexpr float kClearGap = 6.0f;
// The beat bar along the sign's top, over the face, on a dark track so
// that what has drained shows.
constexpr float kBeatHeight = 4.0f;
constexpr float kBeatInset = 4.0f;
// Room kept between the word and each side of its sign.
constexpr float kWordInset = 4.0f;

// Drawn now: it and every layer above it are shown.
bool drawn(const engine::Node* node) {
    // A node without a parent is in no layer, so it counts as not drawn even when its own flag
    // says visible.
    if (node == nullptr || node->getParent() == nullptr) {
        return false;
    }
    for (; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

// The word used when a cue brings none of its own; the empty string is for a character doing
// nothing.
const char* wordKey(WatchMarkers::Doing doing) {
    switch (doing) {
    case WatchMarkers::Doing::kWatching:
        return "cue.watching";
    case WatchMarkers::Doing::kBusy:
        return "cue.busy";
    case WatchMarkers::Doing::kComing:
        return "cue.coming";
    default:
        return "";
    }
}

// Danger red, safe green, on-its-way amber.
engine::Color3B colourOf(WatchMarkers::Doing doing) {
    switch (doing) {
    case WatchMarkers::Doing::kWatching:
        return engine::Color3B(170, 40, 40);
    case WatchMarkers::Doing::kBusy:
        return engine::Color3B(40, 120, 60);
    default:
        return engine::Color3B(190, 120, 20);
    }
}

// Layout keys of words come in pairs, so "cue.busy" becomes "cue.busy.en" or "cue.busy.cn". The
// arrow and alert keys have no such ending.
std::string languageKey(const std::string& key) {
    return key + (GameData::IsEnglish ? ".en" : ".cn");
}

} // namespace

WatchMarkers::WatchMarkers(engine::Node* layer) : mLayer(layer) {}

// The panel, face, word, bars and arrow are children of the marker and go with it. The alert hangs
// on the layer itself, so it has to be removed separately.
WatchMarkers::~WatchMarkers() {
    for (Entry& entry : mEntries) {
        if (entry.marker != nullptr) {
            entry.marker->removeFromParentAndCleanup(true);
            entry.marker->release();
        }
        if (entry.alert != nullptr) {
            entry.alert->removeFromParentAndCleanup(true);
            entry.alert->release();
        }
        entry.who->release();
    }
}

// Indexes used by the query methods below follow the order of these calls. A character passed
// twice gets two signs, and cue must be callable, since update() calls it unchecked.
void WatchMarkers::watch(engine::Sprite* who, CueOf cue) {
    if (who == nullptr || mLayer == nullptr) {
        return;
    }
    who->retain();
    Entry entry;
    entry.who = who;
    entry.cue = std::move(cue);
    entry.marker = engine::Node::create();
    entry.marker->retain();
    entry.marker->setVisible(false);
    mLayer->addChild(entry.marker, kMarkerZ);

    // Starts red to match the "cue.watching" word set below; tintPanel() recolours it whenever the
    // sign is shown.
    entry.panel =
        engine::LayerColor::create(engine::Color4B(colourOf(Doing::kWatching), kPanelAlpha), kWidth, kHeight);
    if (entry.panel != nullptr) {
        entry.panel->setPosition(-kWidth / 2, -kHeight / 2);
        entry.marker->addChild(entry.panel);
    }
    entry.face = engine::Sprite::create();
    entry.face->setPosition(0, kHeight / 2 - 4 - kFaceHeight / 2);
    entry.marker->addChild(entry.face, 1);
    entry.word = AgentCreater::getLabel(languageKey("cue.watching"));
    if (entry.word != nullptr) {
        entry.word->setPosition(0, -kHeight / 2 + 12);
        entry.marker->addChild(entry.word, 1);
    }
    // Gives (-58, 34), so the 4-point bar ends one point under the sign's top edge. The track
    // shares the face's z but is added later, which puts it over the face, and the beat goes above
    // both.
    const engine::Vec2 beatAt(-kWidth / 2 + kBeatInset, kHeight / 2 - kBeatHeight - 1);
    entry.beatTrack =
        engine::LayerColor::create(engine::Color4B(60, 35, 20, 170), kWidth - 2 * kBeatInset, kBeatHeight);
    if (entry.beatTrack != nullptr) {
        entry.beatTrack->setPosition(beatAt);
        entry.beatTrack->setVisible(false);
        entry.marker->addChild(entry.beatTrack, 1);
    }
    entry.beat =
        engine::LayerColor::create(engine::Color4B(255, 244, 214, 240), kWidth - 2 * kBeatInset, kBeatHeight);
    if (entry.beat != nullptr) {
        entry.beat->setPosition(beatAt);
        entry.beat->setVisible(false);
        entry.marker->addChild(entry.beat, 2);
    }
    entry.arrow = AgentCreater::getLabel("cue.arrow");
    if (entry.arrow != nullptr) {
        entry.marker->addChild(entry.arrow, 1);
    }
    // Not a child of the marker, because it shows exactly when the sign is hidden: while the
    // character is in view.
    entry.alert = AgentCreater::getLabel("cue.alert");
    if (entry.alert != nullptr) {
        entry.alert->retain();
        entry.alert->setVisible(false);
        mLayer->addChild(entry.alert, kMarkerZ);
    }
    mEntries.push_back(std::move(entry));
}

// Takes a function rather than a node, so the character is looked up afresh at each placing; it
// may return null.
void WatchMarkers::keepClearOf(std::function<const engine::Node*()> who) {
    if (who) {
        mKeptClear.push_back(std::move(who));
    }
}

// Returns `at` unchanged if the sign covers nobody there. Otherwise it tries the four spots just
// beside each character and takes the nearest free one. With a character from y 250 to 350 and the
// sign at 300, the spots above and below are 395 and 205; both are 95 away, and the first wins.
engine::Vec2 WatchMarkers::clearOfCharacters(const engine::Vec2& at, const engine::Rect& limits) const {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const engine::Rect screen(0, 0, win.width, win.height);
    std::vector<engine::Rect> characters;
    const auto add = [&characters, &screen](const engine::Node* who) {
        if (drawn(who)) {
            const engine::Rect box = GameUI::screenRect(who);
            if (box.intersectsRect(screen)) {
                characters.push_back(box);
            }
        }
    };
    for (const Entry& entry : mEntries) {
        add(entry.who);
    }
    for (const auto& who : mKeptClear) {
        add(who());
    }
    const auto covers = [&characters](const engine::Vec2& p) {
        const engine::Rect sign(p.x - kWidth / 2, p.y - kHeight / 2, kWidth, kHeight);
        return std::any_of(characters.begin(), characters.end(),
                           [&sign](const engine::Rect& box) { return sign.intersectsRect(box); });
    };
    if (!covers(at)) {
        return at;
    }
    const auto inLimits = [&limits](float x, float y) {
        return engine::Vec2(std::clamp(x, limits.getMinX(), limits.getMaxX()),
                            std::clamp(y, limits.getMinY(), limits.getMaxY()));
    };
    // A sign on a side edge slides up or down along it, one on the top or
    // bottom edge sideways; only if that finds no room does it leave its edge.
    const bool onSide = at.x <= limits.getMinX() || at.x >= limits.getMaxX();
    // In a corner both flags are set, and away from every edge neither is; in both cases all the
    // spots count as along.
    const bool onEnd = at.y <= limits.getMinY() || at.y >= limits.getMaxY();
    std::vector<engine::Vec2> along;
    std::vector<engine::Vec2> away;
    for (const engine::Rect& box : characters) {
        const engine::Vec2 vertical[] = {inLimits(at.x, box.getMaxY() + kHeight / 2 + kClearGap),
                                         inLimits(at.x, box.getMinY() - kHeight / 2 - kClearGap)};
        const engine::Vec2 across[] = {inLimits(box.getMinX() - kWidth / 2 - kClearGap, at.y),
                                       inLimits(box.getMaxX() + kWidth / 2 + kClearGap, at.y)};
        for (const engine::Vec2& p : vertical) {
            (onSide || !onEnd ? along : away).push_back(p);
        }
        for (const engine::Vec2& p : across) {
            (onEnd || !onSide ? along : away).push_back(p);
        }
    }
    // A spot beside one character may cover another, or be pushed back by the limits, so each is
    // tested against all of them. If none is free the sign stays where it was and overlaps.
    for (const std::vector<engine::Vec2>* tries : {&along, &away}) {
        const engine::Vec2* best = nullptr;
        for (const engine::Vec2& p : *tries) {
            if (!covers(p) && (best == nullptr || p.distance(at) < best->distance(at))) {
                best = &p;
            }
        }
        if (best != nullptr) {
            return *best;
        }
    }
    return at;
}

// The blink counts calls of this method, so it should run once a frame. A cue is asked only while
// signs are shown and the character is visible and somewhere under `world`; otherwise a default
// one is placed.
void WatchMarkers::update(const engine::Node* world, bool shown) {
    ++mFrame;
    for (Entry& entry : mEntries) {
        bool inWorld = false;
        for (const engine::Node* n = entry.who; n != nullptr; n = n->getParent()) {
            inWorld = inWorld || n == world;
        }
        const Cue cue = shown && inWorld && entry.who->isVisible() ? entry.cue() : Cue{};
        place(entry, cue);
    }
}

// Positions are screen points given straight to children of the layer, so the layer must not be
// moved or scaled.
void WatchMarkers::place(Entry& entry, const Cue& cue) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const engine::Rect box = GameUI::screenRect(entry.who);
    const float seenW = std::min(box.getMaxX(), win.width) - std::max(box.getMinX(), 0.0f);
    const float seenH = std::min(box.getMaxY(), win.height) - std::max(box.getMinY(), 0.0f);
    // Both sides are tested first, since off a corner two negative lengths would multiply to a
    // positive area. A box 100 by 200 with 30 points of its width on screen shows 6000 of 20000,
    // under the 8000 needed, so it gets a sign.
    const bool inView = seenW > 0 && seenH > 0 && seenW * seenH >= kInView * box.size.width * box.size.height;
    const bool blinkOn = (mFrame / kBlinkFrames) % 2 == 0;
    if (entry.alert != nullptr) {
        entry.alert->setVisible(cue.doing != Doing::kNone && inView && cue.warning && blinkOn);
        // Held below the HUD's row when the character's head is near the top.
        entry.alert->setPosition(box.getMidX(), std::min(box.getMaxY() + kAlertGap, win.height - kHudRow));
    }
    if (cue.doing == Doing::kNone || inView) {
        entry.marker->setVisible(false);
        return;
    }
    show(entry, cue);
    const engine::Vec2 target(box.getMidX(), box.getMidY());
    // Where the sign's centre may be. On a 1136 by 640 screen that is x 68 to 1068 and y 45 to
    // 525, so its top stops at 564, where the HUD's row begins. std::clamp needs a screen at least
    // 136 wide and 160 high.
    const engine::Rect limits(kWidth / 2 + kEdgeGap, kHeight / 2 + kEdgeGap,
                              win.width - kWidth - 2 * kEdgeGap, win.height - kHudRow - kHeight - kEdgeGap);
    const engine::Vec2 at =
        clearOfCharacters(engine::Vec2(std::clamp(target.x, limits.getMinX(), limits.getMaxX()),
                                       std::clamp(target.y, limits.getMinY(), limits.getMaxY())),
                          limits);
    entry.marker->setPosition(at);
    entry.marker->setVisible(true);
    showFace(entry);
    pointArrow(entry, at, target);
    tintPanel(entry, cue, blinkOn);
    showBeat(entry, cue);
}

// The face as the character looks now, facing the same way.
void WatchMarkers::showFace(Entry& entry) {
    if (engine::SpriteFrame* frame = entry.who->getSpriteFrame()) {
        if (entry.face->getSpriteFrame() != frame) {
            entry.face->setSpriteFrame(frame);
        }
        entry.face->setFlippedX(entry.who->isFlippedX());
        const engine::Size size = entry.face->getContentSize();
        if (size.height > 0 && size.width > 0) {
            // Fits the face into 46 points of height and 116 of width, whichever is tighter: a
            // picture 100 by 184 is scaled by 0.25. The size is read after the frame is set, so it
            // is the new picture's.
            entry.face->setScale(std::min(kFaceHeight / size.height, (kWidth - 8) / size.width));
        }
    }
}

// The larger distance picks the axis, and a tie goes sideways. A sign at (1068, 300) for a
// character at (1500, 320) gets the right arrow, in the middle of its right side.
void WatchMarkers::pointArrow(Entry& entry, const engine::Vec2& at, const engine::Vec2& target) {
    if (entry.arrow != nullptr) {
        const engine::Vec2 d = target - at;
        const bool across = std::fabs(d.x) >= std::fabs(d.y);
        entry.arrow->setString(
            AgentCreater::getLayoutString(across ? (d.x < 0 ? "cue.arrow.left" : "cue.arrow.right")
                                                 : (d.y < 0 ? "cue.arrow.down" : "cue.arrow.up")));
        // Up and down go in a top corner on the side of the character,
        // beside the face: a bottom corner would cover the end of a long word.
        const float x = kWidth / 2 - 9;
        const float y = kHeight / 2 - 9;
        entry.arrow->setPosition(d.x < 0 ? -x : x, across ? 0.0f : y);
    }
}

// A warning turns busy to amber and anything else to red; without one the colour is that of the
// cue itself.
void WatchMarkers::tintPanel(Entry& entry, const Cue& cue, bool blinkOn) {
    if (entry.panel != nullptr) {
        const bool dim = cue.warning && !blinkOn;
        entry.panel->setOpacity(dim ? kBlinkAlpha : kPanelAlpha);
        // A busy one about to end its calm is on its way: amber, not yet red.
        const Doing shade = !cue.warning ? cue.doing : cue.doing == Doing::kBusy ? Doing::kComing : Doing::kWatching;
        entry.panel->setColor(colourOf(shade));
    }
}

// A negative `left` means there is no beat to show, and both bars are hidden. Otherwise it is the
// share still left: 0.25 leaves 29 of the bar's 116 points.
void WatchMarkers::showBeat(Entry& entry, const Cue& cue) {
    if (entry.beatTrack != nullptr) {
        entry.beatTrack->setVisible(cue.left >= 0.0f);
    }
    if (entry.beat != nullptr) {
        entry.beat->setVisible(cue.left >= 0.0f);
        entry.beat->setScaleX(std::clamp(cue.left, 0.0f, 1.0f));
    }
}

// A warning on a busy character replaces even the cue's own word. The key last shown is
// remembered, so the label is set and measured only when it changes.
void WatchMarkers::show(Entry& entry, const Cue& cue) {
    std::string key = cue.word != nullptr ? cue.word : wordKey(cue.doing);
    if (cue.warning && cue.doing == Doing::kBusy) {
        key = cue.soonWord != nullptr ? cue.soonWord : "cue.turnsoon";
    }
    if (entry.wordKey == key) {
        return;
    }
    entry.wordKey = key;
    if (entry.word != nullptr) {
        entry.word->setString(AgentCreater::getLayoutString(languageKey(key)));
        // A long word is set a little smaller rather than run off the sign.
        const float room = kWidth - 2 * kWordInset;
        // The content size does not include the scale, so an earlier shrink does not distort it. A
        // word 145 wide gets 0.8 to fit the 116 points.
        const float width = entry.word->getContentSize().width;
        entry.word->setScale(width > room ? room / width : 1.0f);
    }
}

const engine::Node* WatchMarkers::markerOf(std::size_t i) const {
    return i < mEntries.size() ? mEntries[i].marker : nullptr;
}

// Empty for an index out of range and while the sign is hidden; the marker's position is the
// centre, so half the size is taken off.
engine::Rect WatchMarkers::signRect(std::size_t i) const {
    if (i >= mEntries.size() || !mEntries[i].marker->isVisible()) {
        return {};
    }
    const engine::Vec2 at = mEntries[i].marker->getPosition();
    return engine::Rect(at.x - kWidth / 2, at.y - kHeight / 2, kWidth, kHeight);
}

const engine::Node* WatchMarkers::beatOf(std::size_t i) const {
    return i < mEntries.size() ? mEntries[i].beat : nullptr;
}

const engine::Node* WatchMarkers::wordLabelOf(std::size_t i) const {
    return i < mEntries.size() ? mEntries[i].word : nullptr;
}

const engine::Node* WatchMarkers::alertOf(std::size_t i) const {
    return i < mEntries.size() ? mEntries[i].alert : nullptr;
}

// The text as displayed, in the current word's language, or empty when there is no such entry or
// label.
std::string WatchMarkers::wordOf(std::size_t i) const {
    return i < mEntries.size() && mEntries[i].word != nullptr ? mEntries[i].word->getString() : "";
}

// Gives the plain colour without the blink's opacity, and a default colour when there is no panel.
engine::Color3B WatchMarkers::tintOf(std::size_t i) const {
    return i < mEntries.size() && mEntries[i].panel != nullptr ? mEntries[i].panel->getColor() : engine::Color3B();
}
