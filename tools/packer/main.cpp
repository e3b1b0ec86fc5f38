// velorine_packer [--scale N] OUTPUT FRAME.png...
//
// Packs the frame pictures into OUTPUT.png and writes OUTPUT.plist beside it.
// Each frame is named by its file name, so "art/walk_1.png" becomes the
// frame "walk_1.png". Frames drawn at N times their size (an @2x sheet) may
// fill a sheet N times as large: the limit is on the points it shows.
#include "SheetPacker.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string baseName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

int fail(const std::string& output, const std::string& message) {
    std::fprintf(stderr, "velorine_packer: %s: %s\n", output.c_str(), message.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    int first = 1;
    int scale = 1;
    if (argc > 2 && std::strcmp(argv[1], "--scale") == 0) {
        char* end = nullptr;
        const long n = std::strtol(argv[2], &end, 10);
        if (*end != '\0' || n < 1 || n > 4) {
            std::fprintf(stderr, "velorine_packer: --scale takes 1 to 4, not \"%s\"\n", argv[2]);
            return 2;
        }
        scale = static_cast<int>(n);
        first = 3;
    }
    if (argc - first < 2) {
        std::fprintf(stderr, "usage: velorine_packer [--scale N] OUTPUT FRAME.png...\n");
        return 2;
    }
    const std::string output = argv[first];
    std::vector<tools::Frame> frames;
    for (int i = first + 1; i < argc; ++i) {
        tools::Frame frame;
        frame.name = baseName(argv[i]);
        std::string error;
        if (!tools::readPng(argv[i], frame.image, error))
            return fail(output, error);
        frames.push_back(std::move(frame));
    }

    tools::Sheet sheet;
    std::string error;
    if (!tools::packSheet(std::move(frames), sheet, error, scale * tools::kMaxSheetSize))
        return fail(output, error);

    // Write both files only once everything has succeeded, so a failed run
    // leaves no half-made sheet behind.
    if (!tools::writePng(output + ".png", sheet.image, error))
        return fail(output, error);
    std::ofstream plist(output + ".plist", std::ios::binary | std::ios::trunc);
    plist << tools::plistText(sheet, baseName(output) + ".png");
    plist.close();
    if (!plist)
        return fail(output, "cannot write " + output + ".plist");
    return 0;
}
