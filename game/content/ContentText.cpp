/*
 * Reads numbers leniently through toInt and toFloat, which take a leading number and give 0
 * without one, while isInt and isNumber tell whether the number fills the whole text.
 */
#include "game/content/ContentText.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

bool onlyBlanksFrom(const char* p) {
    while (*p && std::isspace(static_cast<unsigned char>(*p))) ++p;
    return *p == '\0';
}

}  // namespace

namespace ContentText {

int toInt(const std::string& text) {
    // strtol instead of atoi: same reading, but an out-of-range number saturates instead of
    // being undefined.
    const long v = std::strtol(text.c_str(), nullptr, 10);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

float toFloat(const std::string& text) {
    return static_cast<float>(std::strtod(text.c_str(), nullptr));
}

bool isInt(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it, so a leftover ERANGE would reject a
    // good number.
    errno = 0;
    const long v = std::strtol(begin, &end, 10);
    // "12 " passes, while "12x" and blank text fail.
    return end != begin && errno == 0 && v >= INT_MIN && v <= INT_MAX && onlyBlanksFrom(end);
}

bool isNumber(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    std::strtod(begin, &end);
    return end != begin && onlyBlanksFrom(end);
}

}  // namespace ContentText
