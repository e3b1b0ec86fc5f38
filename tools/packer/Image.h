#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

// A plain 8-bit RGBA picture, rows top to bottom, no premultiplication.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    Image() = default;
    Image(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4, 0) {}

    std::uint8_t* at(int x, int y) { return &pixels[(static_cast<std::size_t>(y) * width + x) * 4]; }
    const std::uint8_t* at(int x, int y) const {
        return &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    }
};

// Both return false and fill error (naming the file) on failure.
bool readPng(const std::string& path, Image& out, std::string& error);
bool writePng(const std::string& path, const Image& image, std::string& error);

// Encoded bytes of the picture, exactly as writePng would store them.
bool encodePng(const Image& image, std::vector<std::uint8_t>& out, std::string& error);

} // namespace tools
