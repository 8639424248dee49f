#pragma once
// Asset paths and the writable data folder. Every path the game names is relative to the
// asset root; absolute paths and paths with a ".." component are refused with a log line, so
// nothing read from a file can steer a read outside the root.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
  public:
    static FileUtils& shared();

    // Default: $SKYRAID_ASSETS, else "assets" next to the executable, else "./assets".
    void setAssetRoot(std::string dir);
    const std::string& assetRoot() const { return assetRoot_; }

    // True for a relative, non-empty path without ".." components (no log).
    static bool isSafeAssetPath(const std::string& path);
    // Filesystem path of an asset; empty (and one line "refused asset path: PATH") when refused.
    // The logged PATH is whole and escaped (printableText), so a NUL byte cannot hide its tail.
    std::string fullPathFor(const std::string& path) const;
    // Text for a log line: control bytes as \xNN (\n, \r, \t by name), backslash doubled;
    // everything else, UTF-8 included, as it is.
    static std::string printableText(const std::string& text);
    bool exists(const std::string& path) const;  // regular file under the root
    std::optional<std::string> readText(const std::string& path) const;
    std::optional<std::vector<uint8_t>> readBytes(const std::string& path) const;

    // Writable folder for the profile. Default: $XDG_DATA_HOME/skyraid, else
    // ~/.local/share/skyraid. Created on demand when dataDir() is asked for.
    void setDataDir(std::string dir);
    std::string dataDir();

    // The defaults, read from the environment each call. The asset root: $SKYRAID_ASSETS, else
    // the folder beside the running program (assetRootBeside), else "assets".
    static std::string defaultAssetRoot();
    // The asset folder of a program in programDir: programDir/assets in a build tree,
    // programDir/../share/skyraid/assets where it is installed; empty when neither exists.
    static std::string assetRootBeside(const std::string& programDir);
    static std::string defaultDataDir();

    // Reads a whole file by filesystem path (no asset-root rules); nullopt when unreadable.
    static std::optional<std::string> readFile(const std::string& fsPath);

  private:
    FileUtils();
    std::string assetRoot_;
    std::string dataDir_;
    bool dataDirReported_ = false;  // the folder could not be made and that was logged
};

}  // namespace engine
