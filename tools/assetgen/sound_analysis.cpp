/*
 * Measures audio in two ways: by frequency, through windowed Fourier transforms, and directly on
 * the samples for loudness, audible extent and jumps. The whole-signal measures add up the spectra
 * of consecutive frames before taking a mean or a share, while the dominant frequency looks at a
 * single stretch. Most functions take one channel, so stereo goes through the mix-down first; the
 * two step measures read both channels themselves.
 */
#include "tools/assetgen/sound_analysis.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Works in place and needs a power-of-two size, since both the reordering and the doubling passes
// rely on halving it.
void fft(std::vector<std::complex<double>>& a) {
    size_t n = a.size();
    // j counts in bit-reversed order: for n = 8, i = 1 gives j = 4. Swapping only when i < j keeps
    // a pair from being swapped back.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        std::complex<double> w(std::cos(-2 * kPi / double(len)), std::sin(-2 * kPi / double(len)));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> wk(1);
            for (size_t k = 0; k < len / 2; ++k) {
                std::complex<double> u = a[i + k], v = a[i + k + len / 2] * wk;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                wk *= w;
            }
        }
    }
}

constexpr size_t kFrame = 2048;

// Sum of power spectra over whole frames (the last partial one zero-padded).
std::vector<double> totalSpectrum(const std::vector<float>& s) {
    std::vector<double> sum(kFrame / 2, 0.0);
    // 5000 samples give three frames, at 0, 2048 and 4096, the last with 1144 zeros.
    for (size_t at = 0; at < s.size(); at += kFrame) {
        std::vector<double> p = powerSpectrum(s, at, kFrame);
        for (size_t k = 0; k < sum.size(); ++k) sum[k] += p[k];
    }
    return sum;
}

}  // namespace

std::vector<float> mixDown(const Audio& a) {
    if (!a.stereo()) return a.left;
    std::vector<float> m(a.frames());
    for (size_t i = 0; i < m.size(); ++i) m[i] = 0.5f * (a.left[i] + a.right[i]);
    return m;
}

double binHz(size_t n) {
    return double(kSampleRate) / double(n);
}

std::vector<double> powerSpectrum(const std::vector<float>& s, size_t from, size_t n) {
    std::vector<std::complex<double>> buf(n);
    for (size_t i = 0; i < n; ++i) {
        // The window falls to zero at both ends, which limits leakage between bins; n must be
        // above 1 for the division.
        double w = 0.5 - 0.5 * std::cos(2 * kPi * double(i) / double(n - 1));
        buf[i] = from + i < s.size() ? w * s[from + i] : 0.0;
    }
    fft(buf);
    std::vector<double> p(n / 2);
    for (size_t k = 0; k < n / 2; ++k) p[k] = std::norm(buf[k]);
    return p;
}

double spectralCentroid(const std::vector<float>& s) {
    std::vector<double> p = totalSpectrum(s);
    double num = 0, den = 0;
    // Bin 0 is left out so that a constant offset does not pull the mean down.
    for (size_t k = 1; k < p.size(); ++k) num += p[k] * double(k) * binHz(kFrame), den += p[k];
    return den > 0 ? num / den : 0;
}

double bandShare(const std::vector<float>& s, double lowHz, double highHz) {
    std::vector<double> p = totalSpectrum(s);
    double in = 0, all = 0;
    for (size_t k = 1; k < p.size(); ++k) {
        double hz = double(k) * binHz(kFrame);
        all += p[k];
        // The upper limit is exclusive, so adjoining bands do not count a bin twice.
        if (hz >= lowHz && hz < highHz) in += p[k];
    }
    return all > 0 ? in / all : 0;
}

double dominantHz(const std::vector<float>& s, size_t from, size_t n) {
    std::vector<double> p = powerSpectrum(s, from, n);
    // The search starts at bin 1 to skip the constant part; a silent stretch therefore returns
    // binHz(n), not 0.
    size_t best = 1;
    for (size_t k = 1; k < p.size(); ++k)
        if (p[k] > p[best]) best = k;
    // Parabolic refinement between the neighbouring bins.
    double shift = 0;
    if (best > 0 && best + 1 < p.size()) {
        double a = std::log(p[best - 1] + 1e-30), b = std::log(p[best] + 1e-30),
               c = std::log(p[best + 1] + 1e-30);
        // Fits a parabola through three log powers. Values 1, 3, 2 give d = -3 and a shift of 0.5
        // * -1 / -3 = 0.17 bins towards the stronger neighbour. The tiny addend keeps the log
        // finite at zero power.
        double d = a - 2 * b + c;
        if (d != 0) shift = 0.5 * (a - c) / d;
    }
    return (double(best) + shift) * binHz(n);
}

std::vector<double> envelope(const std::vector<float>& s, size_t window) {
    std::vector<double> env;
    // The window must be above zero for the loop to advance; a short last window is averaged over
    // its own length.
    for (size_t at = 0; at < s.size(); at += window) {
        size_t end = std::min(s.size(), at + window);
        double sum = 0;
        for (size_t i = at; i < end; ++i) sum += double(s[i]) * s[i];
        env.push_back(std::sqrt(sum / double(end - at)));
    }
    return env;
}

size_t firstAbove(const std::vector<float>& s, float level) {
    for (size_t i = 0; i < s.size(); ++i)
        if (std::fabs(s[i]) >= level) return i;
    return s.size();
}

size_t audibleLength(const std::vector<float>& s, float level) {
    for (size_t i = s.size(); i > 0; --i)
        if (std::fabs(s[i - 1]) >= level) return i;
    return 0;
}

double seamStep(const Audio& a) {
    if (a.frames() == 0) return 0;
    double step = std::fabs(double(a.left.front()) - a.left.back());
    if (a.stereo()) step = std::max(step, std::fabs(double(a.right.front()) - a.right.back()));
    return step;
}

double stepQuantile(const Audio& a, double q) {
    std::vector<float> steps;
    for (const std::vector<float>* ch : {&a.left, &a.right})
        for (size_t i = 1; i < ch->size(); ++i) steps.push_back(std::fabs((*ch)[i] - (*ch)[i - 1]));
    if (steps.empty()) return 0;
    // With five steps and q = 0.5, k is 2, the median. Only that element has to be in its sorted
    // place, so a full sort is not needed.
    size_t k = std::min(steps.size() - 1, size_t(q * double(steps.size() - 1)));
    std::nth_element(steps.begin(), steps.begin() + long(k), steps.end());
    return steps[k];
}

}  // namespace assetgen
