/*
 * Judges from its first bytes whether a file looks playable, without decoding it, and returns the
 * reason against it or an empty string. soundFormatProblem reads the head and picks a check by its
 * leading tag; a file with no known tag is treated as MP3, which may start straight with a frame.
 * A buffer can be shorter than asked for, so the checks test its length before they read a field.
 */
#include "engine/audio/sound_format.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace eng {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr size_t kHead = 64 * 1024;

Bytes readAt(std::ifstream& in, size_t offset, size_t count) {
    Bytes b(count);
    // A read that hit the end leaves the stream failed, and seekg would then do nothing;
    // mp3Problem may read the same stream a second time.
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(reinterpret_cast<char*>(b.data()), static_cast<std::streamsize>(count));
    b.resize(in ? count : static_cast<size_t>(in.gcount()));
    return b;
}

bool startsWith(const Bytes& b, size_t at, const char* tag) {
    const size_t n = std::strlen(tag);
    return b.size() >= at + n && std::memcmp(b.data() + at, tag, n) == 0;
}

// Does not test bounds: the caller makes sure that at + 3 lies inside b.
uint32_t le32(const Bytes& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t le16(const Bytes& b, size_t at) {
    return uint16_t(b[at] | b[at + 1] << 8);
}

std::string wavProblem(const Bytes& b) {
    if (!startsWith(b, 8, "WAVE")) return "a RIFF file that is not WAVE";
    for (size_t at = 12; at + 8 <= b.size();) {
        const uint32_t size = le32(b, at + 4);
        if (startsWith(b, at, "fmt ")) {
            // at + 24 is the 8-byte chunk header plus 16 bytes of fixed fields, with channels at
            // +10, rate at +12 and bits per sample at +22.
            if (size < 16 || at + 24 > b.size()) return "a WAV format chunk cut short";
            if (le16(b, at + 10) == 0 || le32(b, at + 12) == 0 || le16(b, at + 22) == 0)
                return "a WAV format with no channels, rate or sample size";
            return {};
        }
        at += 8 + size + (size & 1);
    }
    return "a WAV file without its format chunk";
}

std::string oggProblem(const Bytes& b) {
    // 28 is the 27 fixed bytes plus one entry of the segment table, whose length is in byte 26;
    // with one entry the first packet starts at 28.
    if (b.size() < 28 || b[4] != 0) return "an Ogg page header cut short";
    const size_t packet = 27 + size_t(b[26]);
    if (startsWith(b, packet, "\x01vorbis") || startsWith(b, packet, "OpusHead") ||
        startsWith(b, packet,
                   "\x7F"
                   "FLAC"))
        return {};
    return "an Ogg stream that holds no sound the mixer knows";
}

// Length in bytes of the MPEG audio frame whose header starts at `at`, 0 when there is none there,
// -1 when it is valid but its length is not known (free bit rate).
long frameAt(const Bytes& b, size_t at) {
    if (at + 4 > b.size()) return 0;
    const uint8_t* h = b.data() + at;
    if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0) return 0;
    const int version = (h[1] >> 3) & 3;  // 0: 2.5, 2: 2, 3: 1
    const int layer = (h[1] >> 1) & 3;    // 1: III, 2: II, 3: I
    const int rateIndex = h[2] >> 4, srIndex = (h[2] >> 2) & 3, padding = (h[2] >> 1) & 1;
    if (version == 1 || layer == 0 || rateIndex == 15 || srIndex == 3) return 0;
    if (rateIndex == 0) return -1;
    static const int kRates[2][3][15] = {
        // MPEG 1: layer I, II, III
        {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
         {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
         {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
        // MPEG 2 and 2.5
        {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
    static const int kSampleRates[3] = {44100, 48000, 32000};
    const bool mpeg1 = version == 3;
    // Header FF FB 90 00 is MPEG 1 layer III with rate index 9, 128000 bit/s at 44100 Hz and no
    // padding: 144 * 128000 / 44100 gives 417 bytes.
    const long bitRate = 1000L * kRates[mpeg1 ? 0 : 1][3 - layer][rateIndex];
    const long sampleRate = kSampleRates[srIndex] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
    if (layer == 3) return (12 * bitRate / sampleRate + padding) * 4;
    const long perFrame = layer == 1 && !mpeg1 ? 72 : 144;
    return perFrame * bitRate / sampleRate + padding;
}

std::string mp3Problem(std::ifstream& in, const Bytes& head) {
    size_t start = 0;
    if (startsWith(head, 0, "ID3")) {
        if (head.size() < 10) return "an ID3 tag cut short";
        size_t tag = 0;
        for (int i = 6; i < 10; ++i) {
            // Tag sizes carry 7 bits a byte: 00 00 02 01 means 2 * 128 + 1 = 257, so the sound
            // starts at 267, or at 277 with the footer that flag 0x10 announces.
            if (head[size_t(i)] & 0x80) return "an ID3 tag with a bad size";
            tag = tag << 7 | head[size_t(i)];
        }
        start = 10 + tag + ((head[5] & 0x10) ? 10 : 0);
    }
    // A tag can be longer than the head, so the bytes after it are read afresh from the file.
    const Bytes b = start ? readAt(in, start, kHead) : head;
    // A free bit rate (-1) passes without the check on the next frame, whose place is then
    // unknown.
    const long first = frameAt(b, 0);
    if (first == 0) return "no MPEG audio frame where the sound should start";
    // The next frame must follow where the first one says it ends, unless the file ends there.
    if (first > 0 && size_t(first) + 4 <= b.size() && frameAt(b, size_t(first)) == 0)
        return "MPEG audio frames that do not follow one another";
    return {};
}

}  // namespace

std::string soundFormatProblem(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot be read";
    const Bytes head = readAt(in, 0, kHead);
    if (head.empty()) return "an empty file";
    if (startsWith(head, 0, "RIFF")) return wavProblem(head);
    if (startsWith(head, 0, "OggS")) return oggProblem(head);
    if (startsWith(head, 0, "fLaC")) return {};
    return mp3Problem(in, head);
}

}  // namespace eng
