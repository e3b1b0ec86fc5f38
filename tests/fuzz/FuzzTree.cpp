/*
 * Turns the bytes of one fuzz input into real files, folders and symlinks under a scratch folder.
 * The constructor makes that folder once; layOut empties the tree inside it and fills it again for
 * each input. It works in two passes: it first cuts the text into entries whose bodies are views
 * into the input, then creates them in order, so a later entry replaces an earlier one of the same
 * name. File system errors during layout are ignored, since entries may contradict each other,
 * whereas fail ends the process.
 */
#include "tests/fuzz/FuzzTree.h"

#include "engine/services/Log.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fuzz {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxEntries = 16;
constexpr std::size_t kMaxDepth = 6;

// The name cleaned up, or empty when nothing usable is left.
std::string cleanName(std::string_view raw) {
    std::string out;
    std::string part;
    std::size_t depth = 0;
    auto flush = [&] {
        // Tested after the filter has dropped characters, so ". ." is caught as ".." too. Parts
        // past the sixth are dropped. For example, "a/../b c" gives "a/bc".
        if (!part.empty() && part != "." && part != ".." && depth < kMaxDepth) {
            out += (out.empty() ? "" : "/") + part;
            ++depth;
        }
        part.clear();
    };
    for (char c : raw) {
        if (c == '/') {
            flush();
        } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                   c == '_' || c == '-') {
            part += c;
        }
    }
    flush();
    return out;
}

// A link target: "." or a clean relative name, never out of the tree.
std::string cleanTarget(std::string_view raw) {
    std::string t = cleanName(raw);
    return t.empty() ? "." : t;
}

void writeFile(const fs::path& path, std::string_view text) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    // Clears whatever is at the path first: opening would fail on a folder and would write through
    // a symlink to its target.
    fs::remove_all(path, ec);
    std::ofstream out(path, std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

} // namespace

Tree::Tree(const std::string& mainName) : mMain(mainName) {
    std::string base = "/dev/shm";
    if (::access(base.c_str(), W_OK) != 0) {
        std::error_code ec;
        base = fs::temp_directory_path(ec).string();
    }
    std::string pattern = base + "/velorine-fuzz-XXXXXX";
    // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
    if (!::mkdtemp(pattern.data())) {
        fail("cannot make a scratch folder", pattern);
    }
    mBase = pattern;
    mRoot = mBase + "/t";
}

void Tree::layOut(const uint8_t* data, std::size_t size) {
    std::error_code ec;
    fs::remove_all(mRoot, ec);
    fs::create_directories(mRoot, ec);

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    struct Entry {
        std::string name;
        std::string_view body;
        enum { FILE, FOLDER, LINK } kind = FILE;
        std::string target;
    };
    std::vector<Entry> entries{{mMain, {}, Entry::FILE, {}}};
    std::size_t bodyStart = 0;
    std::size_t at = 0;
    while (at <= text.size()) {
        std::size_t end = text.find('\n', at);
        std::string_view line = text.substr(at, end == std::string_view::npos ? text.size() - at : end - at);
        std::size_t next = end == std::string_view::npos ? text.size() + 1 : end + 1;
        // Once 16 entries exist, the main file included, further headers stay as plain text in the
        // last body.
        if (line.substr(0, 3) == "%% " && entries.size() < kMaxEntries) {
            entries.back().body = text.substr(bodyStart, at - bodyStart);
            Entry e;
            std::string_view header = line.substr(3);
            if (auto arrow = header.find(" -> "); arrow != std::string_view::npos) {
                e.kind = Entry::LINK;
                e.target = cleanTarget(header.substr(arrow + 4));
                header = header.substr(0, arrow);
            } else if (!header.empty() && header.back() == '/') {
                e.kind = Entry::FOLDER;
            }
            e.name = cleanName(header);
            if (e.name.empty()) {
                // An empty name would make the path the tree root itself, which the second pass
                // would then remove.
                e.name = "x";
            }
            entries.push_back(std::move(e));
            // A header on the last line without a newline has next one past the end: in "ab\n%%
            // c", 7 bytes, next is 8 and bodyStart becomes 7, which leaves an empty body. substr
            // would throw on 8.
            bodyStart = std::min(next, text.size());
        }
        at = next;
    }
    entries.back().body = text.substr(std::min(bodyStart, text.size()));

    for (const Entry& e : entries) {
        fs::path path = fs::path(mRoot) / e.name;
        switch (e.kind) {
        case Entry::FILE:
            writeFile(path, e.body);
            break;
        case Entry::FOLDER:
            fs::remove_all(path, ec);
            fs::create_directories(path, ec);
            break;
        case Entry::LINK:
            fs::create_directories(path.parent_path(), ec);
            fs::remove_all(path, ec);
            fs::create_symlink(e.target, path, ec);
            break;
        }
    }
}

void quietLog() {
    if (!std::getenv("VELORINE_FUZZ_LOG")) {
        engine::setLogSink([](const std::string&) {});
    }
}

void fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "fuzz oracle: %s: %s\n", what, detail.c_str());
    std::abort();
}

} // namespace fuzz
