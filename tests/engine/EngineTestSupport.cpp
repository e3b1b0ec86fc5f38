/*
 * Builds the opening bytes of a PNG, with width and height in big-endian order and no picture data
 * after them.
 */
#include "tests/engine/EngineTestSupport.h"

#include <string>

namespace enginetest {

std::string pngHeader(int width, int height) {
    std::string h = "\x89PNG\r\n\x1a\n";
    // The explicit length keeps the zero bytes, where a plain literal would stop.
    h += std::string("\0\0\0\x0dIHDR", 8);
    for (int v : {width, height}) {
        h += static_cast<char>((v >> 24) & 0xff);
        h += static_cast<char>((v >> 16) & 0xff);
        h += static_cast<char>((v >> 8) & 0xff);
        h += static_cast<char>(v & 0xff);
    }
    h += std::string(8, '\0');
    return h;
}

} // namespace enginetest
