/*
 * Encodes float audio in memory to MP3 bytes with LAME. `encodeMp3` sets up the encoder, checks
 * the settings it accepted, feeds it blocks of samples, flushes it and finally overwrites the
 * first frame with the finished info tag. A failure at any of these stages prints a message to
 * stderr and returns an empty vector.
 */
#include "tools/assetgen/sound_mp3.h"

#include <lame/lame.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace assetgen {

namespace {

// Closes the encoder on the early returns as well as at the end. Do not copy it: two copies would
// close the same encoder twice.
struct LameHandle {
    lame_t g = lame_init();
    ~LameHandle() {
        if (g) lame_close(g);
    }
};

// LAME's float input has full scale at -1 to 1, so louder peaks are cut here. The caller must keep
// `from + n` within `s`.
std::vector<float> clamped(const std::vector<float>& s, size_t from, size_t n) {
    std::vector<float> out(n);
    for (size_t i = 0; i < n; ++i) out[i] = std::clamp(s[from + i], -1.0f, 1.0f);
    return out;
}

}  // namespace

std::vector<uint8_t> encodeMp3(const Audio& audio, int kbps) {
    if (audio.frames() == 0) {
        std::fprintf(stderr, "assetgen: no audio to encode\n");
        return {};
    }
    LameHandle lame;
    if (!lame.g) {
        std::fprintf(stderr, "assetgen: cannot start the MP3 encoder\n");
        return {};
    }
    // A right channel of another length is dropped and the left encoded as mono, because the block
    // loop reads both channels at the same offsets.
    bool stereo = audio.stereo() && audio.right.size() == audio.left.size();
    lame_set_in_samplerate(lame.g, kSampleRate);
    lame_set_out_samplerate(lame.g, kSampleRate);
    lame_set_num_channels(lame.g, stereo ? 2 : 1);
    lame_set_mode(lame.g, stereo ? JOINT_STEREO : MONO);
    lame_set_VBR(lame.g, vbr_off);
    lame_set_brate(lame.g, kbps);
    lame_set_quality(lame.g, 3);
    lame_set_bWriteVbrTag(lame.g, 1);
    // With no ID3 tag in front, the info frame starts at byte 0, where the finished tag is copied
    // below.
    lame_set_write_id3tag_automatic(lame.g, 0);
    // LAME quietly picks the nearest rate it has; a silent change of bitrate is a mistake here.
    if (lame_init_params(lame.g) < 0 || lame_get_brate(lame.g) != kbps ||
        lame_get_out_samplerate(lame.g) != kSampleRate) {
        std::fprintf(stderr, "assetgen: MP3 encoder rejects %d kbps\n", kbps);
        return {};
    }
    std::vector<uint8_t> out;
    const size_t chunk = 16384;
    // LAME's worst case for a block is 1.25 bytes per sample plus 7200, here 27680 bytes; the
    // flush needs up to 7200.
    std::vector<unsigned char> buf(chunk * 5 / 4 + 7200);
    for (size_t at = 0; at < audio.frames(); at += chunk) {
        size_t n = std::min(chunk, audio.frames() - at);
        std::vector<float> l = clamped(audio.left, at, n);
        std::vector<float> r = stereo ? clamped(audio.right, at, n) : l;
        int got =
            lame_encode_buffer_ieee_float(lame.g, l.data(), r.data(), int(n), buf.data(), int(buf.size()));
        if (got < 0) {
            std::fprintf(stderr, "assetgen: MP3 encoding failed (%d)\n", got);
            return {};
        }
        out.insert(out.end(), buf.begin(), buf.begin() + got);
    }
    int got = lame_encode_flush(lame.g, buf.data(), int(buf.size()));
    if (got < 0) {
        std::fprintf(stderr, "assetgen: MP3 flush failed (%d)\n", got);
        return {};
    }
    out.insert(out.end(), buf.begin(), buf.begin() + got);
    // The encoder left an empty first frame for the tag; it knows the final counts only now.
    unsigned char tag[4096];
    // LAME returns the size it needs when the buffer is too small, so a result above `sizeof tag`
    // means nothing usable was written.
    size_t tagSize = lame_get_lametag_frame(lame.g, tag, sizeof tag);
    if (tagSize == 0 || tagSize > sizeof tag || tagSize > out.size()) {
        std::fprintf(stderr, "assetgen: MP3 info tag missing\n");
        return {};
    }
    std::memcpy(out.data(), tag, tagSize);
    return out;
}

}  // namespace assetgen
