#include "engine/services/FileUtils.h"

#include "engine/services/Log.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

FileUtils* FileUtils::getInstance() {
    static FileUtils* instance = new FileUtils();
    return instance;
}

void FileUtils::setAssetRoot(const std::string& dir) {
    mRoot = dir;
    while (mRoot.size() > 1 && mRoot.back() == '/') {
        mRoot.pop_back();
    }
    mRootResolved = true;
}

const std::string& FileUtils::getAssetRoot() const {
    if (!mRootResolved) {
        mRootResolved = true;
        std::error_code ec;
        fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        fs::path beside = exe.parent_path() / "assets";
        if (!ec && fs::is_directory(beside, ec)) {
            mRoot = beside.string();
        } else {
#ifdef VELORINE_BUILD_ASSET_DIR
            mRoot = VELORINE_BUILD_ASSET_DIR;
#else
            mRoot = "assets";
#endif
        }
    }
    return mRoot;
}

std::string FileUtils::fullPathForFilename(const std::string& file) const {
    if (file.empty() || file.front() == '/') {
        return file;
    }
    return getAssetRoot() + "/" + file;
}

bool FileUtils::isFileExist(const std::string& file) const {
    if (file.empty()) {
        return false;
    }
    std::error_code ec;
    return fs::is_regular_file(fullPathForFilename(file), ec);
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& file) const {
    std::ifstream in(fullPathForFilename(file), std::ios::binary);
    if (!in) {
        return {};
    }
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string FileUtils::getStringFromFile(const std::string& file) const {
    std::ifstream in(fullPathForFilename(file), std::ios::binary);
    if (!in) {
        return {};
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string FileUtils::directoryOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace engine
