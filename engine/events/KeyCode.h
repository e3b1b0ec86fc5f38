#pragma once

#include <string>

namespace engine {

// A key of the keyboard as the player finds it on the keys, before any game
// gives it a meaning: letters and digits by their lowercase character, the
// others by the codes below. Codes are what a player's choice of keys is
// kept as, so they never change; 0 is no key.
namespace keycode {

constexpr int kNone = 0;
constexpr int kTab = 9;
constexpr int kEnter = 13;
constexpr int kEscape = 27;
constexpr int kSpace = 32;
// Tab with Shift held: a key of its own, as it moves the other way.
constexpr int kBackTab = 0x100;
constexpr int kLeft = 0x101;
constexpr int kRight = 0x102;
constexpr int kUp = 0x103;
constexpr int kDown = 0x104;
constexpr int kF11 = 0x10b;

// The key's word in scripts: "a", "7", "left", "shift+tab"; "" for no key.
std::string name(int code);
// The code of a script word, or kNone.
int fromName(const std::string& word);
// The key as a player reads it on the screen: "A", "Left", "Esc".
std::string label(int code);

} // namespace keycode
} // namespace engine
