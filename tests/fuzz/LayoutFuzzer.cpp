// The layout parser with its includes. Oracle: the table read from the tree
// is written out flat and read back; both tables must hold the same entries
// and answer every typed lookup alike, aliases included.
#include "layout/ConfigParser.h"
#include "tests/fuzz/FuzzTree.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Every key any line of the input could define: the bytes before the first
// blank, tab or "=" of each line. A superset of what the parser stores.
std::set<std::string> candidateKeys(std::string_view text) {
    std::set<std::string> keys;
    fuzz::forEachLine(text, [&](std::string_view line) {
        std::size_t keyEnd = line.find_first_of(std::string_view(" \t=", 3));
        keys.emplace(line.substr(0, keyEnd == std::string_view::npos ? line.size() : keyEnd));
    });
    return keys;
}

bool sameFloat(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static fuzz::Tree tree("layout.ini");
    static const bool quiet = (fuzz::quietLog(), true);
    (void)quiet;
    tree.layOut(data, size);

    mine::ConfigParser read;
    read.init(tree.mainPath());

    std::vector<std::pair<std::string, std::string>> entries;
    for (const std::string& key : candidateKeys({reinterpret_cast<const char*>(data), size})) {
        std::string value;
        if (read.parse(key, value)) {
            if (key.empty() || value.empty()) {
                fuzz::fail("empty key or value stored", key + "=" + value);
            }
            entries.emplace_back(key, value);
        }
    }
    if (static_cast<int>(entries.size()) != read.getSize()) {
        fuzz::fail("table holds entries no line defines",
                   std::to_string(read.getSize()) + " entries, " + std::to_string(entries.size()) + " found");
    }

    const std::string flat = tree.aside("flat.ini");
    {
        std::ofstream out(flat, std::ios::binary | std::ios::trunc);
        for (const auto& [key, value] : entries) {
            out << key << '=' << value << '\n';
        }
    }
    mine::ConfigParser back;
    back.init(flat);
    if (back.getSize() != read.getSize()) {
        fuzz::fail("written table reads back with another size",
                   std::to_string(read.getSize()) + " -> " + std::to_string(back.getSize()));
    }
    for (const auto& [key, value] : entries) {
        std::string again;
        if (!back.parse(key, again) || again != value) {
            fuzz::fail("entry changed when written and read back", key + "=" + value + " -> " + again);
        }
    }

    // Typed lookups resolve aliases and compress them; done in the same order
    // on both tables they must agree at every step.
    for (const auto& [key, value] : entries) {
        int ia = -7, ib = -7;
        short sa = -7, sb = -7;
        float fa = -7, fb = -7;
        bool ba = false, bb = true;
        bool found = read.parse(key, ia);
        if (found != back.parse(key, ib) || ia != ib) {
            fuzz::fail("int lookups differ", key);
        }
        if (read.parse(key, sa) != back.parse(key, sb) || sa != sb) {
            fuzz::fail("short lookups differ", key);
        }
        if (read.parse(key, fa) != back.parse(key, fb) || !sameFloat(fa, fb)) {
            fuzz::fail("float lookups differ", key);
        }
        if (read.parse(key, ba) != back.parse(key, bb) || ba != bb) {
            fuzz::fail("bool lookups differ", key);
        }
        if (!found) {
            fuzz::fail("a key found as text is missing as a number", key);
        }
        std::string ta, tb;
        read.parse(key, ta);
        back.parse(key, tb);
        if (ta != tb) {
            fuzz::fail("alias compression differs", key + ": " + ta + " / " + tb);
        }
    }
    return 0;
}
