#pragma once

#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

// Pictures the first frame needs, decoded on a thread of their own while
// the window opens (which mostly waits on the display). Decoding is the
// same as on the main thread, so what is drawn does not change, only when
// the work is done. Nothing else of SDL_image runs while the thread does.
class PicturePrefetch {
public:
    // Decodes the pictures at these paths, in this order. A second start
    // first lets the last one go.
    static void start(std::vector<std::string> paths);
    // The decoded picture at `path`, which the caller then frees: waits
    // for it when it is still being decoded. Null when it was not asked
    // for or could not be read (the caller reads it itself, and reports).
    static SDL_Surface* take(const std::string& path);
    // Waits until nothing is being decoded: before the main thread uses
    // SDL_image itself.
    static void wait();
    // Waits, then frees what nobody took.
    static void discard();

    // What the last list got wrong: pictures on it that nobody took, and
    // pictures read between its start and discard that were not on it.
    static std::vector<std::string> untaken();
    static std::vector<std::string> unlisted();
};

} // namespace engine
