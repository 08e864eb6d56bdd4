#pragma once
#include <cstddef>

namespace eng {

// Trigonometry that gives the same bits on every compiler, C library and platform, so a replay
// recorded in one build plays the same course in another. The C libraries' float sinf/cosf/atan2f
// differ by an ulp here and there, and one ulp in an aim grows into a different game. These use
// only + - * / and sqrt (all exactly rounded by IEEE 754) in double precision, with the reduction of
// large arguments done against 2/pi to well over a thousand bits.
//
// Accuracy: the float versions are almost always correctly rounded (well within 1e-7 relative); the
// double versions are within a few ulps. Anything that can change the course of a game uses these.
float detSin(float x);
float detCos(float x);
// Both at once, the very bits of detSin and detCos (one reduction, the two series side by side).
void detSinCos(float x, float& sine, float& cosine);
// The same for n angles at once, with the very same bits: one run without calls or branches between
// the angles, so that their series overlap (a scene's turned nodes, frame after frame).
void detSinCos(const float* x, float* sine, float* cosine, size_t n);
// atan2 with the IEEE rules for zeros, signs and infinities: the angle of (x, y) in [-pi, pi].
float detAtan2(float y, float x);

double detSin(double x);
double detCos(double x);
double detAtan2(double y, double x);

}  // namespace eng
