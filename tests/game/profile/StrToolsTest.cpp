/*
 * Pins down the text helpers on ordinary input and at their edges: null pointers, empty strings
 * and the limits of int. The helpers are called directly and need no fixture.
 */
#include <gtest/gtest.h>

#include <climits>

#include "game/profile/StrTools.h"

namespace {

struct SplitCase {
    const char* text;
    const char* separators;
    std::vector<std::string> pieces;
};

class StrSplitTest : public ::testing::TestWithParam<SplitCase> {};

// The list starts with one entry so that clearing it, rather than appending to it, would fail.
TEST_P(StrSplitTest, CutsLikeStrtokAndAppends) {
    const SplitCase& c = GetParam();
    std::vector<std::string> out = {"kept"};
    StrTools::splitText(c.text, c.separators, out);
    std::vector<std::string> expected = {"kept"};
    expected.insert(expected.end(), c.pieces.begin(), c.pieces.end());
    EXPECT_EQ(out, expected);
}

// Each character of the separator string cuts by itself, and empty pieces are dropped: "1,,2"
// gives 1 and 2. Null text adds nothing, while null or empty separators leave the text in one
// piece.
INSTANTIATE_TEST_SUITE_P(Cases, StrSplitTest,
                         ::testing::Values(SplitCase{"a,b,", ",", {"a", "b"}}, SplitCase{"", ",", {}},
                                           SplitCase{nullptr, ",", {}}, SplitCase{"1,,2", ",", {"1", "2"}},
                                           SplitCase{",,,", ",", {}}, SplitCase{",a", ",", {"a"}},
                                           SplitCase{"abc", ",", {"abc"}},
                                           SplitCase{"1,0_5:5", ",_:", {"1", "0", "5", "5"}},
                                           SplitCase{"a b;;c ", " ;", {"a", "b", "c"}},
                                           SplitCase{"a,b", "", {"a,b"}},
                                           SplitCase{"a,b", nullptr, {"a,b"}}));

TEST(StrToolsTest, SplitsNestWithoutDisturbingEachOther) {
    // strtok would lose its place in the outer text here.
    std::vector<std::string> outer;
    StrTools::splitText("1:40,2:70;3:100", ",;", outer);
    std::vector<std::string> all;
    // Each outer piece is cut again into one shared list, so "1:40" adds 1 and 40, in order.
    for (const std::string& piece : outer) StrTools::splitText(piece.c_str(), ":", all);
    EXPECT_EQ(all, (std::vector<std::string>{"1", "40", "2", "70", "3", "100"}));
}

// INT_MIN is the hard case, since its magnitude, 2147483648, does not fit in an int.
TEST(StrToolsTest, ItoAWritesPlainDecimal) {
    EXPECT_EQ(StrTools::toDecimal(0), "0");
    EXPECT_EQ(StrTools::toDecimal(500), "500");
    EXPECT_EQ(StrTools::toDecimal(-15), "-15");
    EXPECT_EQ(StrTools::toDecimal(INT_MAX), "2147483647");
    EXPECT_EQ(StrTools::toDecimal(INT_MIN), "-2147483648");
}

// Case and trailing spaces count. Null equals only null, so a null pointer does not match real
// text.
TEST(StrToolsTest, IsSameComparesBytes) {
    EXPECT_TRUE(StrTools::sameText("NO", "NO"));
    EXPECT_FALSE(StrTools::sameText("NO", "no"));
    EXPECT_FALSE(StrTools::sameText("NO", "NO "));
    EXPECT_TRUE(StrTools::sameText("", ""));
    EXPECT_FALSE(StrTools::sameText(nullptr, "NO"));
    EXPECT_TRUE(StrTools::sameText(nullptr, nullptr));
}

// Positions count from 0 and -1 means not found. "1a" stands at 1 and 5 in "p1a,p1a", and the
// first wins.
TEST(StrToolsTest, IndexOfFindsFirstOccurrence) {
    EXPECT_EQ(StrTools::indexOfText("c500", "c"), 0);
    EXPECT_EQ(StrTools::indexOfText("500", "c"), -1);
    EXPECT_EQ(StrTools::indexOfText("p1a,p1a", "1a"), 1);
    EXPECT_EQ(StrTools::indexOfText("", "a"), -1);
}

}  // namespace
