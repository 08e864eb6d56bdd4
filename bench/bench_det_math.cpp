// The game's own trigonometry against the C library's float functions, over the angles a game turns
// through (a few turns either way) and over large arguments, where the reduction takes its slow path.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/base/det_math.h"

namespace {

// Returns 4096 evenly spaced values from -span to just under +span. With span 20 the step is
// 20/2048, about 0.0098; i = 0 gives -20 and i = 2048 gives 0.000492, as 2048 % 7 is 4. The small
// offset keeps inputs off exact multiples of the step, though at 1e9 it is mostly lost to float
// rounding.
std::vector<float> angles(float span) {
    std::vector<float> out;
    for (int i = 0; i < 4096; ++i)
        out.push_back(span * (float(i) / 2048.0f - 1.0f) + 0.000123f * float(i % 7));
    return out;
}

// F is a template argument, so the compiler knows the callee and may inline it. The float addition
// is timed too, equally for both sides of a comparison.
template <float (*F)(float)>
void unary(benchmark::State& state, float span) {
    const std::vector<float> in = angles(span);
    for (auto _ : state) {
        float sum = 0;
        for (float x : in) sum += F(x);
        // Without a use of the sum the compiler could drop the whole loop.
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(in.size()));
}

template <float (*F)(float, float)>
void binary(benchmark::State& state) {
    const std::vector<float> a = angles(3.0f);
    for (auto _ : state) {
        float sum = 0;
        // Neighbouring angles form each pair, y within about 900 and x within about 600 of zero.
        // Both nearly always share a sign, so the points fall almost wholly in two opposite
        // quadrants.
        for (size_t i = 0; i + 1 < a.size(); ++i) sum += F(a[i] * 300.0f, a[i + 1] * 200.0f);
        benchmark::DoNotOptimize(sum);
    }
    // 4096 angles make 4095 pairs, hence one less.
    state.SetItemsProcessed(state.iterations() * int64_t(a.size() - 1));
}

float detSin(float x) {
    return eng::detSin(x);
}
float detCos(float x) {
    return eng::detCos(x);
}
float detAtan2(float y, float x) {
    return eng::detAtan2(y, x);
}
// The float argument selects the float overload, so no double arithmetic is compared.
float stdSin(float x) {
    return std::sin(x);
}
float stdCos(float x) {
    return std::cos(x);
}
float stdAtan2(float y, float x) {
    return std::atan2(y, x);
}

void BM_DetSin(benchmark::State& s) {
    unary<detSin>(s, 20.0f);
}
void BM_StdSin(benchmark::State& s) {
    unary<stdSin>(s, 20.0f);
}
void BM_DetCos(benchmark::State& s) {
    unary<detCos>(s, 20.0f);
}
void BM_StdCos(benchmark::State& s) {
    unary<stdCos>(s, 20.0f);
}
void BM_DetSinLarge(benchmark::State& s) {
    // Steps are about 488281 apart here, so all but the middle entry are huge.
    unary<detSin>(s, 1e9f);
}
void BM_StdSinLarge(benchmark::State& s) {
    unary<stdSin>(s, 1e9f);
}
// Sines and cosines of a scene's turned nodes: one angle at a time against the whole run at once.
void BM_DetSinCosOneByOne(benchmark::State& state) {
    const std::vector<float> in = angles(20.0f);
    std::vector<float> s(in.size()), c(in.size());
    for (auto _ : state) {
        // Both outputs are sized beforehand, as results are written in place. One item is an
        // angle, that is two results.
        for (size_t i = 0; i < in.size(); ++i) eng::detSinCos(in[i], s[i], c[i]);
        benchmark::DoNotOptimize(s.data());
        benchmark::DoNotOptimize(c.data());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(in.size()));
}
void BM_DetSinCosMany(benchmark::State& state) {
    const std::vector<float> in = angles(20.0f);
    std::vector<float> s(in.size()), c(in.size());
    for (auto _ : state) {
        eng::detSinCos(in.data(), s.data(), c.data(), in.size());
        benchmark::DoNotOptimize(s.data());
        benchmark::DoNotOptimize(c.data());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(in.size()));
}

void BM_DetAtan2(benchmark::State& s) {
    binary<detAtan2>(s);
}
void BM_StdAtan2(benchmark::State& s) {
    binary<stdAtan2>(s);
}

}  // namespace

BENCHMARK(BM_DetSin);
BENCHMARK(BM_StdSin);
BENCHMARK(BM_DetCos);
BENCHMARK(BM_StdCos);
BENCHMARK(BM_DetSinLarge);
BENCHMARK(BM_StdSinLarge);
BENCHMARK(BM_DetSinCosOneByOne);
BENCHMARK(BM_DetSinCosMany);
BENCHMARK(BM_DetAtan2);
BENCHMARK(BM_StdAtan2);
