#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

// A fuzz input read as a small file tree and laid out in a scratch folder, so
// one input can hold a file and what it includes, a folder where a file is
// expected, or a symlink loop:
//
//   text of the main file
//   %% sub/more.ini        starts the file sub/more.ini
//   %% pictures/           makes a folder
//   %% loop -> .           makes a symlink
//
// Names keep only [A-Za-z0-9._-/] and never climb out with "..". A header
// naming the main file itself ("%% layout.ini/") replaces it, so the main
// file too can be a folder.
class Tree {
public:
    // The folder is made once per process and emptied for each input.
    explicit Tree(const std::string& mainName);
    void layOut(const uint8_t* data, std::size_t size);

    const std::string& root() const { return mRoot; }
    std::string mainPath() const { return mRoot + "/" + mMain; }
    // A path beside the tree, which no input can name.
    std::string aside(const std::string& name) const { return mBase + "/" + name; }

private:
    std::string mBase;
    std::string mRoot;
    std::string mMain;
};

// Calls `take` with each line of `text`, without its "\n".
template <typename Take> void forEachLine(std::string_view text, Take take) {
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        take(text.substr(at, end - at));
        at = end + 1;
    }
}

// Log lines are dropped unless VELORINE_FUZZ_LOG is set: bad input is the
// normal case here.
void quietLog();

// Text that is clearly a fault of the code under test, not of the input.
[[noreturn]] void fail(const char* what, const std::string& detail);

} // namespace fuzz
