#include "engine/services/Log.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

class LogTest : public ::testing::Test {
protected:
    // Lines come from several threads at once.
    void SetUp() override {
        engine::setLogSink([this](const std::string& line) {
            std::lock_guard<std::mutex> guard(mLock);
            lines.push_back(line);
        });
    }
    void TearDown() override { engine::setLogSink(nullptr); }
    std::vector<std::string> lines;

private:
    std::mutex mLock;
};

// A caller repeating itself thousands of times, from several threads, gives
// a handful of lines; another format next to it keeps its own budget, and
// plain log() is never thinned.
TEST_F(LogTest, RepeatedLinesAreThinnedPerFormatAndPlainLinesAreNot) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < 5000; ++i) {
                engine::logLimited("flood %d", i);
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    engine::logLimited("other %d", 1);
    for (int i = 0; i < 50; ++i) {
        engine::log("plain %d", i);
    }

    int flood = 0, other = 0, plain = 0;
    for (const std::string& line : lines) {
        flood += line.rfind("flood ", 0) == 0;
        other += line.rfind("other ", 0) == 0;
        plain += line.rfind("plain ", 0) == 0;
    }
    // A second may turn over during the loop: two budgets at most.
    EXPECT_GE(flood, 1);
    EXPECT_LE(flood, 2 * engine::kLogBurst);
    EXPECT_EQ(other, 1);
    EXPECT_EQ(plain, 50);
}

TEST_F(LogTest, TheFirstLineAfterAQuietSpellCountsWhatWasLeftOut) {
    for (int i = 0; i < engine::kLogBurst + 7; ++i) {
        engine::logLimited("spell %d", i);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    engine::logLimited("spell %d", 99);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "spell 0");
    EXPECT_EQ(lines.back(), "spell 99 (7 more like it left out)");
}

} // namespace
