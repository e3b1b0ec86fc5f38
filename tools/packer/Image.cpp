/*
 * Loads and stores RGBA pictures as PNG through libpng's simplified API. Reading fills a fresh
 * picture and hands it over only once decoding has succeeded, so a failed read leaves the caller's
 * picture as it was. Writing first encodes the whole picture in memory and only then opens the
 * file, so an encoding error never truncates an existing one.
 */
#include "Image.h"

#include <png.h>

#include <cstdio>
#include <cstring>

namespace tools {

bool readPng(const std::string& path, Image& out, std::string& error) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        error = path + ": cannot read PNG: " + png.message;
        return false;
    }
    // Set between the two read calls, this makes libpng convert any PNG to the four bytes a pixel
    // that Image allocates.
    png.format = PNG_FORMAT_RGBA;
    Image image(static_cast<int>(png.width), static_cast<int>(png.height));
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
        error = path + ": cannot decode PNG: " + png.message;
        png_image_free(&png);
        return false;
    }
    out = std::move(image);
    return true;
}

bool encodePng(const Image& image, std::vector<std::uint8_t>& out, std::string& error) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    // The writer adds no time stamp, so the bytes depend on the pixels alone.
    png_alloc_size_t size = 0;
    if (!png_image_write_get_memory_size(png, size, 0, image.pixels.data(), 0, nullptr)) {
        error = std::string("cannot encode PNG: ") + png.message;
        return false;
    }
    // The first call only measured; the second stores the size it really wrote in size, and the
    // last resize trims to it.
    out.resize(size);
    if (!png_image_write_to_memory(&png, out.data(), &size, 0, image.pixels.data(), 0, nullptr)) {
        error = std::string("cannot encode PNG: ") + png.message;
        return false;
    }
    out.resize(size);
    return true;
}

bool writePng(const std::string& path, const Image& image, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!encodePng(image, bytes, error)) {
        error = path + ": " + error;
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = path + ": cannot open for writing";
        return false;
    }
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first so the file is closed even after a short write; it also reports errors
    // from flushing.
    if (std::fclose(file) != 0 || !ok) {
        error = path + ": cannot write";
        return false;
    }
    return true;
}

} // namespace tools
