#pragma once
#include <cstddef>
#include <vector>

namespace assetgen {

constexpr int kSampleRate = 44100;

// Float PCM at kSampleRate, full scale +-1. Mono keeps `right` empty.
struct Audio {
    std::vector<float> left, right;

    bool stereo() const { return !right.empty(); }
    size_t frames() const { return left.size(); }
    double seconds() const { return double(left.size()) / kSampleRate; }
};

inline size_t framesFor(double seconds) {
    return size_t(seconds * kSampleRate + 0.5);
}

float peakOf(const Audio& a);
double rmsOf(const Audio& a);
// Scales so the loudest sample reaches `peak`; silence stays silence.
void normalizePeak(Audio& a, float peak);
// Mono made stereo: both sides the same.
Audio monoToStereo(std::vector<float> mono);

}  // namespace assetgen
