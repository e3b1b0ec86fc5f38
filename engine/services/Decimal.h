#pragma once

namespace engine {

// Reads a decimal number at the start of [first, last): an optional '-',
// digits with an optional fraction, an optional exponent; no "inf", "nan" or
// hex forms, whatever the locale. Returns the end of what was read, `first`
// when there was no number. Out of range reads as +-HUGE_VAL or 0, as strtod.
// (Stands in for std::from_chars on doubles, which not every C++ library of
// ours has.)
const char* parseDecimal(const char* first, const char* last, double& value);

} // namespace engine
