#pragma once
// Opens a TrueType font and draws a line with it, as labels do, to tell a usable font file
// from a damaged or truncated one.
#include <string>

namespace engine {

// True when the font opens and draws; else false with the reason. fsPath is a filesystem path.
bool fontFileDraws(const std::string& fsPath, std::string& why);

}  // namespace engine
