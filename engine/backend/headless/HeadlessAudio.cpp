/*
 * Checks sound files without playing them: the preload and play calls pass through check, which
 * reports a missing, unreadable or malformed file to Diagnostics, and then go on to
 * RecordingAudioBackend whatever the result. soundProblem picks the parser from the leading bytes,
 * not the file name. The parsers walk the chunk or frame structure and return a phrase that
 * completes the report, or an empty string when they find no problem; samples are not decoded.
 */
#include "engine/backend/headless/HeadlessAudio.h"

#include "engine/services/Diagnostics.h"
#include "engine/services/FileUtils.h"

#include <cstdint>

namespace engine {

namespace {

// Little-endian, as RIFF stores its numbers. The caller must make sure that four bytes are there.
// The casts through unsigned char keep bytes above 0x7F from being sign-extended.
uint32_t le32(const std::string& b, std::size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

uint16_t le16(const std::string& b, std::size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1])
                                                                         << 8);
}

unsigned char byteAt(const std::string& b, std::size_t at) {
    return static_cast<unsigned char>(b[at]);
}

// Walks the chunks until the first data chunk, which settles the answer; what follows it is not
// looked at. The caller has already matched the 12 bytes of RIFF header, so the walk starts behind
// them.
std::string wavProblem(const std::string& b) {
    constexpr uint16_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;
    bool format = false;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::string id = b.substr(at, 4);
        const uint32_t size = le32(b, at + 4);
        const std::size_t body = at + 8;
        // Compared with what remains rather than by adding to body, so a huge size cannot wrap
        // around. The loop condition keeps body within the file, so the subtraction cannot go
        // below zero. Passing this also makes the fmt reads below safe once size is at least 16.
        if (size > b.size() - body) {
            return "its " + id + " chunk is cut short";
        }
        if (id == "fmt ") {
            if (size < 16) {
                return "its fmt chunk is too small";
            }
            const uint16_t tag = le16(b, body);
            if (tag != kPcm && tag != kFloat && tag != kExtensible) {
                return "its samples are in an unknown encoding (" + std::to_string(tag) + ")";
            }
            // Channel count, sample rate and bits per sample, at offsets 2, 4 and 14 of the chunk.
            if (le16(b, body + 2) == 0 || le32(b, body + 4) == 0 || le16(b, body + 14) == 0) {
                return "its fmt chunk names no channels, rate or sample size";
            }
            format = true;
        } else if (id == "data") {
            if (!format) {
                return "its data come before its fmt chunk";
            }
            return size == 0 ? "it holds no samples" : "";
        }
        // Chunks are padded to an even size.
        at = body + size + (size & 1);
    }
    return format ? "it has no data chunk" : "it has no fmt chunk";
}

// The length of the MPEG audio frame whose header is at `at`, or 0 when
// there is none there.
std::size_t mpegFrameLength(const std::string& b, std::size_t at) {
    // The sync mark is eleven set bits: the whole first byte and the top three of the second.
    if (at + 4 > b.size() || byteAt(b, at) != 0xFF || (byteAt(b, at + 1) & 0xE0) != 0xE0) {
        return 0;
    }
    const int version = (byteAt(b, at + 1) >> 3) & 3; // 0: 2.5, 2: 2, 3: 1
    const int layer = (byteAt(b, at + 1) >> 1) & 3;   // 1: III, 2: II, 3: I
    const int bitrateIndex = byteAt(b, at + 2) >> 4;
    const int rateIndex = (byteAt(b, at + 2) >> 2) & 3;
    const int padding = (byteAt(b, at + 2) >> 1) & 1;
    // Reserved version, layer and rate values are refused, as are bitrate indices 0 and 15, which
    // give no bitrate to compute a length from. This also keeps the table lookups below in range.
    if (version == 1 || layer == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) {
        return 0;
    }
    static constexpr int kRates[3] = {44100, 48000, 32000};
    // MPEG 2 halves the MPEG 1 rates and 2.5 quarters them: 44100 becomes 22050 or 11025.
    const int rate = kRates[rateIndex] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
    static constexpr int kBitrates[5][15] = {
        {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448}, // 1, I
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},    // 1, II
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},     // 1, III
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},    // 2 and 2.5, I
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},         // 2 and 2.5, II and III
    };
    const bool one = version == 3;
    // Layer codes run backwards (3 is layer I), so 3 - layer gives rows 0 to 2 for MPEG 1; the
    // other versions share rows 3 and 4.
    const int table = one ? 3 - layer : (layer == 3 ? 3 : 4);
    const long bitrate = kBitrates[table][bitrateIndex] * 1000L;
    if (layer == 3) {
        return static_cast<std::size_t>((12 * bitrate / rate + padding) * 4);
    }
    // MPEG 1 layer III at 128 kbit/s and 44100 Hz gives 144 * 128000 / 44100 = 417 bytes, or 418
    // with padding. Layer III of the lower versions has half the samples per frame, hence 72.
    const long perFrame = (layer == 1 && !one) ? 72 : 144;
    return static_cast<std::size_t>(perFrame * bitrate / rate + padding);
}

// Steps from frame to frame by computed length, so every frame must begin exactly where the last
// one ended. Each accepted length is above zero, so the loop always advances.
std::string mp3Problem(const std::string& b) {
    std::size_t at = 0;
    // An ID3v2 tag first: its size is in four 7-bit bytes.
    if (b.size() >= 10 && b.compare(0, 3, "ID3") == 0) {
        // Size bytes 0, 0, 2, 1 give 2 * 128 + 1 = 257, so the first frame is expected at 267. A
        // tag reaching past the end skips the loop and ends as "it holds no sound".
        at = 10 + (static_cast<std::size_t>(byteAt(b, 6) & 0x7F) << 21 | (byteAt(b, 7) & 0x7F) << 14 |
                   (byteAt(b, 8) & 0x7F) << 7 | (byteAt(b, 9) & 0x7F));
    }
    int frames = 0;
    while (at < b.size()) {
        // An ID3v1 tag may close the stream.
        if (frames > 0 && b.size() - at == 128 && b.compare(at, 3, "TAG") == 0) {
            break;
        }
        // Too few bytes for a header would otherwise be reported as a bad frame instead of a
        // truncated file.
        if (frames > 0 && b.size() - at < 4) {
            return "it is cut short in frame " + std::to_string(frames + 1);
        }
        const std::size_t length = mpegFrameLength(b, at);
        if (length == 0) {
            return frames == 0 ? "it is neither a WAV nor an MP3"
                               : "frame " + std::to_string(frames + 1) + " is not an MPEG audio frame";
        }
        if (length > b.size() - at) {
            return "it is cut short in frame " + std::to_string(frames + 1);
        }
        at += length;
        ++frames;
    }
    return frames == 0 ? "it holds no sound" : "";
}

} // namespace

std::string soundProblem(const std::string& bytes) {
    if (bytes.size() >= 12 && bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WAVE") == 0) {
        return wavProblem(bytes);
    }
    return mp3Problem(bytes);
}

// A name is entered in mChecked before its file is examined, so a sound played many times is read
// once and a bad one is reported once.
void HeadlessAudioBackend::check(const std::string& file) {
    if (file.empty() || !mChecked.insert(file).second) {
        return;
    }
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(file)) {
        Diagnostics::missing("sound", file);
        return;
    }
    std::string bytes, error;
    if (!files->readFile(file, bytes, error)) {
        Diagnostics::missing("sound", file + " (" + error + ")");
        return;
    }
    if (std::string problem = soundProblem(bytes); !problem.empty()) {
        Diagnostics::missing("sound", file + " (" + problem + ")");
    }
}

void HeadlessAudioBackend::preloadEffect(const std::string& file) {
    check(file);
    RecordingAudioBackend::preloadEffect(file);
}

void HeadlessAudioBackend::preloadBackgroundMusic(const std::string& file) {
    check(file);
    RecordingAudioBackend::preloadBackgroundMusic(file);
}

unsigned HeadlessAudioBackend::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                          float gain) {
    check(file);
    return RecordingAudioBackend::playEffect(file, loop, pitch, pan, gain);
}

void HeadlessAudioBackend::playBackgroundMusic(const std::string& file, bool loop) {
    check(file);
    RecordingAudioBackend::playBackgroundMusic(file, loop);
}

} // namespace engine
