/*
 * Checks hasGraphicsDevice() against made-up device folders, so the result does not depend on the
 * machine running the test. Each case lists the entries to create under a temporary root and the
 * answer expected from their names.
 */
#include "engine/backend/sdl/GraphicsDevice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

struct DevTree {
    const char* what;
    std::vector<std::string> entries;
    bool graphics;
};

// A device tree of empty files stands in for /dev: only the names count.
TEST(GraphicsDeviceTest, OnlyACardOrRenderNodeCounts) {
    const DevTree cases[] = {
        {"no dri folder at all", {}, false},
        {"a dri folder with only its by-path links", {"dri/by-path/pci-0000:00:02.0-card"}, false},
        {"a DRM card", {"dri/card0"}, true},
        {"a render node alone", {"dri/renderD128"}, true},
        {"an NVIDIA card", {"nvidia0", "nvidiactl"}, true},
        {"NVIDIA's control devices without a card", {"nvidiactl", "nvidia-modeset"}, false},
        {"the Windows host's card under WSL", {"dxg"}, true},
        {"other devices", {"null", "tty0", "snd/controlC0"}, false},
    };
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path root = fs::temp_directory_path() / ("velorine-dev-test-" + std::to_string(getpid()));
    for (const DevTree& tree : cases) {
        // Starts each case from an empty folder; a card left from the case before would turn an
        // expected false into true.
        fs::remove_all(root);
        fs::create_directories(root);
        for (const std::string& entry : tree.entries) {
            // Entries such as dri/card0 need their folder first, as opening a file does not create
            // it.
            fs::create_directories((root / entry).parent_path());
            std::ofstream(root / entry).put('\0');
        }
        EXPECT_EQ(hasGraphicsDevice(root.string()), tree.graphics) << tree.what;
    }
    fs::remove_all(root);
    EXPECT_FALSE(hasGraphicsDevice(root.string())) << "a folder that is not there";
}

} // namespace
} // namespace engine
