#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace testsupport {

// A whole file as it is on disk; empty when it cannot be read.
inline std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A fresh folder of the test's own in the temporary folder, named
// PREFIX-XXXXXX, removed with all it holds when the test is done.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix = "velorine-test") {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) {
            throw std::runtime_error("cannot make a scratch folder " + pattern);
        }
        mPath = pattern;
    }
    ~ScratchFolder() {
        if (!mPath.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(mPath, ec);
        }
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return mPath; }
    std::string file(const std::string& name) const { return mPath + "/" + name; }
    std::filesystem::path operator/(const std::string& name) const {
        return std::filesystem::path(mPath) / name;
    }
    // Writes `text` to `name` inside, with the folders on its way; its path.
    std::filesystem::path write(const std::string& name, const std::string& text) const {
        const std::filesystem::path path = *this / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

private:
    std::string mPath;
};

} // namespace testsupport
