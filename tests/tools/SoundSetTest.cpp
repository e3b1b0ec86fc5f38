// The built asset tree holds every sound the game plays: each sound key
// names a file that exists, and every file the screens and levels preload
// is there under its exact name, in the format its name promises.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kAssets = VELORINE_TEST_ASSETS;

std::vector<unsigned char> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::map<std::string, std::string> soundKeys() {
    std::map<std::string, std::string> keys;
    std::ifstream in(kAssets + "/layout/sound.ini");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        std::string key, eq, value;
        words >> key >> eq >> value;
        if (eq == "=")
            keys[key] = value;
    }
    return keys;
}

void expectPlayable(const std::string& name) {
    SCOPED_TRACE(name);
    const auto bytes = readFile(kAssets + "/" + name);
    ASSERT_GT(bytes.size(), 1000u) << "missing or nearly empty";
    const std::string head(bytes.begin(), bytes.begin() + 12);
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".wav") == 0) {
        EXPECT_EQ(head.substr(0, 4), "RIFF");
        EXPECT_EQ(head.substr(8, 4), "WAVE");
    } else {
        // A bare MPEG audio stream: frame sync first, no ID3 or encoder tag
        // that could carry a date or vary between builds.
        ASSERT_EQ(name.substr(name.size() - 4), ".mp3");
        EXPECT_EQ(bytes[0], 0xFF);
        EXPECT_EQ(bytes[1] & 0xE0, 0xE0);
        const std::string firstFrame(bytes.begin(), bytes.begin() + 400);
        EXPECT_EQ(firstFrame.find("Xing"), std::string::npos);
        EXPECT_EQ(firstFrame.find("Info"), std::string::npos);
        EXPECT_NE(std::string(bytes.end() - 128, bytes.end() - 125), "TAG");
    }
}

TEST(SoundSet, EverySoundKeyNamesAPlayableFile) {
    const auto keys = soundKeys();
    const char* wanted[] = {"buttonSound",   "btnSound",      "girlShout",   "getTool",      "unlock",
                            "openCabinet",   "openDoor",      "openDoor2",   "openBox",      "magicSound",
                            "machine1Sound", "machine2Sound", "puzzleSound", "mouseSound",   "catMiaow",
                            "chickSound",    "birdSing",      "bookSound",   "victory",      "gameOver",
                            "femaleAngry",   "sleepSnore",    "shower",      "plateBroke",   "hideSound",
                            "groundSound",   "fireSound",     "fellOff",     "explosion",    "dragonSound",
                            "dragonFly",     "curtainSound",  "chutChain",   "carriageSound"};
    std::set<std::string> files;
    for (const char* key : wanted) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(keys.count(key)) << "no line for the key";
        const std::string& file = keys.at(key);
        EXPECT_EQ(file.rfind("sound/", 0), 0u) << file;
        expectPlayable(file);
        // A player hears a different sound for every key.
        EXPECT_TRUE(files.insert(file).second) << file << " is used twice";
    }
}

TEST(SoundSet, EveryPreloadedFileExists) {
    const char* preloaded[] = {
        "background.mp3",     "birds_sing_2s.mp3",     "bookSound.wav",         "breakoutSound.wav",
        "button.mp3",         "buttonSound.wav",       "cat_meow3.mp3",         "chain_cut.mp3",
        "chicken.mp3",        "curtain.mp3",           "dragon_fire.mp3",       "explosion.mp3",
        "fell_off.mp3",       "female_angry.mp3",      "fireSound.wav",         "gameover.mp3",
        "get_tool.wav",       "girl_shout1.mp3",       "groundSound.wav",       "hiding.mp3",
        "horse_carriage.mp3", "machine1_rotation.mp3", "machine2_rotation.mp3", "magic.mp3",
        "mouse.mp3",          "openDoor.mp3",          "open_box.mp3",          "open_box1.mp3",
        "open_door.mp3",      "plateBroke.mp3",        "puzzleSound.wav",       "shower.mp3",
        "sleeping_snore.mp3", "unlock_fail.mp3",       "victorySound.wav"};
    for (const char* name : preloaded)
        expectPlayable(std::string("sound/") + name);
}

TEST(SoundSet, LayoutIncludesTheSoundKeys) {
    std::ifstream in(kAssets + "/layout.ini");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\n@include = layout/sound.ini\n"), std::string::npos);
    // Every line, the last one too, must end with a line feed to be read.
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
}

} // namespace
