/*
 * Turns asset names into paths and reads whole files into memory. Relative names are joined to a
 * root that is either set explicitly or worked out once on first use, while absolute ones are left
 * as they are. Reading an asset always ends in readPath, which holds the checks and the wording of
 * the errors; the two simpler getters drop the reason and return an empty result on failure.
 */
#include "engine/services/FileUtils.h"

#include "engine/services/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

FileUtils* FileUtils::getInstance() {
    static FileUtils* instance = new FileUtils();
    return instance;
}

void FileUtils::setAssetRoot(const std::string& dir) {
    mRoot = dir;
    // Trailing slashes go because joining adds its own; the size test keeps a root of "/" from
    // becoming empty.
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
        // When the link could not be read, exe is empty and beside is just "assets", so ec must be
        // tested before is_directory overwrites it.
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

bool FileUtils::readPath(const std::string& path, std::string& out, std::string& error) {
    out.clear();
    if (path.empty()) {
        error = "no file name";
        return false;
    }
    // Plain POSIX reads: stream iterators throw when the name is a folder.
    // Opened without waiting: a named pipe in a file's place blocked the
    // launch for ever. Only regular files are read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = errno == ENOENT ? "no such file" : std::strerror(errno);
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode)    ? "is a folder"
                : S_ISFIFO(info.st_mode) ? "is a named pipe, not a regular file"
                : S_ISSOCK(info.st_mode) ? "is a socket, not a regular file"
                                         : "not a regular file";
        ::close(fd);
        return false;
    }
    // Back to ordinary reads for the file itself.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    char buffer[65536];
    // A file of 70000 bytes takes at least two reads, then one returning 0 that marks the end. A
    // read interrupted by a signal is repeated; any other error empties out, so a caller never
    // receives part of a file.
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            out.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            error = std::strerror(errno);
            ::close(fd);
            out.clear();
            return false;
        }
    }
    ::close(fd);
    return true;
}

bool FileUtils::readFile(const std::string& file, std::string& out, std::string& error) const {
    return readPath(fullPathForFilename(file), out, error);
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& file) const {
    std::string text, error;
    if (!readFile(file, text, error)) {
        return {};
    }
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::string FileUtils::getStringFromFile(const std::string& file) const {
    std::string text, error;
    // The result can be ignored because readPath leaves text empty on every failure. A missing
    // file and an empty one therefore look the same to the caller.
    readFile(file, text, error);
    return text;
}

// Keeping the slash lets a file name be appended directly: "ui/menu/a.png" gives "ui/menu/", and
// "a.png" gives an empty string.
std::string FileUtils::directoryOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace engine
