/*
 * Reads drop text into a rule once and evaluates it as often as asked. parse cuts the text at its
 * first underscore, fills fixed_ from the left part and subRules_ from the right one, and at the
 * first bad entry gives both up and stores the reason in error_. That string doubles as the
 * validity flag, which roll checks before it draws anything. A valid roll copies the fixed kinds
 * and lets pick add at most one kind for each sub-rule.
 */
#include "game/units/DropRule.h"

#include <charconv>
#include <cstdlib>
#include <optional>
#include <set>

#include "engine/base/Log.h"
#include "engine/base/LoggedOnce.h"

namespace {

// Pieces between separators, empty ones kept (so "1,,2" shows its empty entry).
std::vector<std::string> splitKeepingEmpty(const std::string& text, char separator) {
    // There is at least one piece, even for empty text, so parse may call front() on the result.
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        pieces.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return pieces;
        start = end + 1;
    }
}

// An integer with optional spaces around it and an optional sign; nothing else.
std::optional<int> readInteger(const std::string& entry) {
    const std::size_t first = entry.find_first_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    const std::size_t last = entry.find_last_not_of(' ');
    const char* begin = entry.data() + first;
    const char* end = entry.data() + last + 1;
    // std::from_chars accepts a minus sign but no plus sign, so a plus has to be stepped over
    // first.
    if (*begin == '+') ++begin;
    int value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    // The end check rejects trailing characters: " 12 " gives 12, while "12x" and "1 2" give
    // nothing. A number too large for int fails through the error code.
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

}  // namespace

DropRule DropRule::parse(const std::string& text) {
    DropRule rule;
    rule.text_ = text;
    const std::size_t underscore = text.find('_');
    // Without an underscore the position is npos and substr takes the whole text, so a plain list
    // is all fixed part.
    const std::string fixedPart = text.substr(0, underscore);
    std::string randomPart;
    if (underscore != std::string::npos) {
        const std::size_t second = text.find('_', underscore + 1);
        randomPart = text.substr(underscore + 1,
                                 second == std::string::npos ? std::string::npos : second - underscore - 1);
    }
    // Entries read before the bad one are thrown away too, so a malformed rule never drops half of
    // its list.
    auto fail = [&rule](const std::string& why) {
        rule.fixed_.clear();
        rule.subRules_.clear();
        rule.error_ = why;
        return rule;
    };

    if (!fixedPart.empty()) {
        const std::vector<std::string> entries = splitKeepingEmpty(fixedPart, ',');
        // All entries are read before a leading zero can count: "0,x_1:50" is malformed, not a
        // rule with its fixed part switched off.
        for (const std::string& entry : entries) {
            const std::optional<int> kind = readInteger(entry);
            if (!kind) return fail("kind " + quoted(entry) + " is not a number");
            if (*kind != 0) rule.fixed_.push_back(*kind);
        }
        // With a random part, a leading "0" switches the whole fixed list off.
        if (underscore != std::string::npos && entries.front() == "0") rule.fixed_.clear();
    }

    if (!randomPart.empty()) {
        // A trailing ';' leaves an empty sub-rule whose single entry has no colon, so "1:50;" is
        // malformed.
        for (const std::string& subText : splitKeepingEmpty(randomPart, ';')) {
            SubRule sub;
            for (const std::string& entry : splitKeepingEmpty(subText, ',')) {
                const std::size_t colon = entry.find(':');
                if (colon == std::string::npos) return fail("chance " + quoted(entry) + " has no colon");
                const std::optional<int> kind = readInteger(entry.substr(0, colon));
                const std::optional<int> threshold = readInteger(entry.substr(colon + 1));
                if (!kind || !threshold) return fail("chance " + quoted(entry) + " is not kind:threshold");
                sub.push_back({*kind, *threshold});
            }
            rule.subRules_.push_back(std::move(sub));
        }
    }
    return rule;
}

int DropRule::pick(const SubRule& rule, int r) {
    for (const Chance& chance : rule) {
        // Thresholds are cumulative and order matters. With "1:30,2:50" a draw of 10 gives kind 1,
        // 40 gives kind 2 and 80 gives nothing, so kind 2 has 20 chances in 100, not 50.
        if (chance.kind != 0 && r < chance.threshold) return chance.kind;
    }
    return 0;
}

std::vector<int> DropRule::roll(const Draw& draw) const {
    if (!isValid()) {
        reportOnce();
        return {};
    }
    std::vector<int> kinds = fixed_;
    for (const SubRule& sub : subRules_) {
        // The draw must not be negative, or the remainder would fall below 0 and pass thresholds
        // it should not.
        const int kind = pick(sub, static_cast<int>(draw() % 100));
        if (kind != 0) kinds.push_back(kind);
    }
    return kinds;
}

std::vector<int> DropRule::roll() const {
    return roll([] { return lrand48(); });
}

void DropRule::reportOnce() const {
    // Each malformed text once per run: a level may spawn the same bad rule fifty times.
    static engine::LoggedOnce<std::string> reported;
    if (reported.firstTime(text_))
        engine::log("drop rule %s dropped nothing: %s", quoted(text_).c_str(), error_.c_str());
}
