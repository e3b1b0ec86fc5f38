/*
 * Turns keyboard codes into the game's keys through sCodes, which holds one chosen code per action
 * at the index of its enum value. The table starts with the defaults, load() replaces it from the
 * store, and choose() changes the table and the store together. No two actions may share a code:
 * choose() swaps to keep it so, and load() rejects a stored set that breaks it.
 */
#include "state/KeyMap.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/events/KeyCode.h"
#include "engine/services/Log.h"
#include "engine/services/UserDefault.h"

namespace {

using engine::keycode::kEnter;
using engine::keycode::kEscape;
using engine::keycode::kLeft;
using engine::keycode::kRight;

// Indexed by the enum value, so the order must follow KeyMap::Action, here and in sCodes.
constexpr int kDefaults[KeyMap::kActions] = {kLeft, kRight, kEscape, 'm', kEnter};

std::size_t at(KeyMap::Action action) {
    return static_cast<std::size_t>(action);
}

KeyMap::Action actionAt(int i) {
    return static_cast<KeyMap::Action>(i);
}

// Keep this in step with the switch in meaning(): a code missing here could be chosen for an
// action, which is looked up first and would hide its fixed meaning.
bool isFixed(int code) {
    using namespace engine::keycode;
    return code == kTab || code == kBackTab || code == kUp || code == kDown || code == kSpace || code == kF11;
}

} // namespace

int KeyMap::sCodes[KeyMap::kActions] = {kLeft, kRight, kEscape, 'm', kEnter};

int KeyMap::code(Action action) {
    return sCodes[at(action)];
}

int KeyMap::defaultCode(Action action) {
    return kDefaults[at(action)];
}

engine::Key KeyMap::key(Action action) {
    switch (action) {
    case Action::kLeft:
        return engine::Key::LEFT;
    case Action::kRight:
        return engine::Key::RIGHT;
    case Action::kPause:
        return engine::Key::ESCAPE;
    case Action::kSound:
        return engine::Key::M;
    case Action::kPress:
        return engine::Key::ENTER;
    }
    return engine::Key::NONE;
}

std::string KeyMap::name(Action action) {
    switch (action) {
    case Action::kLeft:
        return "left";
    case Action::kRight:
        return "right";
    case Action::kPause:
        return "pause";
    case Action::kSound:
        return "sound";
    case Action::kPress:
        return "press";
    }
    return "";
}

std::string KeyMap::storeKey(Action action) {
    switch (action) {
    case Action::kLeft:
        return "keyLeft";
    case Action::kRight:
        return "keyRight";
    case Action::kPause:
        return "keyPause";
    case Action::kSound:
        return "keySound";
    case Action::kPress:
        return "keyPress";
    }
    return "";
}

engine::Key KeyMap::meaning(int code) {
    using namespace engine::keycode;
    for (int i = 0; i < kActions; ++i) {
        if (sCodes[i] == code) {
            return key(actionAt(i));
        }
    }
    switch (code) {
    case kTab:
        return engine::Key::TAB;
    case kBackTab:
        return engine::Key::BACKTAB;
    case kUp:
        return engine::Key::UP;
    case kDown:
        return engine::Key::DOWN;
    case kSpace:
        return engine::Key::SPACE;
    case kF11:
        return engine::Key::F11;
    default:
        return engine::Key::NONE;
    }
}

bool KeyMap::canChoose(int code) {
    return !isFixed(code) && !engine::keycode::name(code).empty();
}

bool KeyMap::choose(Action action, int code) {
    if (!canChoose(code)) {
        return false;
    }
    auto* store = engine::UserDefault::getInstance();
    // Read before the loop, because the action that loses `code` gets this one. With the defaults,
    // giving kRight to the left action leaves kLeft with the right action, and both pairs are
    // stored.
    const int old = sCodes[at(action)];
    // A key another action had swaps places with this one's, in one write.
    std::vector<std::pair<std::string, int>> changed;
    for (int i = 0; i < kActions; ++i) {
        if (sCodes[i] == code && actionAt(i) != action) {
            sCodes[i] = old;
            changed.emplace_back(storeKey(actionAt(i)), old);
        }
    }
    sCodes[at(action)] = code;
    changed.emplace_back(storeKey(action), code);
    store->setIntegersForKeys(changed);
    return true;
}

void KeyMap::load() {
    auto* store = engine::UserDefault::getInstance();
    // The codes wait here until the whole set is judged, so sCodes never holds half of a rejected
    // choice.
    int codes[kActions];
    bool sound = true;
    for (int i = 0; i < kActions; ++i) {
        codes[i] = store->getIntegerForKey(storeKey(actionAt(i)), kDefaults[i]);
        sound = sound && canChoose(codes[i]);
        // Comparing with the earlier codes covers each pair once. One clash rejects all five: a
        // stored keyLeft equal to kRight clashes with the default kRight when keyRight is absent.
        for (int j = 0; j < i; ++j) {
            sound = sound && codes[j] != codes[i];
        }
    }
    if (!sound) {
        engine::log("stored keys clash or are unknown, using the default keys");
    }
    for (int i = 0; i < kActions; ++i) {
        sCodes[i] = sound ? codes[i] : kDefaults[i];
    }
}
