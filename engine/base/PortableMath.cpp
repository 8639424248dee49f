#include "engine/base/PortableMath.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

// pi/2 in three parts: the first two have 33 significant bits, so k times them is exact for
// the |k| < 2^20 that the reduction meets.
constexpr double kHalfPi1 = 0x1.921fb544p+0;
constexpr double kHalfPi2 = 0x1.0b4611a6p-34;
constexpr double kHalfPi3 = 0x1.3198a2e037073p-69;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
constexpr double kHalfPi = 0x1.921fb54442d18p+0;
constexpr double kHalfPiLow = 0x1.1a62633145c07p-54;  // pi/2 minus kHalfPi
// ln 2 in two parts, the first with 32 significant bits.
constexpr double kLn2High = 0x1.62e42feep-1;
constexpr double kLn2Low = 0x1.a39ef35793c76p-33;
constexpr double kOverLn2 = 0x1.71547652b82fep+0;

// Whole number nearest to x, halves away from zero (exact in every libc).
double nearest(double x) {
    return x >= 0 ? std::floor(x + 0.5) : -std::floor(0.5 - x);
}

// Taylor series on |r| <= pi/4, nested so every coefficient is positive; the first left-out
// term is below 1e-16 of the result.
double sinSeries(double r) {
    const double r2 = r * r;
    double p = 1.0 / 1307674368000.0;  // 1/15!
    p = 1.0 / 6227020800.0 - r2 * p;   // 1/13!
    p = 1.0 / 39916800.0 - r2 * p;     // 1/11!
    p = 1.0 / 362880.0 - r2 * p;       // 1/9!
    p = 1.0 / 5040.0 - r2 * p;         // 1/7!
    p = 1.0 / 120.0 - r2 * p;          // 1/5!
    p = 1.0 / 6.0 - r2 * p;            // 1/3!
    return r - r * r2 * p;
}

double cosSeries(double r) {
    const double r2 = r * r;
    double p = 1.0 / 20922789888000.0;  // 1/16!
    p = 1.0 / 87178291200.0 - r2 * p;   // 1/14!
    p = 1.0 / 479001600.0 - r2 * p;     // 1/12!
    p = 1.0 / 3628800.0 - r2 * p;       // 1/10!
    p = 1.0 / 40320.0 - r2 * p;         // 1/8!
    p = 1.0 / 720.0 - r2 * p;           // 1/6!
    p = 1.0 / 24.0 - r2 * p;            // 1/4!
    return (1.0 - 0.5 * r2) + r2 * r2 * p;
}

// x = k * pi/2 + r with |r| <= pi/4; returns r and the quadrant k mod 4.
double reduce(double x, int& quadrant) {
    const double k = nearest(x * kTwoOverPi);
    const double r = ((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
    const double q = k - 4.0 * std::floor(k / 4.0);
    quadrant = int(q);
    return r;
}

// atan for |t| <= tan(pi/16) (about 0.199): its series, odd powers over odd numbers.
double atanSeries(double t) {
    const double t2 = t * t;
    double p = 0;
    for (int n = 25; n >= 3; n -= 2) p = 1.0 / n - t2 * p;
    return t - t * t2 * p;
}

// log(m) for m in [sqrt(1/2), sqrt(2)]: 2 atanh(s), s = (m - 1) / (m + 1), |s| <= 0.172.
double logNearOne(double m) {
    const double s = (m - 1.0) / (m + 1.0);
    const double s2 = s * s;
    double p = 0;
    for (int n = 23; n >= 3; n -= 2) p = 1.0 / n + s2 * p;
    return 2.0 * s + 2.0 * s * s2 * p;
}

// exp(r) for |r| <= ln2 / 2: its Taylor series to r^18.
double expSeries(double r) {
    double p = 1.0;
    for (int n = 18; n >= 1; --n) p = 1.0 + r * p / n;
    return p;
}

double portableLog(double x) {
    int e = 0;
    double m = std::frexp(x, &e);  // x = m * 2^e, m in [0.5, 1): exact
    if (m < 0.70710678118654752) {
        m *= 2.0;
        --e;
    }
    const double de = double(e);
    return de * kLn2High + (logNearOne(m) + de * kLn2Low);
}

double portableExp(double z) {
    if (z > 709.8) return std::numeric_limits<double>::infinity();
    if (z < -745.2) return 0.0;
    const double k = nearest(z * kOverLn2);
    const double r = (z - k * kLn2High) - k * kLn2Low;
    return std::ldexp(expSeries(r), int(k));  // scaling by a power of two is exact
}

}  // namespace

double portableSin(double x) {
    if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
    int q = 0;
    const double r = reduce(x, q);
    switch (q) {
        case 0:
            return sinSeries(r);
        case 1:
            return cosSeries(r);
        case 2:
            return -sinSeries(r);
        default:
            return -cosSeries(r);
    }
}

double portableCos(double x) {
    if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
    int q = 0;
    const double r = reduce(x, q);
    switch (q) {
        case 0:
            return cosSeries(r);
        case 1:
            return -sinSeries(r);
        case 2:
            return -cosSeries(r);
        default:
            return sinSeries(r);
    }
}

double portableAtan(double x) {
    if (std::isnan(x)) return x;
    const bool negative = x < 0;
    double a = std::fabs(x);
    const bool inverted = a > 1.0;
    if (std::isinf(a)) return negative ? -kHalfPi : kHalfPi;
    if (inverted) a = 1.0 / a;
    // Two halvings, atan(a) = 2 atan(a / (1 + sqrt(1 + a^2))), bring a <= 1 below 0.2.
    double t = a / (1.0 + std::sqrt(1.0 + a * a));
    t = t / (1.0 + std::sqrt(1.0 + t * t));
    double result = 4.0 * atanSeries(t);
    if (inverted) result = (kHalfPi - result) + kHalfPiLow;
    return negative ? -result : result;
}

double portablePow(double x, double y) {
    if (y == 0 || x == 1) return 1.0;
    if (std::isnan(x) || std::isnan(y)) return std::numeric_limits<double>::quiet_NaN();
    if (x == 0) return y > 0 ? 0.0 : std::numeric_limits<double>::infinity();
    double sign = 1.0;
    if (x < 0) {
        if (std::floor(y) != y) return std::numeric_limits<double>::quiet_NaN();
        if (std::fmod(std::fabs(y), 2.0) == 1.0) sign = -1.0;
        x = -x;
    }
    if (y == 1) return sign * x;
    return sign * portableExp(y * portableLog(x));
}

}  // namespace engine
