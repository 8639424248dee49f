// The game's own sine, cosine, arc tangent and power: close to the C library's, and giving the
// same bits on every build (the browser build checks the same fingerprint through replays).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "engine/base/Fingerprint.h"
#include "engine/base/PortableMath.h"

namespace {

TEST(PortableMath, CloseToTheCLibrary) {
    struct Range {
        double low, high;
    };
    std::mt19937_64 rng(11);
    for (const Range r : {Range{-1, 1}, Range{-7, 7}, Range{-1000, 1000}, Range{-2e5, 2e5}}) {
        std::uniform_real_distribution<double> pick(r.low, r.high);
        for (int i = 0; i < 20000; ++i) {
            const double x = pick(rng);
            ASSERT_NEAR(engine::portableSin(x), std::sin(x), 4e-16) << x;
            ASSERT_NEAR(engine::portableCos(x), std::cos(x), 4e-16) << x;
            ASSERT_NEAR(engine::portableAtan(x), std::atan(x), 8e-16 * std::fabs(std::atan(x)) + 1e-300) << x;
        }
    }
    std::uniform_real_distribution<double> base(0, 2), power(-10, 10);
    for (int i = 0; i < 20000; ++i) {
        const double x = base(rng), y = power(rng);
        const double want = std::pow(x, y);
        // exp(y log x): the error grows with |y log x|, as for any pow built that way.
        const double tolerance = 8e-16 * (1 + std::fabs(y * std::log(x))) * want;
        ASSERT_NEAR(engine::portablePow(x, y), want, tolerance) << x << " ^ " << y;
    }
}

TEST(PortableMath, ExactValuesAndEdges) {
    EXPECT_EQ(engine::portableSin(0.0), 0.0);
    EXPECT_EQ(engine::portableCos(0.0), 1.0);
    EXPECT_EQ(engine::portableAtan(0.0), 0.0);
    EXPECT_DOUBLE_EQ(engine::portableAtan(1.0), std::atan(1.0));
    EXPECT_DOUBLE_EQ(engine::portableAtan(HUGE_VAL), std::atan(HUGE_VAL));
    EXPECT_DOUBLE_EQ(engine::portableAtan(-1e300), -std::atan(1e300));
    EXPECT_EQ(engine::portablePow(0.0, 2.0), 0.0);
    EXPECT_EQ(engine::portablePow(1.0, 7.5), 1.0);
    EXPECT_EQ(engine::portablePow(3.0, 0.0), 1.0);
    EXPECT_EQ(engine::portablePow(0.25, 1.0), 0.25);
    EXPECT_DOUBLE_EQ(engine::portablePow(-2.0, 3.0), -8.0);
    EXPECT_TRUE(std::isnan(engine::portablePow(-2.0, 0.5)));
    EXPECT_TRUE(std::isnan(engine::portableSin(HUGE_VAL)));
    // The float forms the eases and rotations use.
    EXPECT_EQ(engine::portablePow(2.0f, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(engine::portablePow(2.0f, -10.0f), 1.0f / 1024);
    EXPECT_FLOAT_EQ(engine::portableSin(float(M_PI / 2)), 1.0f);
}

// The bits themselves: a change of algorithm, of constants or a fused multiply-add slipping in
// (-ffp-contract must stay off) changes this fingerprint, and with it every recorded replay.
TEST(PortableMath, BitsStayTheSame) {
    engine::Fingerprint f;
    std::mt19937_64 rng(2027);
    std::uniform_real_distribution<double> angle(-50, 50), base(0, 1), power(0.1, 8);
    for (int i = 0; i < 5000; ++i) {
        f.add(engine::portableSin(angle(rng)));
        f.add(engine::portableCos(angle(rng)));
        f.add(engine::portableAtan(angle(rng)));
        f.add(engine::portablePow(base(rng), power(rng)));
    }
    EXPECT_EQ(engine::Fingerprint::hex(f.value()), "4bc44a6ebb0e5fa5");
}

}  // namespace
