#pragma once
// Integer sums that stop at int's range instead of overflowing: stored values come from a
// file that may hold anything.
#include <algorithm>
#include <climits>
#include <cmath>

inline int toIntSaturated(double v) {
    return static_cast<int>(
        std::clamp(std::trunc(v), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

inline int addSaturated(int a, int b) {
    return toIntSaturated(static_cast<double>(a) + static_cast<double>(b));
}
