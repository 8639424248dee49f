#pragma once
// Conversion of the scalar texts of level and bullet files, with the C library's atoi/atof
// meaning: the leading number counts, text without one is 0.
#include <string>

namespace ContentText {

int toInt(const std::string& text);
float toFloat(const std::string& text);
// True when the whole text (surrounding blanks aside) is one number; the content checker uses
// it to flag values that would silently read as 0 or lose a tail.
bool isInt(const std::string& text);
bool isNumber(const std::string& text);

}  // namespace ContentText
