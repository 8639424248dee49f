// Drop rules: the fixed and the random part, one draw per sub-rule, the chances of every rule
// the enemy and boss tables use (exactly over all 100 draws, and over many seeded lrand48
// draws), and malformed rules that drop nothing and are reported once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "game/units/DropRule.h"

namespace {

// Chances of one sub-rule: kind -> draws out of 100 that drop it (kind 0: nothing).
using Chances = std::map<int, int>;

struct RuleCase {
    std::string rule;
    std::vector<int> fixed;        // dropped on every evaluation, in order
    std::vector<Chances> randoms;  // one per sub-rule, in order
};

const RuleCase kRuleCases[] = {
    {"1,1,1,1,5", {1, 1, 1, 1, 5}, {}},
    {"1,0_5:5", {1}, {{{5, 5}, {0, 95}}}},
    {"0_1:45", {}, {{{1, 45}, {0, 55}}}},
    {"0_2:45", {}, {{{2, 45}, {0, 55}}}},
    {"1,1,1_1:40,2:70,3:100", {1, 1, 1}, {{{1, 40}, {2, 30}, {3, 30}}}},
    {"0_4:20,5:40,6:60,7:70,8:90,9:100", {}, {{{4, 20}, {5, 20}, {6, 20}, {7, 10}, {8, 20}, {9, 10}}}},
    {"1,1_1:40,2:70,3:100;2:20,3:40", {1, 1}, {{{1, 40}, {2, 30}, {3, 30}}, {{2, 20}, {3, 20}, {0, 60}}}},
    {"1,1,1_1:40,2:70,3:100;2:20,3:40",
     {1, 1, 1},
     {{{1, 40}, {2, 30}, {3, 30}}, {{2, 20}, {3, 20}, {0, 60}}}},
    // 5:25 never wins: every draw below 25 is taken by 4:30 first; kind 0 drops nothing.
    {"1,1,1,1,2,2,2,2,2,2,2,2,3,3,3,3_4:30,5:25,0:100",
     {1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3},
     {{{4, 30}, {0, 70}}}},
    // A fixed part whose first entry is "0" is skipped whole; without an underscore only the
    // zero entry itself drops nothing.
    {"0,1_2:100", {}, {{{2, 100}}}},
    {"0,1", {1}, {}},
    {"9", {9}, {}},
    {"", {}, {}},
    // Only the text up to the second underscore counts.
    {"1_2:50_3:100", {1}, {{{2, 50}, {0, 50}}}},
    // A kind-0 entry does not end the search.
    {"0_0:50,3:80", {}, {{{3, 80}, {0, 20}}}},
    // Empty parts drop nothing; spaces around numbers and kinds outside 1..10 are accepted.
    {"_1:45", {}, {{{1, 45}, {0, 55}}}},
    {"2_", {2}, {}},
    {" 1, 11 ", {1, 11}, {}},
};

class DropRuleCases : public ::testing::TestWithParam<RuleCase> {};

TEST_P(DropRuleCases, ParsesToItsFixedKindsAndSubRules) {
    const RuleCase& c = GetParam();
    const DropRule rule = DropRule::parse(c.rule);
    ASSERT_TRUE(rule.isValid()) << rule.error();
    EXPECT_EQ(rule.fixedKinds(), c.fixed);
    ASSERT_EQ(rule.subRules().size(), c.randoms.size());
}

// Every draw 0..99 of each sub-rule, counted: the exact chances.
TEST_P(DropRuleCases, EachSubRuleDropsWithItsChanceOverAllHundredDraws) {
    const RuleCase& c = GetParam();
    const DropRule rule = DropRule::parse(c.rule);
    ASSERT_EQ(rule.subRules().size(), c.randoms.size());
    for (std::size_t i = 0; i < c.randoms.size(); ++i) {
        SCOPED_TRACE(i);
        Chances counted;
        for (int r = 0; r < 100; ++r) ++counted[DropRule::pick(rule.subRules()[i], r)];
        EXPECT_EQ(counted, c.randoms[i]);
    }
}

// One evaluation takes one draw per sub-rule, in order, and drops the fixed kinds first.
TEST_P(DropRuleCases, RollDropsFixedKindsThenOnePickPerSubRuleFromItsOwnDraw) {
    const RuleCase& c = GetParam();
    const DropRule rule = DropRule::parse(c.rule);
    // Draws well above 100, so the remainder is what counts.
    const std::vector<long> script = {100 * 7 + 3, 100 * 91 + 65, 100 * 12 + 99};
    std::size_t used = 0;
    const std::vector<int> dropped = rule.roll([&] { return script[used++ % script.size()]; });
    EXPECT_EQ(used, c.randoms.size());
    std::vector<int> expected = c.fixed;
    for (std::size_t i = 0; i < rule.subRules().size(); ++i) {
        const int kind = DropRule::pick(rule.subRules()[i], int(script[i % script.size()] % 100));
        if (kind != 0) expected.push_back(kind);
    }
    EXPECT_EQ(dropped, expected);
}

// Many evaluations with the game's generator: each kind turns up as often as the chances say
// (summed over the sub-rules), within 1.5 % of the evaluations (over 4 standard deviations).
TEST_P(DropRuleCases, SeededDrawsMatchTheChances) {
    const RuleCase& c = GetParam();
    const DropRule rule = DropRule::parse(c.rule);
    constexpr int kRolls = 20000;
    srand48(20261224);
    std::map<int, int> seen;  // kind -> pickups beyond the fixed ones
    for (int i = 0; i < kRolls; ++i) {
        const std::vector<int> dropped = rule.roll();
        ASSERT_GE(dropped.size(), c.fixed.size());
        ASSERT_TRUE(std::equal(c.fixed.begin(), c.fixed.end(), dropped.begin()));
        for (std::size_t k = c.fixed.size(); k < dropped.size(); ++k) ++seen[dropped[k]];
    }
    std::map<int, double> expected;
    for (const Chances& chances : c.randoms)
        for (const auto& [kind, count] : chances)
            if (kind != 0) expected[kind] += count / 100.0 * kRolls;
    for (const auto& [kind, count] : expected)
        EXPECT_NEAR(seen[kind], count, 0.015 * kRolls) << "kind " << kind;
    for (const auto& [kind, count] : seen) EXPECT_TRUE(expected.count(kind)) << "unexpected kind " << kind;
}

INSTANTIATE_TEST_SUITE_P(TableRules, DropRuleCases, ::testing::ValuesIn(kRuleCases));

struct MalformedCase {
    std::string rule;
    std::string why;  // part of the log line
};

const MalformedCase kMalformed[] = {
    {"1,,2", "kind \"\" is not a number"},
    {"1,1,", "kind \"\" is not a number"},
    {"a,1", "kind \"a\" is not a number"},
    {"5x", "kind \"5x\" is not a number"},
    {"x_1:45", "kind \"x\" is not a number"},
    {"0_4", "chance \"4\" has no colon"},
    {"0_4:x", "chance \"4:x\" is not kind:threshold"},
    {"0_:30", "chance \":30\" is not kind:threshold"},
    {"1_4:30;", "chance \"\" has no colon"},
    {"1_;4:30", "chance \"\" has no colon"},
    {"1_4:30,,5:20", "chance \"\" has no colon"},
    {"99999999999", "kind \"99999999999\" is not a number"},
};

class MalformedDropRules : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedDropRules, DropNothingDrawNothingAndAreLoggedOnce) {
    const MalformedCase& c = GetParam();
    const DropRule rule = DropRule::parse(c.rule);
    EXPECT_FALSE(rule.isValid());
    EXPECT_NE(rule.error().find(c.why), std::string::npos) << rule.error();
    EXPECT_TRUE(rule.fixedKinds().empty());
    EXPECT_TRUE(rule.subRules().empty());

    const std::string line = "drop rule \"" + c.rule + "\" dropped nothing: " + rule.error();
    const int before = engine::Log::count(line);
    int draws = 0;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(rule.roll([&] { return ++draws; }).empty());
        EXPECT_TRUE(DropRule::parse(c.rule).roll().empty());
    }
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(engine::Log::count(line) - before, 1) << line;
}

INSTANTIATE_TEST_SUITE_P(Rules, MalformedDropRules, ::testing::ValuesIn(kMalformed));

}  // namespace
