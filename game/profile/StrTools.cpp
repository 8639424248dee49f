/*
 * Small stateless helpers over the standard string types; splitText scans through a string_view,
 * so only the pieces it appends are copied.
 */
#include "game/profile/StrTools.h"

#include <cstring>
#include <string_view>

std::string StrTools::toDecimal(int n) {
    return std::to_string(n);
}

void StrTools::splitText(const char* text, const char* separators, std::vector<std::string>& out) {
    if (text == nullptr || *text == '\0') return;
    const std::string_view s(text);
    const std::string_view seps(separators ? separators : "");
    // With "1,,2," and "," the pieces start at 0 and 3, giving "1" and "2"; null separators give
    // the whole text as one piece.
    std::size_t pos = s.find_first_not_of(seps);
    while (pos != std::string_view::npos) {
        const std::size_t end = s.find_first_of(seps, pos);
        out.emplace_back(s.substr(pos, end == std::string_view::npos ? s.size() - pos : end - pos));
        if (end == std::string_view::npos) break;
        pos = s.find_first_not_of(seps, end);
    }
}

bool StrTools::sameText(const char* a, const char* b) {
    // With a null on either side the pointers themselves are compared, so strcmp gets two real
    // texts.
    if (a == nullptr || b == nullptr) return a == b;
    return std::strcmp(a, b) == 0;
}

int StrTools::indexOfText(const std::string& text, const std::string& part) {
    const std::size_t pos = text.find(part);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}
