#pragma once
// Sine, cosine, arc tangent and powers that give the same bits on every build: built from
// additions, multiplications, divisions and square roots only (which IEEE arithmetic rounds
// exactly alike everywhere, with -ffp-contract=off), unlike the C library's functions, whose
// last bits differ between glibc and the browser build's libc. Game logic that feeds the
// game's state uses these, so a recording replays the same on both builds. Accuracy is within
// a few units in the last place of the double result, for |x| below about 1e6 for sine and
// cosine.

namespace engine {

double portableSin(double x);
double portableCos(double x);
double portableAtan(double x);
// x to the power y for x >= 0 (and negative x with a whole y), as std::pow.
double portablePow(double x, double y);

inline float portableSin(float x) {
    return float(portableSin(double(x)));
}
inline float portableCos(float x) {
    return float(portableCos(double(x)));
}
inline float portablePow(float x, float y) {
    return float(portablePow(double(x), double(y)));
}

}  // namespace engine
