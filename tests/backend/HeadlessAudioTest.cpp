/*
 * Checks that soundProblem returns an empty string for whole sounds and a telling message for
 * damaged ones, and that the headless backend records every request yet reports a missing file
 * once. Reports collect in Diagnostics, shared across tests, so the second test clears it before
 * and after.
 */
#include "engine/backend/headless/HeadlessAudio.h"
#include "engine/services/Diagnostics.h"
#include "engine/services/FileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace engine {
namespace {

std::string asset(const std::string& name) {
    std::string bytes, error;
    EXPECT_TRUE(FileUtils::readPath(std::string(VELORINE_ASSET_DIR) + "/" + name, bytes, error)) << error;
    return bytes;
}

// The game's own sounds read whole; cut, overwritten or foreign bytes are
// named for what is wrong with them.
TEST(HeadlessAudioTest, TellsASoundFromBrokenBytes) {
    const std::string wav = asset("sound/get_tool.wav");
    const std::string mp3 = asset("sound/button.mp3");
    std::string mp3Hole = mp3;
    // Overwrites 64 bytes in place, so the length stays that of the good file.
    mp3Hole.replace(mp3.size() / 2, 64, 64, '\0');
    std::string wavNoFormat = wav;
    // Bytes 12 to 15 name the first chunk after the RIFF header. Only the name changes, so its
    // size still leads on to the next chunk.
    wavNoFormat.replace(12, 4, "junk");
    struct Case {
        const char* name;
        std::string bytes;
        const char* problem; // "" for a good sound
    };
    // The ID3 header is ten bytes and gives a size of 4, matching the four x bytes before the
    // audio. The closing tag is 3 + 125 = 128 bytes.
    const Case cases[] = {
        {"wav", wav, ""},
        {"mp3", mp3, ""},
        {"mp3 with a tag", "ID3\x03" + std::string(5, '\0') + "\x04" + std::string(4, 'x') + mp3, ""},
        {"mp3 with a closing tag", mp3 + "TAG" + std::string(125, ' '), ""},
        {"wav cut in half", wav.substr(0, wav.size() / 2), "its data chunk is cut short"},
        {"wav without its format", wavNoFormat, "its data come before its fmt chunk"},
        {"mp3 cut in half", mp3.substr(0, mp3.size() / 2 + 3), "it is cut short in frame"},
        {"mp3 with a hole", mp3Hole, "is not an MPEG audio frame"},
        {"text", "velorine-store 1\nend\n", "it is neither a WAV nor an MP3"},
        {"empty", "", "it holds no sound"},
    };
    // Every sound the game ships reads as one.
    int shipped = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(VELORINE_ASSET_DIR) + "/sound")) {
        EXPECT_EQ(soundProblem(asset("sound/" + entry.path().filename().string())), "") << entry.path();
        ++shipped;
    }
    // An empty folder would pass the loop without checking a single sound.
    EXPECT_GT(shipped, 30);
    ASSERT_GT(wav.size(), 100u);
    ASSERT_GT(mp3.size(), 1000u);
    for (const Case& c : cases) {
        const std::string problem = soundProblem(c.bytes);
        // Finding an empty string succeeds in whatever text is searched, so good sounds need an
        // exact match. Broken ones match by part, which leaves the message free to add details.
        if (*c.problem == '\0') {
            EXPECT_EQ(problem, "") << c.name;
        } else {
            EXPECT_NE(problem.find(c.problem), std::string::npos) << c.name << ": " << problem;
        }
    }
}

TEST(HeadlessAudioTest, ReportsEachMissingSoundOnceWhateverAsksForIt) {
    FileUtils::getInstance()->setAssetRoot(VELORINE_ASSET_DIR);
    Diagnostics::clear();
    HeadlessAudioBackend audio;
    audio.preloadEffect("sound/get_tool.wav");
    audio.preloadEffect("sound/nowhere.wav");
    audio.playEffect("sound/nowhere.wav", false, 1, 0, 1);
    audio.playBackgroundMusic("sound/nowhere.mp3", true);
    audio.preloadBackgroundMusic("sound/nowhere.mp3");
    // Four requests name two missing files, so two reports are due; the WAV that exists adds none.
    EXPECT_EQ(Diagnostics::count("sound"), 2) << Diagnostics::report();
    // Still the recorder the tests read.
    EXPECT_EQ(audio.getCalls().size(), 5u);
    Diagnostics::clear();
}

} // namespace
} // namespace engine
