#include "tests/engine/EngineTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace enginetest {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velorine-test-XXXXXX").string();
    mPath = ::mkdtemp(pattern.data());
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(mPath, ec);
}

void TempDir::write(const std::string& name, const std::string& content) const {
    std::filesystem::create_directories(std::filesystem::path(file(name)).parent_path());
    std::ofstream out(file(name), std::ios::binary);
    out << content;
}

std::string pngHeader(int width, int height) {
    std::string h = "\x89PNG\r\n\x1a\n";
    h += std::string("\0\0\0\x0dIHDR", 8);
    for (int v : {width, height}) {
        h += static_cast<char>((v >> 24) & 0xff);
        h += static_cast<char>((v >> 16) & 0xff);
        h += static_cast<char>((v >> 8) & 0xff);
        h += static_cast<char>(v & 0xff);
    }
    h += std::string(8, '\0');
    return h;
}

} // namespace enginetest
