#pragma once

#include <cstddef>
#include <string>

namespace velorine::jvm {

// A Java string's UTF-16 as standard UTF-8. The VM's own UTF-8 calls give
// its modified form instead (a character beyond the first plane as two
// three-byte halves, NUL as two bytes), which names another file. A half of
// a pair standing alone becomes U+FFFD.
std::string utf8FromUtf16(const char16_t* units, std::size_t count);

} // namespace velorine::jvm
