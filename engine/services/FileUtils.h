#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Asset files by path relative to the asset root. The root is the one set
// with setAssetRoot, else "assets" beside the executable when that exists,
// else the build tree's asset folder. Absolute paths pass through.
class FileUtils {
public:
    static FileUtils* getInstance();

    void setAssetRoot(const std::string& dir);
    const std::string& getAssetRoot() const;

    std::string fullPathForFilename(const std::string& file) const;
    bool isFileExist(const std::string& file) const;
    // Empty when missing or unreadable.
    std::vector<uint8_t> getDataFromFile(const std::string& file) const;
    std::string getStringFromFile(const std::string& file) const;
    // The whole file, or false with the reason ("no such file", "is a
    // folder" ...) in `error`. Never throws.
    bool readFile(const std::string& file, std::string& out, std::string& error) const;
    // The same for a path taken as it is, not looked up among the assets.
    static bool readPath(const std::string& path, std::string& out, std::string& error);
    // The folder part of a relative or absolute path, with a trailing '/'
    // (empty when there is none).
    static std::string directoryOf(const std::string& path);

private:
    FileUtils() = default;
    mutable std::string mRoot;
    mutable bool mRootResolved = false;
};

} // namespace engine
