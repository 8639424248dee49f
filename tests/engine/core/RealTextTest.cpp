// The snprintf-built real texts must write exactly what std::to_chars writes, since saved files
// and content fingerprints carry them and the browser build has no floating-point to_chars.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/base/RealText.h"

namespace {

std::string toCharsText(double v) {
    char buf[1200];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

std::string toCharsFixedText(double v) {
    char buf[1200];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return std::string(buf, res.ptr);
}

void expectSameAsToChars(double v) {
    ASSERT_EQ(engine::shortestRealText(v), toCharsText(v)) << std::hexfloat << v;
    ASSERT_EQ(engine::fixedRealText(v), toCharsFixedText(v)) << std::hexfloat << v;
}

TEST(RealText, KnownTexts) {
    struct Case {
        double value;
        const char* shortest;
        const char* fixed;
    };
    const Case cases[] = {
        {0.0, "0", "0"},
        {-0.0, "-0", "-0"},
        {0.5, "0.5", "0.5"},
        {12600, "12600", "12600"},
        {1e5, "1e+05", "100000"},
        {0.0001, "1e-04", "0.0001"},
        {-2.25, "-2.25", "-2.25"},
        {0.1, "0.1", "0.1"},
        {1e22, "1e+22", "10000000000000000000000"},
        {123456789012, "123456789012", "123456789012"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::shortestRealText(c.value), c.shortest) << c.value;
        EXPECT_EQ(engine::fixedRealText(c.value), c.fixed) << c.value;
        expectSameAsToChars(c.value);
    }
}

TEST(RealText, MatchesToCharsOnRandomBitPatterns) {
    std::mt19937_64 rng(19);
    for (int i = 0; i < 20000; ++i) {
        const uint64_t bits = rng();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        if (std::isfinite(v)) expectSameAsToChars(v);
    }
}

TEST(RealText, MatchesToCharsOnGameSizedValues) {
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> range(-1e6, 1e6);
    for (int i = 0; i < 20000; ++i) {
        const double v = range(rng);
        expectSameAsToChars(v);
        expectSameAsToChars(std::round(v * 100) / 100);  // prices, speeds with two decimals
        expectSameAsToChars(double(float(v / 1000)));    // floats widened, as positions are
    }
}

// Powers of two (where the gap below a value is half the gap above) and m * 10^e over the
// whole range, the cases where a digit search most easily picks the wrong neighbour.
TEST(RealText, MatchesToCharsAtPowersOfTwoAndTen) {
    for (int e = -1074; e <= 1023; ++e) expectSameAsToChars(std::ldexp(1.0, e));
    for (int e = -320; e <= 308; ++e)
        for (int m = 1; m < 100; m += 7) expectSameAsToChars(m * std::pow(10.0, e));
}

}  // namespace
