/*
 * Resolves a font name to a file path. pathFor() reduces the name to a stem, looks among the
 * assets and then in the system directories, falls back to kDefaultFont, and remembers the outcome
 * under the name as given.
 */
#include "engine/text/FontLocator.h"

#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace engine {

namespace {

// A font name is a plain file stem ("DejaVuSans-Bold"); "fonts/X.ttf" and "X.ttf" are accepted
// and reduced to the stem. Anything with another folder in it is not a font name.
std::string stemOf(const std::string& name) {
    std::string s = name;
    // "fonts/Title.ttf" becomes "Title". An empty result tells find() there is nothing to look
    // for, which leads pathFor() to the default font.
    if (s.rfind("fonts/", 0) == 0) s = s.substr(6);
    if (s.size() > 4 && s.compare(s.size() - 4, 4, ".ttf") == 0) s.resize(s.size() - 4);
    if (s.empty() || s.find('/') != std::string::npos || s.find('\0') != std::string::npos || s == "." ||
        s == "..")
        return {};
    return s;
}

}  // namespace

FontLocator::FontLocator() : systemDirs_{"/usr/share/fonts/truetype/dejavu"} {}

FontLocator& FontLocator::shared() {
    static FontLocator instance;
    return instance;
}

void FontLocator::setSystemDirs(std::vector<std::string> dirs) {
    systemDirs_ = std::move(dirs);
    // Remembered paths came from the old directories.
    resolved_.clear();
}

void FontLocator::clearCache() {
    resolved_.clear();
}

std::string FontLocator::find(const std::string& stem) const {
    if (stem.empty()) return {};
    FileUtils& files = FileUtils::shared();
    const std::string asset = "fonts/" + stem + ".ttf";
    if (files.exists(asset)) return files.fullPathFor(asset);
    // With an error code, is_regular_file() returns false for an unreadable path instead of
    // throwing.
    std::error_code ec;
    for (const std::string& dir : systemDirs_) {
        std::filesystem::path p = std::filesystem::path(dir) / (stem + ".ttf");
        if (std::filesystem::is_regular_file(p, ec)) return p.string();
    }
    return {};
}

std::string FontLocator::pathFor(const std::string& fontName) {
    for (const auto& [name, path] : resolved_) {
        if (name == fontName) return path;
    }
    std::string path = find(stemOf(fontName));
    if (path.empty()) {
        path = find(kDefaultFont);
        if (path.empty()) {
            log("font %s not found, and neither is %s", fontName.c_str(), kDefaultFont);
        } else if (fontName != kDefaultFont) {
            logInfo("font %s not found, using %s", fontName.c_str(), kDefaultFont);
        }
    }
    // Fallbacks and empty results are stored too, so a name is looked up and logged once; a font
    // file added later is seen only after the cache is cleared.
    resolved_.emplace_back(fontName, path);
    return path;
}

}  // namespace engine
