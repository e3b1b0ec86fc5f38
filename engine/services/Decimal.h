#pragma once

#include <string>

namespace engine {

// The game's one reader of decimal numbers in data (sprite sheets, layout,
// play scripts), the same whatever the process's locale: a host may have set
// one that writes "0,5".
//
// Reads a decimal number at the start of [first, last): an optional '-',
// digits with an optional fraction, an optional exponent; no "inf", "nan" or
// hex forms. Returns the end of what was read, `first` when there was no
// number. Out of range reads as +-HUGE_VAL or 0, as strtod.
const char* parseDecimal(const char* first, const char* last, double& value);

// `value` with `decimals` digits after a '.', as "%f" writes it in the C locale.
std::string formatFixed(double value, int decimals = 6);

} // namespace engine
