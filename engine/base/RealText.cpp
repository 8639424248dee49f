#include "engine/base/RealText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine {

namespace {

// The shortest digit string that reads back as `value` (|value| > 0, finite): its digits
// without the point, and the decimal exponent of the first digit.
struct ShortestDigits {
    std::string digits;
    int exponent = 0;
};

// `mantissa` times ten to `scale`, as digits and the exponent of the first digit.
ShortestDigits digitsOf(unsigned long long mantissa, int scale) {
    ShortestDigits out;
    out.digits = std::to_string(mantissa);
    out.exponent = int(out.digits.size()) - 1 + scale;
    while (out.digits.size() > 1 && out.digits.back() == '0') out.digits.pop_back();
    return out;
}

bool readsBack(unsigned long long mantissa, int scale, double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%llue%d", mantissa, scale);
    return std::strtod(buf, nullptr) == std::fabs(value);
}

ShortestDigits shortestDigits(double value) {
    char buf[64];
    unsigned long long mantissa = 0;
    int scale = 0;
    for (int precision = 0; precision <= 16; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*e", precision, std::fabs(value));
        mantissa = 0;
        const char* p = buf;
        for (; *p && *p != 'e'; ++p)
            if (*p != '.') mantissa = mantissa * 10 + unsigned(*p - '0');
        scale = std::atoi(p + 1) - precision;
        if (readsBack(mantissa, scale, value)) return digitsOf(mantissa, scale);
        // Next to a power of two the gap below is half the gap above, so a neighbour of the
        // correctly rounded digits may read back where they do not.
        if (readsBack(mantissa + 1, scale, value)) return digitsOf(mantissa + 1, scale);
        if (mantissa > 1 && readsBack(mantissa - 1, scale, value)) return digitsOf(mantissa - 1, scale);
    }
    return digitsOf(mantissa, scale);
}

std::string fixedFrom(const ShortestDigits& d, double value) {
    std::string text = value < 0 ? "-" : "";
    const int length = int(d.digits.size());
    if (d.exponent < 0) {
        text += "0.";
        text.append(std::size_t(-d.exponent - 1), '0');
        text += d.digits;
    } else if (length <= d.exponent + 1) {
        // A whole number: written out exactly, every digit of the binary value.
        char buf[400];
        std::snprintf(buf, sizeof buf, "%.0f", std::fabs(value));
        text += buf;
    } else {
        text += d.digits.substr(0, std::size_t(d.exponent + 1));
        text += '.';
        text += d.digits.substr(std::size_t(d.exponent + 1));
    }
    return text;
}

std::string scientificFrom(const ShortestDigits& d, bool negative) {
    std::string text = negative ? "-" : "";
    text += d.digits[0];
    if (d.digits.size() > 1) {
        text += '.';
        text += d.digits.substr(1);
    }
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
    return text + exponent;
}

// Texts that need no digit search: zero, infinities, NaN (as to_chars writes them).
bool specialText(double value, std::string& text) {
    if (std::isnan(value)) {
        text = std::signbit(value) ? "-nan" : "nan";
        return true;
    }
    if (std::isinf(value)) {
        text = value < 0 ? "-inf" : "inf";
        return true;
    }
    if (value == 0) {
        text = std::signbit(value) ? "-0" : "0";
        return true;
    }
    return false;
}

}  // namespace

std::string shortestRealText(double value) {
    std::string text;
    if (specialText(value, text)) return text;
    const ShortestDigits d = shortestDigits(value);
    std::string fixed = fixedFrom(d, value);
    std::string scientific = scientificFrom(d, value < 0);
    return scientific.size() < fixed.size() ? scientific : fixed;
}

std::string fixedRealText(double value) {
    std::string text;
    if (specialText(value, text)) return text;
    return fixedFrom(shortestDigits(value), value);
}

}  // namespace engine
