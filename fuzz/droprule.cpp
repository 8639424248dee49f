// Drop rules: any text parses; a valid rule's evaluation yields at most its fixed kinds plus
// one pickup per sub-rule, each a non-zero kind, and PickupType gives every kind a pickup
// record. The draws come from the input's last bytes, so the fuzzer steers them too.
#include "game/units/DropRule.h"

#include <cstring>

#include "fuzz/FuzzSupport.h"
#include "game/units/PickupType.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::inputText(data, size);
    const DropRule rule = DropRule::parse(text);
    fuzz::check(rule.text() == text, "the rule lost its text");
    if (!rule.isValid()) {
        fuzz::check(rule.fixedKinds().empty() && rule.subRules().empty(), "a malformed rule kept entries");
        // Not evaluated: each malformed text is remembered for its one log line, so millions of
        // distinct texts would only fill memory.
        return 0;
    }
    std::size_t next = 0;
    const DropRule::Draw draw = [&]() -> long {
        if (size == 0) return 0;
        long r = 0;
        std::memcpy(&r, data + (next++ % size), 1);
        return r * 7919 + static_cast<long>(next);
    };
    const std::vector<int> kinds = rule.roll(draw);
    fuzz::check(kinds.size() <= rule.fixedKinds().size() + rule.subRules().size(),
                "more pickups than the rule allows");
    fuzz::check(next == rule.subRules().size(), "not one draw per sub-rule");
    for (int kind : kinds) {
        fuzz::check(kind != 0, "a kind-0 pickup dropped");
        const PickupType item = PickupType::ofKind(kind, 10, 320, 480);
        fuzz::check(item.kind == kind, "the pickup record lost its kind");
    }
    for (const DropRule::SubRule& sub : rule.subRules())
        for (int r = 0; r < 100; r += 33) DropRule::pick(sub, r);
    fuzz::finishInput();
    return 0;
}
