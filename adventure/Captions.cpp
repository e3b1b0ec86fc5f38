/*
 * Shows a written line above the node a sound comes from, for as long as the sound counts as
 * heard. source must first tie a key to its node and build the hidden label, as heard ignores
 * unknown keys. heard starts a countdown and notes the ids of looping sounds, which stopped, hush
 * and stopAll take away again. Each update counts one frame down and has place lay out the lines
 * that are due.
 */
#include "adventure/Captions.h"

#include <algorithm>

#include "adventure/GameUI.h"
#include "engine/core/Director.h"
#include "engine/core/Label.h"
#include "engine/core/Layer.h"
#include "engine/core/Node.h"
#include "layout/AgentCreater.h"
#include "state/GameData.h"

namespace {

constexpr int kCaptionZ = 40;
constexpr int kDefaultFrames = 150;
constexpr float kEdgeGap = 8.0f;
// Clear of the HUD's row of buttons along the top.
constexpr float kHudRow = 64.0f;
constexpr float kAbove = 12.0f;
constexpr float kPad = 4.0f;

std::string languageKey(const std::string& key) {
    return key + (GameData::IsEnglish ? ".en" : ".cn");
}

} // namespace

Captions::Captions(engine::Node* layer) : mLayer(layer) {}

Captions::~Captions() {
    // The panel is a child of its line and goes with it; the line and the source node each give
    // back the reference taken in source.
    for (auto& [key, entry] : mEntries) {
        if (entry.line != nullptr) {
            entry.line->removeFromParentAndCleanup(true);
            entry.line->release();
        }
        entry.who->release();
    }
}

void Captions::source(const std::string& key, engine::Node* who) {
    // The first node registered under a key keeps it; later calls with that key change nothing.
    if (who == nullptr || mLayer == nullptr || mEntries.count(key) != 0) {
        return;
    }
    Entry entry;
    entry.line = AgentCreater::getLabel(languageKey("caption." + key));
    if (entry.line == nullptr) {
        return;
    }
    who->retain();
    entry.who = who;
    entry.line->retain();
    entry.line->setName("caption." + key);
    // Dark behind light letters, readable over any room.
    entry.panel = engine::LayerColor::create(engine::Color4B(30, 20, 15, 190));
    if (entry.panel != nullptr) {
        entry.line->addChild(entry.panel, -1);
    }
    entry.line->setVisible(false);
    // Keeps the bare text, so place can add an arrow afresh each time and drop it once the source
    // is back in view.
    entry.text = entry.line->getString();
    mLayer->addChild(entry.line, kCaptionZ);
    mEntries.emplace(key, std::move(entry));
}

void Captions::heard(const std::string& key, unsigned id, bool loop) {
    auto found = mEntries.find(key);
    if (found == mEntries.end()) {
        return;
    }
    float frames = AgentCreater::getLayoutValue("caption." + key + ".frames");
    // Hearing the sound again restarts the countdown. A layout value of zero or less means 150
    // frames.
    found->second.framesLeft = frames > 0 ? static_cast<int>(frames) : kDefaultFrames;
    if (loop && id != 0) {
        found->second.loops.insert(id);
    }
}

void Captions::stopped(unsigned id) {
    for (auto& [key, entry] : mEntries) {
        // The countdown is left running, so a loop cut short still shows its caption for the
        // frames remaining.
        entry.loops.erase(id);
    }
}

void Captions::stopAll() {
    for (auto& [key, entry] : mEntries) {
        entry.loops.clear();
        entry.framesLeft = 0;
    }
}

void Captions::hush(const std::string& key) {
    auto found = mEntries.find(key);
    if (found != mEntries.end()) {
        found->second.loops.clear();
        found->second.framesLeft = 0;
    }
}

void Captions::update(bool shown, const std::vector<engine::Rect>& clear) {
    for (auto& [key, entry] : mEntries) {
        // Counts down even while captions are hidden, so an old sound's line does not appear when
        // they are switched on later.
        if (entry.framesLeft > 0) {
            --entry.framesLeft;
        }
        const bool on = shown && GameData::ShowCaptions && (entry.framesLeft > 0 || !entry.loops.empty()) &&
                        entry.who->getParent() != nullptr;
        if (!on) {
            entry.line->setVisible(false);
            continue;
        }
        place(entry, clear);
    }
}

void Captions::place(Entry& entry, const std::vector<engine::Rect>& clear) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const engine::Rect box = GameUI::screenRect(entry.who);
    const engine::Size size = entry.line->getContentSize();
    // Above the source; at an edge, with an arrow towards it, when it is out of view.
    std::string text = entry.text;
    float x = box.getMidX();
    if (box.getMaxX() < 0) {
        text = "◀ " + text;
    } else if (box.getMinX() > win.width) {
        text = text + " ▶";
    }
    if (entry.line->getString() != text) {
        entry.line->setString(text);
    }
    // Measured after the text is set, since an arrow widens the line.
    const float half = entry.line->getContentSize().width / 2;
    x = std::clamp(x, half + kEdgeGap, win.width - half - kEdgeGap);
    float y = box.getMaxY() + kAbove + size.height / 2;
    const float halfWidth = entry.line->getContentSize().width / 2;
    for (const engine::Rect& sign : clear) {
        const bool across = x + halfWidth > sign.getMinX() && x - halfWidth < sign.getMaxX();
        if (across && y + size.height / 2 > sign.getMinY() && y - size.height / 2 < sign.getMaxY()) {
            // Lifts the line just above a sign it would cover; later signs are tested against the
            // raised position.
            y = sign.getMaxY() + kPad + size.height / 2;
        }
    }
    // Comes after the signs, so staying below the HUD row wins over keeping clear of them.
    y = std::clamp(y, size.height / 2 + kEdgeGap, win.height - kHudRow - size.height / 2);
    entry.line->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    entry.line->setPosition(x, y);
    if (entry.panel != nullptr) {
        const engine::Size now = entry.line->getContentSize();
        entry.panel->setContentSize(engine::Size(now.width + 2 * kPad, now.height + 2 * kPad));
        entry.panel->setPosition(-kPad, -kPad);
    }
    entry.line->setVisible(true);
}

const engine::Label* Captions::lineOf(const std::string& key) const {
    const auto found = mEntries.find(key);
    // Null for a hidden line as well as for an unknown key.
    return found != mEntries.end() && found->second.line->isVisible() ? found->second.line : nullptr;
}
