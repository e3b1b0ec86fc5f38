/*
 * Translates key codes to script words and back, and to on-screen labels: letters and digits come
 * straight from the code, other keys from one shared table.
 */
#include "engine/events/KeyCode.h"

#include <cctype>

namespace engine::keycode {

namespace {

struct Named {
    int code;
    const char* word;
    const char* label;
};

// Each code and each word appears once, so name() and fromName() undo each other; a key without a
// row gets neither word nor label.
constexpr Named kNamed[] = {
    {kTab, "tab", "Tab"},
    {kEnter, "enter", "Enter"},
    {kEscape, "escape", "Esc"},
    {kSpace, "space", "Space"},
    {kBackTab, "shift+tab", "Shift+Tab"},
    {kLeft, "left", "Left"},
    {kRight, "right", "Right"},
    {kUp, "up", "Up"},
    {kDown, "down", "Down"},
    {kF11, "f11", "F11"},
};

// Lowercase only: 'A' (65) fails here, so fromName("A") ends at kNone.
bool isCharacter(int code) {
    return (code >= 'a' && code <= 'z') || (code >= '0' && code <= '9');
}

} // namespace

std::string name(int code) {
    if (isCharacter(code)) {
        return std::string(1, static_cast<char>(code));
    }
    for (const Named& n : kNamed) {
        if (n.code == code) {
            return n.word;
        }
    }
    return "";
}

int fromName(const std::string& word) {
    if (word.size() == 1 && isCharacter(word[0])) {
        return word[0];
    }
    for (const Named& n : kNamed) {
        if (word == n.word) {
            return n.code;
        }
    }
    return kNone;
}

std::string label(int code) {
    if (isCharacter(code)) {
        // 'a' (97) becomes "A"; a digit such as '7' passes through toupper unchanged.
        return std::string(1, static_cast<char>(std::toupper(code)));
    }
    for (const Named& n : kNamed) {
        if (n.code == code) {
            return n.label;
        }
    }
    return "";
}

} // namespace engine::keycode
