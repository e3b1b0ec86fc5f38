/*
 * Packs frames into one sheet and describes the result as a property list. packSheet sorts and
 * checks the frames, runs the shelf layout once for each possible sheet width, picks one of the
 * sizes found and runs the layout again at that width to get the positions. It then copies the
 * pixels and sorts the placements by name, which is the order plistText writes them in. The result
 * reaches the caller only when everything has succeeded.
 */
#include "SheetPacker.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

namespace tools {

namespace {

// Each frame takes a slot with one transparent and one extruded pixel on
// every side; neighbouring slots then leave two clear pixels between borders.
constexpr int kSlotMargin = 2;

// The size really used, which may be narrower than the width tried. When recorded, frames has the
// order of the input.
struct Layout {
    int width = 0;
    int height = 0;
    std::vector<Placement> frames;
};

// With record off only the sheet size is worked out (the width search
// calls this once per width).
Layout shelfLayout(const std::vector<Frame>& frames, int sheetWidth, bool record) {
    Layout layout;
    int x = 0;
    int y = 0;
    int shelfHeight = 0;
    for (const Frame& frame : frames) {
        const int slotW = frame.image.width + 2 * kSlotMargin;
        const int slotH = frame.image.height + 2 * kSlotMargin;
        // A slot that fits exactly stays on the shelf. Slots 14 and 10 wide share a 24 pixel
        // sheet, but at 23 the second starts a new shelf. The test on x keeps a shelf from being
        // closed while it is still empty.
        if (x > 0 && x + slotW > sheetWidth) {
            y += shelfHeight;
            x = 0;
            shelfHeight = 0;
        }
        if (record) {
            layout.frames.push_back(
                {frame.name, x + kSlotMargin, y + kSlotMargin, frame.image.width, frame.image.height});
        }
        x += slotW;
        shelfHeight = std::max(shelfHeight, slotH);
        layout.width = std::max(layout.width, x);
    }
    // The last shelf is never closed in the loop, so its height is added here.
    layout.height = y + shelfHeight;
    return layout;
}

// left and top locate the first picture pixel. The extruded border is written one pixel outside
// the picture, so the caller must leave room for it, and the source must be at least 1x1.
void copyFrame(const Image& source, Image& sheet, int left, int top) {
    const std::size_t rowBytes = static_cast<std::size_t>(source.width) * 4;
    for (int y = 0; y < source.height; ++y) {
        std::memcpy(sheet.at(left, top + y), source.at(0, y), rowBytes);
    }
    // Extrude: repeat the outermost rows and columns, corners included.
    for (int y = -1; y <= source.height; ++y) {
        // Row -1 takes its colour from row 0 and row height from the last row, which is how the
        // corners get filled.
        const int sy = std::clamp(y, 0, source.height - 1);
        std::memcpy(sheet.at(left - 1, top + y), source.at(0, sy), 4);
        std::memcpy(sheet.at(left + source.width, top + y), source.at(source.width - 1, sy), 4);
    }
    std::memcpy(sheet.at(left, top - 1), source.at(0, 0), rowBytes);
    std::memcpy(sheet.at(left, top + source.height), source.at(0, source.height - 1), rowBytes);
}

// Works in a single pass, so the ampersands it inserts are not escaped again.
std::string escapeXml(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace

// Takes the frames by value because it reorders them. On failure out is left alone and error gives
// the reason.
bool packSheet(std::vector<Frame> frames, Sheet& out, std::string& error, int maxSize) {
    if (frames.empty()) {
        error = "no frames to pack";
        return false;
    }
    // With heights falling, the first slot of a shelf sets its height. The name breaks ties, so
    // the layout does not depend on the order in which the frames were given.
    std::sort(frames.begin(), frames.end(), [](const Frame& a, const Frame& b) {
        if (a.image.height != b.image.height)
            return a.image.height > b.image.height;
        return a.name < b.name;
    });
    int widest = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Frame& frame = frames[i];
        if (frame.image.width <= 0 || frame.image.height <= 0) {
            error = "frame " + frame.name + " is empty";
            return false;
        }
        // Frames with the same name but different heights need not be neighbours after the sort,
        // so each is compared with all before it.
        for (std::size_t j = 0; j < i; ++j) {
            if (frames[j].name == frame.name) {
                error = "frame " + frame.name + " appears twice";
                return false;
            }
        }
        const int slotW = frame.image.width + 2 * kSlotMargin;
        const int slotH = frame.image.height + 2 * kSlotMargin;
        // The margins count too: with a limit of 4096 a frame may be at most 4092 pixels on a
        // side.
        if (slotW > maxSize || slotH > maxSize) {
            error = "frame " + frame.name + " (" + std::to_string(frame.image.width) + "x" +
                    std::to_string(frame.image.height) + ") is larger than a sheet of " +
                    std::to_string(maxSize) + "x" + std::to_string(maxSize);
            return false;
        }
        widest = std::max(widest, slotW);
    }

    // Try every sheet width; keep the smallest area, and among sheets within
    // a few percent of it the squarest one.
    struct Size {
        // tryWidth is what shelfLayout was given, width and height are what it used. The final
        // pass needs tryWidth to repeat the same layout.
        int tryWidth;
        int width;
        int height;
    };
    std::vector<Size> candidates;
    long long bestArea = LLONG_MAX;
    for (int width = widest; width <= maxSize; ++width) {
        const Layout layout = shelfLayout(frames, width, false);
        if (layout.height > maxSize)
            continue;
        // One more pixel of width often changes nothing, so a result equal to the last one kept is
        // dropped.
        if (!candidates.empty() && candidates.back().width == layout.width &&
            candidates.back().height == layout.height) {
            continue;
        }
        bestArea = std::min(bestArea, static_cast<long long>(layout.width) * layout.height);
        candidates.push_back({width, layout.width, layout.height});
    }
    if (candidates.empty()) {
        error = "the " + std::to_string(frames.size()) + " frames do not fit in a sheet of " +
                std::to_string(maxSize) + "x" + std::to_string(maxSize) +
                "; split the sheet or make its pictures smaller";
        return false;
    }
    // Points into candidates, which must not grow from here on. On a tie the narrower width tried
    // stays, because the comparison below is strict.
    const Size* chosen = nullptr;
    for (const Size& size : candidates) {
        const long long area = static_cast<long long>(size.width) * size.height;
        // Allows 3 percent over the best area: with 10000 as the best, 10300 still passes. The
        // products need long long, since 8192 * 8192 * 100 is beyond a 32-bit int.
        if (area * 100 > bestArea * 103)
            continue;
        if (!chosen || std::max(size.width, size.height) < std::max(chosen->width, chosen->height)) {
            chosen = &size;
        }
    }
    const Layout layout = shelfLayout(frames, chosen->tryWidth, true);

    Sheet sheet;
    sheet.image = Image(layout.width, layout.height);
    // layout.frames and frames still run in parallel here. Sorting the placements by name has to
    // wait until the pixels are copied.
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Placement& place = layout.frames[i];
        copyFrame(frames[i].image, sheet.image, place.x, place.y);
    }
    sheet.frames = layout.frames;
    std::sort(sheet.frames.begin(), sheet.frames.end(),
              [](const Placement& a, const Placement& b) { return a.name < b.name; });
    out = std::move(sheet);
    return true;
}

std::string plistText(const Sheet& sheet, const std::string& textureFileName) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                       "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                       "<plist version=\"1.0\">\n"
                       "<dict>\n"
                       "    <key>frames</key>\n"
                       "    <dict>\n";
    char line[512];
    for (const Placement& f : sheet.frames) {
        text += "        <key>" + escapeXml(f.name) + "</key>\n";
        text += "        <dict>\n";
        // Frames are neither trimmed nor turned, hence the zero offset and a source rectangle
        // equal to the whole frame. Only integers go through the fixed buffer; names are appended
        // as strings, so a long one is not cut.
        std::snprintf(line, sizeof line,
                      "            <key>frame</key><string>{{%d,%d},{%d,%d}}</string>\n"
                      "            <key>offset</key><string>{0,0}</string>\n"
                      "            <key>rotated</key><false/>\n"
                      "            <key>sourceColorRect</key><string>{{0,0},{%d,%d}}</string>\n"
                      "            <key>sourceSize</key><string>{%d,%d}</string>\n",
                      f.x, f.y, f.width, f.height, f.width, f.height, f.width, f.height);
        text += line;
        text += "        </dict>\n";
    }
    const std::string texture = escapeXml(textureFileName);
    std::snprintf(line, sizeof line, "{%d,%d}", sheet.image.width, sheet.image.height);
    text += "    </dict>\n"
            "    <key>metadata</key>\n"
            "    <dict>\n"
            "        <key>format</key><integer>2</integer>\n"
            "        <key>realTextureFileName</key><string>" +
            texture +
            "</string>\n"
            "        <key>size</key><string>" +
            std::string(line) +
            "</string>\n"
            "        <key>textureFileName</key><string>" +
            texture +
            "</string>\n"
            "    </dict>\n"
            "</dict>\n"
            "</plist>\n";
    return text;
}

} // namespace tools
