#pragma once
// Shortest round-trip decimal text of a double, built on snprintf so that it writes the same
// bytes on every C library (the wasm libc++ has no floating-point std::to_chars). The results
// equal std::to_chars(first, last, value) and std::to_chars(..., std::chars_format::fixed).
#include <string>

namespace engine {

// The shorter of the plain and the exponent form ("0.5", "1e-04", "12600"), plain on a tie.
std::string shortestRealText(double value);
// Plain decimal notation only ("100000", "0.0001").
std::string fixedRealText(double value);

}  // namespace engine
