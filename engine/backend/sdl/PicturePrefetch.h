#pragma once

#include <functional>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

// Pictures the first frame needs, decoded on threads of their own while
// the window opens. They come out as SDL_image makes them, so what is drawn
// does not change, only when the work is done.
class PicturePrefetch {
public:
    // Decodes the pictures at these paths, in this order, on as many threads
    // as there are cores besides the main thread's. A second start first
    // lets the last one go.
    static void start(std::vector<std::string> paths);
    // The decoded picture at `path`, which the caller then frees: waits
    // for it when it is still being decoded. Null when it was not asked
    // for or not read here (the caller reads it itself, and reports).
    static SDL_Surface* take(const std::string& path);
    // Decodes the 8-bit RGB or RGBA PNG at `path` straight into memory that
    // `place(width, height, alpha, pitch)` hands out, as ARGB8888 (RGB ones
    // with an opaque alpha byte): no second copy of a large picture. False
    // when the file is no such PNG or `place` gives nothing; the caller then
    // reads it another way. Not in the browser build.
    using Place = std::function<void*(int width, int height, bool alpha, int& pitch)>;
    static bool decodeArgbInto(const std::string& path, const Place& place);
    // Waits, then frees what nobody took.
    static void discard();

    // What the last list got wrong: pictures on it that nobody took, and
    // pictures read between its start and discard that were not on it.
    static std::vector<std::string> untaken();
    static std::vector<std::string> unlisted();
};

} // namespace engine
