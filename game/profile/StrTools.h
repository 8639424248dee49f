#pragma once
// Small string helpers used for number formatting, list parsing and comparisons.
#include <string>
#include <vector>

class StrTools {
  public:
    // Decimal text of n, with a minus sign when negative.
    static std::string toDecimal(int n);
    // Appends to out the pieces of text separated by runs of any of the separator characters,
    // strtok-style: no empty pieces, leading and trailing separators produce nothing. out is
    // not cleared. Unlike strtok it keeps no hidden state, so splits may nest.
    static void splitText(const char* text, const char* separators, std::vector<std::string>& out);
    // Byte-for-byte equality; two null pointers are equal, null and a text are not.
    static bool sameText(const char* a, const char* b);
    // Position of the first occurrence of part in text, -1 when absent.
    static int indexOfText(const std::string& text, const std::string& part);
};
