/*
 * Writes and reads the comment lines that turn an input recording into a replay, and fingerprints
 * the asset folder. replayHeader and stateLine produce what readReplayInfo takes apart, so their
 * words and field order must change on both sides together.
 */
#include "host/desktop/Replay.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Fingerprint.h"

namespace host {

std::string contentHash(const std::string& root) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path());
    // The order in which a directory lists its files is unspecified; sorting makes the hash depend
    // on the content alone.
    std::sort(files.begin(), files.end());
    engine::Fingerprint hash;
    std::vector<char> buf(1 << 16);
    for (const fs::path& file : files) {
        const std::string name = fs::relative(file, root, ec).generic_string();
        // The name is relative to root, so a copy of the folder elsewhere hashes the same. The
        // extra byte is the terminating zero, which keeps name and file bytes apart.
        hash.addBytes(name.data(), name.size() + 1);
        std::ifstream in(file, std::ios::binary);
        // The last read comes up short and fails, yet its bytes count: a file of 70000 bytes
        // arrives as 65536 and then 4464.
        while (in.read(buf.data(), std::streamsize(buf.size())) || in.gcount() > 0)
            hash.addBytes(buf.data(), std::size_t(in.gcount()));
    }
    return engine::Fingerprint::hex(hash.value());
}

std::string replayHeader(long seed, int width, int height, const std::string& content,
                         const std::string& profileText) {
    std::ostringstream out;
    out << "# skyraid replay\n";
    out << "# seed " << seed << "\n";
    out << "# window " << width << " " << height << "\n";
    out << "# content " << content << "\n";
    std::istringstream profile(profileText);
    for (std::string line; std::getline(profile, line);) out << "# profile " << line << "\n";
    return out.str();
}

std::string stateLine(long frame, uint64_t hash) {
    return "# state " + std::to_string(frame) + " " + engine::Fingerprint::hex(hash) + "\n";
}

ReplayInfo readReplayInfo(const std::string& text) {
    ReplayInfo info;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("# ", 0) != 0) continue;
        std::istringstream words(line.substr(2));
        std::string word;
        words >> word;
        if (word == "seed") {
            long seed = 0;
            if (words >> seed) info.seed = seed;
        } else if (word == "window") {
            words >> info.width >> info.height;
        } else if (word == "content") {
            words >> info.content;
        } else if (word == "profile") {
            // "# profile " is 10 characters long. Cutting there keeps the line's indentation,
            // which reading by words would lose.
            info.profileLines.push_back(line.size() > 10 ? line.substr(10) : std::string());
        } else if (word == "state") {
            ReplayInfo::State s{};
            if (words >> s.frame >> s.hash) info.states.push_back(s);
        }
    }
    return info;
}

}  // namespace host
