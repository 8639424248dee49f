#pragma once
// The drop rule of an enemy plane or a boss: which pickups it leaves when it is shot down.
//
//   "1,1,5"          a fixed list: every non-zero kind drops one pickup, in order.
//   "FIXED_RANDOM"   the fixed list (skipped whole when its first entry is "0"), then the random
//                    part: sub-rules separated by ';', each a list "kind:threshold,...". Every
//                    sub-rule takes one draw r = random mod 100; its first entry with r < threshold
//                    and a non-zero kind drops one pickup (a kind-0 entry never ends the search).
//                    Text after a second '_' is ignored. Either part may be empty.
//
// Every kind and threshold is an integer, spaces around it allowed. A rule with any other entry
// (empty, not a number, an entry of the random part without its colon) is malformed: it drops
// nothing, and the first evaluation of each malformed text writes one log line naming it.
#include <functional>
#include <string>
#include <vector>

class DropRule {
  public:
    struct Chance {
        int kind = 0;
        int threshold = 0;  // drops when the draw (0..99) is below it
        bool operator==(const Chance&) const = default;
    };
    using SubRule = std::vector<Chance>;
    // Non-negative random numbers; the game draws from lrand48.
    using Draw = std::function<long()>;

    static DropRule parse(const std::string& text);

    bool isValid() const { return error_.empty(); }
    // What is wrong with a malformed rule; empty when valid.
    const std::string& error() const { return error_; }
    const std::string& text() const { return text_; }
    // Kinds that drop on every evaluation, in order (zero entries left out).
    const std::vector<int>& fixedKinds() const { return fixed_; }
    const std::vector<SubRule>& subRules() const { return subRules_; }

    // The kind a sub-rule yields for the draw r (0..99); 0 when it drops nothing.
    static int pick(const SubRule& rule, int r);
    // The kinds of one evaluation in drop order: the fixed ones, then one draw per sub-rule.
    // A malformed rule yields nothing and reports itself once.
    std::vector<int> roll(const Draw& draw) const;
    // The same with lrand48.
    std::vector<int> roll() const;

  private:
    void reportOnce() const;

    std::string text_;
    std::string error_;
    std::vector<int> fixed_;
    std::vector<SubRule> subRules_;
};
