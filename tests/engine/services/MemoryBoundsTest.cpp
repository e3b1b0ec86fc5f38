#include "tests/engine/EngineTestSupport.h"

using namespace engine;
using enginetest::AssetFolderTest;

namespace {

class MemoryBoundsTest : public AssetFolderTest {};

} // namespace

// The recorder stands in for a missing sound card for a whole session; it
// used to keep every call, a few KB per level played, for good.
TEST_F(MemoryBoundsTest, TheRecordingAudioBackEndKeepsOnlyTheLatestCalls) {
    RecordingAudioBackend audio;
    const unsigned loop = audio.playEffect("rain.mp3", true, 1, 0, 1);
    unsigned last = 0;
    for (int i = 0; i < 100000; ++i) {
        last = audio.playEffect("step.mp3", false, 1, 0, 1);
        audio.setEffectsVolume(0.5f);
    }
    EXPECT_LE(audio.getCalls().size(), 2 * RecordingAudioBackend::kKeptCalls);
    EXPECT_GE(audio.getCalls().size(), RecordingAudioBackend::kKeptCalls);
    ASSERT_GE(audio.getCalls().size(), 2u);
    EXPECT_EQ(audio.getCalls()[audio.getCalls().size() - 2].id, last) << "the newest calls are the ones kept";
    const std::vector<unsigned> active = audio.activeEffects();
    EXPECT_LE(active.size(), RecordingAudioBackend::kKeptEffects + 1);
    EXPECT_EQ(active.front(), loop) << "a loop plays until it is stopped";
    EXPECT_EQ(active.back(), last);
    audio.stopEffect(loop);
    EXPECT_NE(audio.activeEffects().front(), loop);
}

// A 249 KB PNG that decodes to 16000 x 16000 cost 2.3 GB.
TEST_F(MemoryBoundsTest, PicturesLargerThan8192OnASideAreRefusedByTheirHeader) {
    assets.write("huge.png", enginetest::pngHeader(16000, 16000));
    assets.write("tall.png", enginetest::pngHeader(10, 8193));
    assets.write("largest.png", enginetest::pngHeader(8192, 8192));
    TextureCache* cache = TextureCache::getInstance();
    EXPECT_EQ(cache->addImage("huge.png"), nullptr);
    EXPECT_EQ(cache->addImage("tall.png"), nullptr);
    ASSERT_FALSE(logLines.empty());
    EXPECT_NE(logLines.front().find("picture huge.png is 16000 x 16000, larger than 8192 on a side"),
              std::string::npos)
        << logLines.front();
    EXPECT_NE(cache->addImage("largest.png"), nullptr);
}
