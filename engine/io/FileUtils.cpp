/*
 * Resolves asset names to paths under one root, reads whole files, and picks the asset root and
 * data folder from the environment. The asset readers and exists go through fullPathFor, where an
 * empty result means the name was refused, while readFile takes any filesystem path and skips that
 * check. Both folders live in one shared instance, filled with defaults on construction and
 * replaceable afterwards. Failure to make the data folder is only logged; the path is returned all
 * the same.
 */
#include "engine/io/FileUtils.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/base/Log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

std::string executableDir() {
    // /proc/self/exe links to the running binary, so the result does not depend on the working
    // directory. If the link cannot be read, the empty string makes assetRootBeside give up too.
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return exe.parent_path().string();
}

}  // namespace

std::string FileUtils::assetRootBeside(const std::string& programDir) {
    if (programDir.empty()) return {};
    const fs::path dir(programDir);
    // The build-tree layout wins when both exist. For a program in /opt/bin the second candidate
    // normalizes to /opt/share/skyraid/assets.
    for (const fs::path& candidate : {dir / "assets", dir / ".." / "share" / "skyraid" / "assets"}) {
        std::error_code ec;
        if (fs::is_directory(candidate, ec)) return candidate.lexically_normal().string();
    }
    return {};
}

std::string FileUtils::defaultAssetRoot() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("SKYRAID_ASSETS"); env && *env) return env;
    if (std::string beside = assetRootBeside(executableDir()); !beside.empty()) return beside;
    return "assets";
}

std::string FileUtils::defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return (fs::path(xdg) / "skyraid").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / ".local" / "share" / "skyraid").string();
    return "skyraid-data";
}

namespace {

template <typename Container>
std::optional<Container> readWhole(const std::string& fsPath) {
    std::error_code ec;
    if (!fs::is_regular_file(fsPath, ec)) return std::nullopt;
    std::ifstream in(fsPath, std::ios::binary);
    if (!in) return std::nullopt;
    // The extra parentheses keep this from being parsed as a function declaration.
    Container out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return out;
}

}  // namespace

FileUtils::FileUtils() : assetRoot_(defaultAssetRoot()), dataDir_(defaultDataDir()) {}

FileUtils& FileUtils::shared() {
    static FileUtils instance;
    return instance;
}

void FileUtils::setAssetRoot(std::string dir) {
    assetRoot_ = std::move(dir);
}

bool FileUtils::isSafeAssetPath(const std::string& path) {
    // A NUL is refused because system calls take C strings and would stop reading the path there.
    if (path.empty() || path.front() == '/' || path.find('\0') != std::string::npos) return false;
    std::size_t start = 0;
    // Walks the components between slashes. "a/../b" is refused at its second component, while
    // "a..b/c" passes because only a whole component equal to ".." counts. The <= also visits the
    // empty component after a trailing slash, after which start is size + 1 and the loop ends.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

std::string FileUtils::printableText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass the c < 0x20
        // test; the cast keeps them out of it.
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7f) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            // High half first: 0x1b gives digits 1 and 11, written \x1b.
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

std::string FileUtils::fullPathFor(const std::string& path) const {
    if (!isSafeAssetPath(path)) {
        log("refused asset path: %s", printableText(path).c_str());
        return {};
    }
    return (fs::path(assetRoot_) / path).string();
}

bool FileUtils::exists(const std::string& path) const {
    std::string full = fullPathFor(path);
    std::error_code ec;
    return !full.empty() && fs::is_regular_file(full, ec);
}

std::optional<std::string> FileUtils::readText(const std::string& path) const {
    std::string full = fullPathFor(path);
    if (full.empty()) return std::nullopt;
    return readWhole<std::string>(full);
}

std::optional<std::vector<uint8_t>> FileUtils::readBytes(const std::string& path) const {
    std::string full = fullPathFor(path);
    if (full.empty()) return std::nullopt;
    return readWhole<std::vector<uint8_t>>(full);
}

void FileUtils::setDataDir(std::string dir) {
    dataDir_ = std::move(dir);
    // A new folder gets its own failure line.
    dataDirReported_ = false;
}

std::string FileUtils::dataDir() {
    std::error_code ec;
    fs::create_directories(dataDir_, ec);
    // Asked again by every part that stores something: one line for the folder is enough.
    if (ec && !dataDirReported_) {
        dataDirReported_ = true;
        log("could not create data folder %s: %s", dataDir_.c_str(), ec.message().c_str());
    }
    return dataDir_;
}

std::optional<std::string> FileUtils::readFile(const std::string& fsPath) {
    return readWhole<std::string>(fsPath);
}

}  // namespace engine
