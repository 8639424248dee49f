#pragma once
// Font names are file stems: "DejaVuSans" is "fonts/DejaVuSans.ttf" under the asset root.
// Where the asset root has no such file, the system font folders are searched; a name found
// nowhere logs once and falls back to DejaVuSans.
#include <string>
#include <vector>

namespace engine {

class FontLocator {
  public:
    static FontLocator& shared();
    static constexpr const char* kDefaultFont = "DejaVuSans";

    // Filesystem path of the font file; empty when not even the default font exists.
    std::string pathFor(const std::string& fontName);
    // Folders searched after the asset root's fonts/ (default: the system DejaVu folder).
    void setSystemDirs(std::vector<std::string> dirs);
    void clearCache();  // forget resolved names (after the asset root changed)

  private:
    FontLocator();
    std::string find(const std::string& stem) const;
    std::vector<std::string> systemDirs_;
    std::vector<std::pair<std::string, std::string>> resolved_;  // name -> path, few entries
};

}  // namespace engine
