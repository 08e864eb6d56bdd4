#include "engine/base/det_math.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

// Only + - * /, sqrt, and the exact helpers floor, frexp, ldexp, fabs and copysign appear below: each is
// exactly rounded or exact by IEEE 754, so with contraction off (CMakeLists.txt) every platform
// computes the same bits.

namespace eng {
namespace {

constexpr double kPio2 = 0x1.921fb54442d18p+0;
constexpr double kPio2Lo = 0x1.1a62633145c07p-54;  // pi/2 - kPio2
constexpr double kPio4 = 0x1.921fb54442d18p-1;
constexpr double kPi = 0x1.921fb54442d18p+1;
constexpr double kPiLo = 0x1.1a62633145c07p-53;  // pi - kPi
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
// pi/2 in three parts; the first two have 33 significant bits, so k * part is exact for k < 2^20.
constexpr double kPio2Part1 = 0x1.921fb544p+0;
constexpr double kPio2Part2 = 0x1.0b4611a6p-34;
constexpr double kPio2Part3 = 0x1.3198a2e037073p-69;
// Below this the three-part reduction is exact enough (k stays under 2^20).
constexpr double kSmallReduction = 524288.0;

// The bits of 2/pi after the binary point, 32 a word: enough for any double's exponent.
constexpr uint32_t kTwoOverPiBits[] = {
    0xA2F9836E, 0x4E441529, 0xFC2757D1, 0xF534DDC0, 0xDB629599, 0x3C439041, 0xFE5163AB, 0xDEBBC561,
    0xB7246E3A, 0x424DD2E0, 0x06492EEA, 0x09D1921C, 0xFE1DEB1C, 0xB129A73E, 0xE88235F5, 0x2EBB4484,
    0xE99C7026, 0xB45F7E41, 0x3991D639, 0x835339F4, 0x9C845F8B, 0xBDF9283B, 0x1FF897FF, 0xDE05980F,
    0xEF2F118B, 0x5A0A6D1F, 0x6D367ECF, 0x27CB09B7, 0x4F463F66, 0x9E5FEA2D, 0x7527BAC7, 0xEBE5F17B,
    0x3D0739F7, 0x8A5292EA, 0x6BFB5FB1, 0x1F8D5D08, 0x56033046, 0xFC7B6BAB, 0xF0CFBC20, 0x9AF4361D,
};
constexpr int kTwoOverPiWordCount = int(sizeof kTwoOverPiBits / sizeof kTwoOverPiBits[0]);

// 32 bits of 2/pi starting at bit `pos` (1 is the first bit after the point); zero past the table.
uint32_t twoOverPiWord(int pos) {
    int idx = (pos - 1) / 32, off = (pos - 1) % 32;
    auto word = [](int i) -> uint64_t { return i < kTwoOverPiWordCount ? kTwoOverPiBits[i] : 0; };
    uint64_t both = (word(idx) << 32) | word(idx + 1);
    return uint32_t(both >> (32 - off));
}

// 64 bits of a little-endian array of 32-bit limbs starting at bit `pos`; zero outside it.
uint64_t bits64(const uint32_t* limbs, int count, int pos) {
    uint64_t out = 0;
    for (int b = 0; b < 64; b += 32) {
        int at = pos + b, idx = at >> 5, off = at & 31;
        uint64_t lo = idx < count ? limbs[idx] : 0, hi = idx + 1 < count ? limbs[idx + 1] : 0;
        out |= (((hi << 32) | lo) >> off & 0xffffffffu) << b;
    }
    return out;
}

// a * b = hi + lo exactly (Dekker): with no fused multiply-add to lean on, the halves of a split
// multiply without rounding.
void twoProduct(double a, double b, double& hi, double& lo) {
    auto split = [](double v, double& h, double& l) {
        double c = 134217729.0 * v;  // 2^27 + 1
        h = c - (c - v);
        l = v - h;
    };
    double ah = 0, al = 0, bh = 0, bl = 0;
    split(a, ah, al);
    split(b, bh, bl);
    hi = a * b;
    lo = ((ah * bh - hi) + ah * bl + al * bh) + al * bl;
}

struct Reduced {
    int quadrant;  // x = (4n + quadrant) * pi/2 + r
    double r;      // |r| <= pi/4 or a hair over
};

// Payne and Hanek's reduction for a large positive finite a: a = M * 2^E with M a 53-bit integer, and
// only the bits of 2/pi from weight 2^(1-E) on matter, as the earlier ones add multiples of 4.
[[gnu::noinline]] Reduced reduceLarge(double a) {
    int e = 0;
    double m = std::frexp(a, &e);
    uint64_t mant = uint64_t(m * 0x1p53);
    int exp2 = e - 53;
    int start = exp2 >= 2 ? exp2 - 1 : 1;
    constexpr int kWindowWords = 6;  // 192 bits of 2/pi
    uint32_t w[kWindowWords];        // little-endian
    for (int i = 0; i < kWindowWords; ++i) w[kWindowWords - 1 - i] = twoOverPiWord(start + 32 * i);
    uint32_t p[kWindowWords + 2] = {};
    const uint64_t m32[2] = {mant & 0xffffffffu, mant >> 32};
    for (int i = 0; i < 2; ++i) {
        uint64_t carry = 0;
        for (int j = 0; j < kWindowWords; ++j) {
            uint64_t t = m32[i] * w[j] + p[i + j] + carry;
            p[i + j] = uint32_t(t);
            carry = t >> 32;
        }
        for (int k = i + kWindowWords; carry != 0 && k < kWindowWords + 2; ++k) {
            uint64_t t = uint64_t(p[k]) + carry;
            p[k] = uint32_t(t);
            carry = t >> 32;
        }
    }
    // a * 2/pi = P * 2^-frac, where P is the product above.
    constexpr int kLimbs = kWindowWords + 2;
    const int frac = kWindowWords * 32 + start - 1 - exp2;
    int quadrant = int(bits64(p, kLimbs, frac) & 3);
    const bool up = bits64(p, kLimbs, frac - 64) >> 63 != 0;
    if (up) {  // past one half: the next quadrant, less 1 - fraction (the fraction's two's complement)
        quadrant = (quadrant + 1) & 3;
        uint64_t carry = 1;
        for (uint32_t& limb : p) {
            uint64_t t = uint64_t(uint32_t(~limb)) + carry;
            limb = uint32_t(t);
            carry = t >> 32;
        }
    }
    // 128 bits from the leading one of the fraction: right next to a multiple of pi/2 most of its bits
    // are zeros, and the ones after them are the ones that count.
    int top = frac - 1;
    while (top >= 0 && (p[top >> 5] >> (top & 31) & 1) == 0) --top;
    if (top < 0) return {quadrant, 0.0};
    const int from = top - 127;
    auto at = [&](int pos) { return pos >= 0 ? bits64(p, kLimbs, pos) : bits64(p, kLimbs, 0) << -pos; };
    const uint64_t hi = at(from + 64), lo = from + 64 > 0 ? at(from) : 0;
    // The fraction as a double-double, then times pi/2 with the heads' product kept exact.
    const double head = double(hi >> 32) * 0x1p32;
    const double tail = double(hi & 0xffffffffu) + double(lo) * 0x1p-64;
    const double scale = std::ldexp(1.0, from + 64 - frac);
    const double fh = (head + tail) * scale;
    const double fl = (tail - ((head + tail) - head)) * scale;
    double ph = 0, pl = 0;
    twoProduct(fh, kPio2, ph, pl);
    const double r = ph + (pl + (fh * kPio2Lo + fl * kPio2));
    return {quadrant, up ? -r : r};
}

// Small and inlined: the large arguments' path stays out of line.
inline Reduced reduce(double x) {
    double a = std::fabs(x);
    Reduced out{0, a};
    if (a > kPio4) {
        if (a < kSmallReduction) {
            double k = std::floor(a * kTwoOverPi + 0.5);
            out.quadrant = int(k) & 3;
            out.r = ((a - k * kPio2Part1) - k * kPio2Part2) - k * kPio2Part3;
        } else {
            out = reduceLarge(a);
        }
    }
    if (x < 0) {
        out.quadrant = (4 - out.quadrant) & 3;
        out.r = -out.r;
    }
    return out;
}

// Taylor series on |r| <= pi/4 (+ a little), with the terms past the double precision left out.
double sinKernel(double r) {
    double z = r * r;
    double p = 1.0 / 355687428096000.0;  // 1/17!
    p = p * z - 1.0 / 1307674368000.0;
    p = p * z + 1.0 / 6227020800.0;
    p = p * z - 1.0 / 39916800.0;
    p = p * z + 1.0 / 362880.0;
    p = p * z - 1.0 / 5040.0;
    p = p * z + 1.0 / 120.0;
    p = p * z - 1.0 / 6.0;
    return r + r * (z * p);
}

double cosKernel(double r) {
    double z = r * r;
    double p = 1.0 / 6402373705728000.0;  // 1/18!
    p = p * z - 1.0 / 20922789888000.0;
    p = p * z + 1.0 / 87178291200.0;
    p = p * z - 1.0 / 479001600.0;
    p = p * z + 1.0 / 3628800.0;
    p = p * z - 1.0 / 40320.0;
    p = p * z + 1.0 / 720.0;
    p = p * z - 1.0 / 24.0;
    p = p * z + 0.5;
    return 1.0 - z * p;
}

// atan on [0, 1]: shift by pi/4 above tan(pi/8), halve the angle once, then the series.
double atanUnit(double t) {
    double base = 0;
    if (t > 0.41421356237309503) {
        base = kPio4;
        t = (t - 1.0) / (t + 1.0);
    }
    t = t / (1.0 + std::sqrt(1.0 + t * t));  // |t| <= 0.199
    // atan t = t + t z q, q = -1/3 + z/5 - z^2/7 + ... to z^11/25 (the next term is under 2^-60).
    constexpr double kCoeff[] = {1.0 / 25, -1.0 / 23, 1.0 / 21, -1.0 / 19, 1.0 / 17, -1.0 / 15,
                                 1.0 / 13, -1.0 / 11, 1.0 / 9,  -1.0 / 7,  1.0 / 5,  -1.0 / 3};
    double z = t * t;
    double q = 0;
    for (double c : kCoeff) q = q * z + c;
    return base + 2.0 * (t + t * (z * q));
}

}  // namespace

double detSin(double x) {
    if (std::isnan(x) || std::isinf(x)) return x - x;  // NaN
    if (std::fabs(x) < 0x1p-27) return x;              // sin x rounds to x; keeps -0
    Reduced red = reduce(x);
    switch (red.quadrant) {
        case 0:
            return sinKernel(red.r);
        case 1:
            return cosKernel(red.r);
        case 2:
            return -sinKernel(red.r);
        default:
            return -cosKernel(red.r);
    }
}

double detCos(double x) {
    if (std::isnan(x) || std::isinf(x)) return x - x;
    Reduced red = reduce(x);
    switch (red.quadrant) {
        case 0:
            return cosKernel(red.r);
        case 1:
            return -sinKernel(red.r);
        case 2:
            return -cosKernel(red.r);
        default:
            return sinKernel(red.r);
    }
}

double detAtan2(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) return x + y;
    double ax = std::fabs(x), ay = std::fabs(y);
    bool left = std::signbit(x);  // -0 counts as the left side, as IEEE atan2 has it
    double a = 0;
    if (std::isinf(ax) && std::isinf(ay)) {
        a = left ? 3 * kPio4 : kPio4;
    } else if (ay == 0) {
        a = left ? kPi : 0.0;
    } else if (ax == 0 || std::isinf(ay)) {
        a = kPio2;
    } else if (std::isinf(ax)) {
        a = left ? kPi : 0.0;
    } else {
        a = ay <= ax ? atanUnit(ay / ax) : kPio2 - (atanUnit(ax / ay) - kPio2Lo);
        if (left) a = kPi - (a - kPiLo);
    }
    return std::copysign(a, y);
}

float detSin(float x) {
    return float(detSin(double(x)));
}
float detCos(float x) {
    return float(detCos(double(x)));
}
void detSinCos(float x, float& sine, float& cosine) {
    const double d = x;
    if (std::isnan(d) || std::isinf(d)) {
        sine = cosine = float(d - d);
        return;
    }
    const Reduced red = reduce(d);
    const double sk = sinKernel(red.r), ck = cosKernel(red.r);
    double s = 0, c = 0;
    switch (red.quadrant) {
        case 0:
            s = sk, c = ck;
            break;
        case 1:
            s = ck, c = -sk;
            break;
        case 2:
            s = -sk, c = -ck;
            break;
        default:
            s = -ck, c = sk;
            break;
    }
    if (std::fabs(d) < 0x1p-27) s = d;  // as detSin: rounds to x, keeps -0
    sine = float(s);
    cosine = float(c);
}
namespace {

// Angles two to a vector in the types GCC and Clang share (SSE2's width, the x86-64 baseline), four
// vectors side by side so that their series overlap: the same operations in the same order as for one
// angle, so the same bits, with each branch a mask.
using V2d = double __attribute__((vector_size(16)));
using V2l = long long __attribute__((vector_size(16)));
using V2f = float __attribute__((vector_size(8)));
constexpr int kVectors = 4;
constexpr size_t kBlock = 2 * kVectors;

V2l bitsOf(V2d v) {
    V2l out;
    std::memcpy(&out, &v, sizeof out);
    return out;
}
V2d fromBits(V2l v) {
    V2d out;
    std::memcpy(&out, &v, sizeof out);
    return out;
}
// Where the mask is set a, else b.
V2d select(V2l mask, V2d a, V2d b) {
    return fromBits((mask & bitsOf(a)) | (~mask & bitsOf(b)));
}

// detSinCos(float) for kBlock angles below the three-part reduction's limit. The floor of the
// reduction is the round-to-integer of adding and taking away 2^52 (exact below 2^51), less one where
// that rounded up; the quadrant is then the low bits of the same sum. True when an angle is past that
// limit (or not finite): its results are then not yet right.
bool sinCosBlock(const float* x, float* sine, float* cosine) {
    const V2l signBit = V2l{} + std::numeric_limits<long long>::min();
    V2d d[kVectors], a[kVectors], r[kVectors], z[kVectors];
    V2l quadrant[kVectors];
    V2l large = {};
    for (int j = 0; j < kVectors; ++j) {
        d[j] = V2d{x[2 * j], x[2 * j + 1]};
        a[j] = fromBits(bitsOf(d[j]) & ~signBit);
        large |= ~V2l(a[j] < kSmallReduction);
        const V2d y = a[j] * kTwoOverPi + 0.5;
        const V2d rounded = (y + 0x1p52) - 0x1p52;
        V2d k = select(V2l(rounded > y), rounded - 1, rounded);
        k = fromBits(bitsOf(k) & V2l(a[j] > kPio4));
        r[j] = ((a[j] - k * kPio2Part1) - k * kPio2Part2) - k * kPio2Part3;
        const V2l q = bitsOf(k + 0x1p52) & 3;
        const V2l negative = V2l(d[j] < 0);
        quadrant[j] = (negative & ((4 - q) & 3)) | (~negative & q);
        r[j] = fromBits(bitsOf(r[j]) ^ (negative & signBit));
        z[j] = r[j] * r[j];
    }
    // The kernels' series, coefficient by coefficient across the vectors.
    constexpr double kSin[] = {-1.0 / 1307674368000.0, 1.0 / 6227020800.0, -1.0 / 39916800.0, 1.0 / 362880.0,
                               -1.0 / 5040.0,          1.0 / 120.0,        -1.0 / 6.0};
    constexpr double kCos[] = {
        -1.0 / 20922789888000.0, 1.0 / 87178291200.0, -1.0 / 479001600.0, 1.0 / 3628800.0,
        -1.0 / 40320.0,          1.0 / 720.0,         -1.0 / 24.0,        0.5};
    V2d sp[kVectors], cp[kVectors];
    for (int j = 0; j < kVectors; ++j) {
        sp[j] = V2d{} + 1.0 / 355687428096000.0;
        cp[j] = V2d{} + 1.0 / 6402373705728000.0;
    }
    for (double c : kSin)
        for (int j = 0; j < kVectors; ++j) sp[j] = sp[j] * z[j] + c;
    for (double c : kCos)
        for (int j = 0; j < kVectors; ++j) cp[j] = cp[j] * z[j] + c;
    for (int j = 0; j < kVectors; ++j) {
        const V2d sk = r[j] + r[j] * (z[j] * sp[j]);
        const V2d ck = 1.0 - z[j] * cp[j];
        // Masks and signs from the quadrant's bits by shifts: SSE2 has no 64-bit integer compare.
        const V2l odd = -(quadrant[j] & 1);
        V2d s = select(odd, ck, sk);
        V2d c = select(odd, sk, ck);
        s = fromBits(bitsOf(s) ^ ((quadrant[j] & 2) << 62));
        c = fromBits(bitsOf(c) ^ (((quadrant[j] + 1) & 2) << 62));
        s = select(V2l(a[j] < 0x1p-27), d[j], s);
        const V2f sf = __builtin_convertvector(s, V2f), cf = __builtin_convertvector(c, V2f);
        std::memcpy(sine + 2 * j, &sf, sizeof sf);
        std::memcpy(cosine + 2 * j, &cf, sizeof cf);
    }
    return (large[0] | large[1]) != 0;
}

}  // namespace

void detSinCos(const float* x, float* sine, float* cosine, size_t n) {
    // A block at a time, the last one padded. Arguments past the three-part reduction (and non-finite
    // ones) are done again one by one afterwards.
    bool large = false;
    size_t i = 0;
    for (; i + kBlock <= n; i += kBlock) large |= sinCosBlock(x + i, sine + i, cosine + i);
    if (i < n) {
        float xs[kBlock] = {}, ss[kBlock], cs[kBlock];
        std::memcpy(xs, x + i, (n - i) * sizeof(float));
        large |= sinCosBlock(xs, ss, cs);
        std::memcpy(sine + i, ss, (n - i) * sizeof(float));
        std::memcpy(cosine + i, cs, (n - i) * sizeof(float));
    }
    if (!large) return;
    for (i = 0; i < n; ++i)
        if (!(std::fabs(double(x[i])) < kSmallReduction)) detSinCos(x[i], sine[i], cosine[i]);
}
float detAtan2(float y, float x) {
    return float(detAtan2(double(y), double(x)));
}

}  // namespace eng
