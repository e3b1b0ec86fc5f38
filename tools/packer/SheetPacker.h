#pragma once

#include "Image.h"

#include <string>
#include <vector>

namespace tools {

// Sheets larger than this do not load on every device we target. An @2x
// sheet, for desktop windows only, may be twice as large: its limit is the
// same in points.
constexpr int kMaxSheetSize = 4096;

struct Frame {
    std::string name;
    Image image;
};

// Where a frame landed, in sheet pixels, origin top-left.
struct Placement {
    std::string name;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct Sheet {
    Image image;
    std::vector<Placement> frames; // sorted by name
};

// Lays the frames out on shelves (tallest first, then by name) in the
// smallest sheet it finds, copies them in and extrudes each edge by one
// pixel. Every frame is surrounded by its extruded border and two fully
// transparent pixels separate the borders of neighbours, so scaled
// sampling never picks up a neighbour's colour. Fails when a name is
// repeated, a frame is empty or the frames do not fit in maxSize.
bool packSheet(std::vector<Frame> frames, Sheet& out, std::string& error, int maxSize = kMaxSheetSize);

// The property list the engine's sprite-frame cache reads.
std::string plistText(const Sheet& sheet, const std::string& textureFileName);

} // namespace tools
