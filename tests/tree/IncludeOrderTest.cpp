/*
 * Scans the game's sources for quoted includes that break the folder layering and lists each
 * offence as text. The rank table drives the scan twice over: its keys are the folders walked, and
 * its numbers decide whether an include points up. One test expects an empty list for the real
 * source tree. The other plants known offences in a scratch tree, so a scan that has gone blind
 * fails there.
 */
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Lower folders know nothing of higher ones: engine < layout, state, bridge <
// screens < adventure < actors < levels < app < hosts.
const std::map<std::string, int>& ranks() {
    // Folders with the same number may include each other, since only a strictly higher rank
    // counts as up.
    static const std::map<std::string, int> table = {
        {"engine", 0},    {"layout", 1}, {"state", 1},  {"bridge", 1}, {"screens", 2},
        {"adventure", 3}, {"actors", 4}, {"levels", 5}, {"app", 6},    {"hosts", 7},
    };
    return table;
}

// Beside the game, not under it: nothing of the game includes them.
bool outside(const std::string& folder) {
    // These folders have no rank, so the rank comparison alone would let them pass.
    return folder == "tests" || folder == "benchmarks" || folder == "tools";
}

// "file: includes folder/..." for every include of the game's folders under
// `root` that points up, outside, or from one host into another.
std::vector<std::string> wrongIncludes(const fs::path& root) {
    // For "hosts/web/WebLoop.h" group 1 is the whole path, group 2 "hosts" and group 3 "web/". A
    // name without a folder does not match.
    static const std::regex include(R"re(^\s*#\s*include\s*"(([a-z]+)/([a-z]+/)?[^"]*)")re");
    std::vector<std::string> found;
    for (const auto& [folder, rank] : ranks()) {
        // The iterator below throws on a missing folder, and the scratch tree has only some of
        // them.
        if (!fs::is_directory(root / folder)) {
            continue;
        }
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) {
                continue;
            }
            const fs::path relative = fs::relative(entry.path(), root);
            // The second path part with a slash added, "web/" for hosts/web/WebMain.cpp, to
            // compare equal to group 3.
            const std::string host = folder == "hosts" ? (++relative.begin())->string() + "/" : "";
            std::ifstream in(entry.path());
            for (std::string line; std::getline(in, line);) {
                std::smatch m;
                if (!std::regex_search(line, m, include)) {
                    continue;
                }
                const std::string target = m[2];
                const auto to = ranks().find(target);
                const bool up = to != ranks().end() && to->second > rank;
                // A header directly in hosts/ leaves group 3 empty, so it counts as another host's
                // too.
                const bool otherHost = !host.empty() && target == "hosts" && m[3] != host;
                if (up || outside(target) || otherHost) {
                    found.push_back(relative.generic_string() + ": includes " + m[1].str());
                }
            }
        }
    }
    return found;
}

TEST(IncludeOrderTest, NoFolderOfTheGameIncludesOneAboveIt) {
    EXPECT_EQ(wrongIncludes(VELORINE_SOURCE_DIR), std::vector<std::string>{});
}

TEST(IncludeOrderTest, SeesIncludesThatPointUpOrOutside) {
    testsupport::ScratchFolder tree{"velorine-include-order"};
    tree.write("engine/core/Node.h",
               "#pragma once\n#include \"engine/core/Ref.h\"\n#include \"levels/LevelOne.h\"\n");
    // Allowed: state shares layout's rank 1 and engine is lower.
    tree.write("layout/AgentCreater.cpp", "#include \"state/GameData.h\"\n#include \"engine/core/Node.h\"\n");
    tree.write("screens/Pause.cpp", "  #  include \"adventure/GameUI.h\"\n// #include is text here\n");
    tree.write("app/Launch.cpp", "#include \"hosts/desktop/DesktopHost.h\"\n#include <vector>\n");
    tree.write("app/play/Probe.cpp", "#include \"tests/support/Spawn.h\"\n");
    tree.write("hosts/web/WebMain.cpp", "#include \"app/Launch.h\"\n#include \"hosts/web/WebLoop.h\"\n"
                                        "#include \"hosts/desktop/DesktopPlace.h\"\n");
    std::vector<std::string> found = wrongIncludes(tree.path());
    // Directory iteration has no specified order.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{
                         "app/Launch.cpp: includes hosts/desktop/DesktopHost.h",
                         "app/play/Probe.cpp: includes tests/support/Spawn.h",
                         "engine/core/Node.h: includes levels/LevelOne.h",
                         "hosts/web/WebMain.cpp: includes hosts/desktop/DesktopPlace.h",
                         "screens/Pause.cpp: includes adventure/GameUI.h",
                     }));
}

} // namespace
