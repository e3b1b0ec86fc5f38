/*
 * Runs eight command lines through the launch preparation of the desktop, JVM and web hosts and
 * expects the same settings from all three. launch() calls prepareLaunch for one host and flattens
 * the outcome into a Settings value, working out the art set where the launch left it open. The
 * test adds the same asset and data folders to each command line and compares the result with the
 * one row written for that case.
 */
#include "app/Launch.h"
#include "engine/services/UserDefault.h"
#include "hosts/desktop/DesktopPlace.h"
#include "hosts/jvm/JvmPlace.h"
#include "hosts/web/WebPlace.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velorine {
namespace {

// The rows of the test fill this by position, so a field added or moved here shifts their values.
struct Settings {
    int width, height;
    bool fullscreen, stretch, headless;
    int frames;
    std::string shot;
    int art; // the art set a window of that size shows; 0: the screen decides

    bool operator==(const Settings&) const = default;
};

// Lets a failed EXPECT_EQ print readable settings; without it gtest would show the raw bytes.
std::ostream& operator<<(std::ostream& out, const Settings& s) {
    return out << s.width << "x" << s.height << (s.fullscreen ? " fullscreen" : "")
               << (s.stretch ? " stretch" : "") << (s.headless ? " headless" : "") << " frames " << s.frames
               << " shot \"" << s.shot << "\" art " << s.art << "x";
}

Settings launch(const std::vector<std::string>& args, const HostPlace& place) {
    const Launch l = prepareLaunch(args, place);
    // A mismatch is recorded and the function goes on, so the settings are still compared.
    EXPECT_EQ(l.exitStatus, -1);
    // Released at once, because the next host's launch uses the same data folder in this same
    // process.
    if (!l.lockedStore.empty()) {
        engine::UserDefault::unlockDataDirectory(l.lockedStore);
    }
    const engine::RunConfig& c = l.settings;
    int art = c.artScale;
    // An art scale of 0 means none was fixed. Headless then counts as 1, a window is measured
    // against 800x480, and fullscreen keeps 0. A 960x540 window is expected to give 1, so the row
    // with "--art 2x" reaches 2 only by skipping this step.
    if (art == 0 && !c.fullscreen) {
        art = c.headless
                  ? 1
                  : engine::Runner::artScaleFor({static_cast<float>(c.width), static_cast<float>(c.height)},
                                                {800, 480}, c.stretch);
    }
    return {c.width, c.height, c.fullscreen, c.stretch, c.headless, c.frames, c.shotPath, art};
}

// The JVM host once dropped --window and --stretch: the same command line
// opened 1280x720 with the 2x art on the desktop and 800x480 with the 1x art
// there. Each host's launch now reads it the same, the site's too: its
// 2x art comes after the first frame.
TEST(LaunchSettingsTest, EveryHostTakesTheSameCommandLineTheSameWay) {
    testsupport::ScratchFolder dir{"velorine-launch-settings"};
    const std::string script = dir.write("short.play", "wait 1\n").string();
    const std::string shot = (dir / "last.png").string();
    const std::vector<std::string> place = {"--assets", VELORINE_ASSET_DIR, "--data-dir",
                                            (dir / "data").string()};
    struct Case {
        std::vector<std::string> args;
        Settings settings;
    };
    // Headless runs stay at 800x480 even when --window asks for 1280x720, and a script implies
    // headless without the flag. Plain headless gets 60 frames, a script 0.
    const Case cases[] = {
        {{"--window", "1280x720", "--stretch"}, {1280, 720, false, true, false, 0, "", 2}},
        {{"--window", "1280x720"}, {1280, 720, false, false, false, 0, "", 2}},
        {{"--window", "960x540"}, {960, 540, false, false, false, 0, "", 1}},
        {{"--window", "960x540", "--art", "2x"}, {960, 540, false, false, false, 0, "", 2}},
        {{"--fullscreen"}, {800, 480, true, false, false, 0, "", 0}},
        {{"--headless", "--window", "1280x720"}, {800, 480, false, false, true, 60, "", 1}},
        {{"--headless", "--frames", "5", "--shot", shot}, {800, 480, false, false, true, 5, shot, 1}},
        {{"--script", script, "--window", "1280x720", "--stretch"}, {800, 480, false, true, true, 0, "", 1}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), place.begin(), place.end());
        // Names the command line in a failure; the host shows in the text of the failed EXPECT_EQ.
        SCOPED_TRACE(testing::PrintToString(c.args));
        EXPECT_EQ(launch(args, desktopPlace("velorine")), c.settings);
        EXPECT_EQ(launch(args, jvm::jvmPlace()), c.settings);
        EXPECT_EQ(launch(args, web::webPlace()), c.settings);
    }
}

} // namespace
} // namespace velorine
