/*
 * Builds the comment lines of a recording and reads a whole recording back with strict checks.
 * replayHeader(), stateLine() and endLine() return text and write no file themselves;
 * readRecording() parses the same format into a ReplayInfo, so a change to one side must be
 * matched in the other. It works in two stages: a pass over the lines that checks syntax and
 * order, then the checks that need the end frame.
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
    // Directory iteration order is unspecified, so the paths are sorted to get the same hash for
    // the same tree.
    std::sort(files.begin(), files.end());
    engine::Fingerprint hash;
    std::vector<char> buf(1 << 16);
    for (const fs::path& file : files) {
        const std::string name = fs::relative(file, root, ec).generic_string();
        // The +1 adds the terminating zero, which keeps a name apart from the bytes that follow
        // it.
        hash.addBytes(name.data(), name.size() + 1);
        std::ifstream in(file, std::ios::binary);
        // The last block is usually short: read() fails there but gcount() still holds its size. A
        // file of 70000 bytes gives 65536, then 4464, then 0, which ends the loop.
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

std::string endLine(long frame, uint64_t hash) {
    return "# end " + std::to_string(frame) + " " + engine::Fingerprint::hex(hash) + "\n";
}

namespace {

bool isHash(const std::string& word) {
    return word.size() == 16 && word.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// "FRAME HASH" and nothing else after the word.
bool readFrameAndHash(std::istringstream& words, ReplayInfo::State& s) {
    std::string rest;
    // The last extraction has to fail: a third word makes the line malformed.
    return bool(words >> s.frame >> s.hash) && s.frame >= 0 && isHash(s.hash) && !(words >> rest);
}

constexpr int kMinSide = 64, kMaxSide = 8192;  // the limits of --window

}  // namespace

bool readRecording(const std::string& text, ReplayInfo& info, std::string& error) {
    info = ReplayInfo{};
    std::istringstream in(text);
    std::string line, why, last, endText;
    int lineNo = 0, endLineNo = 0, quitLineNo = 0;
    std::vector<int> eventLines;
    // Captures lineNo and line by reference; the checks after the loop therefore set them to the
    // line at fault before calling it.
    auto fail = [&](const std::string& reason) {
        error = lineError(lineNo, reason, line);
        return false;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        // The getline() that ends the loop can leave line empty, so the text is kept for the check
        // of the last line.
        last = line;
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos) continue;
        // Blank lines were skipped above, so only they may follow the end line; even a comment is
        // refused.
        if (info.end) return fail("text after the end line");
        if (line[first] != '#') {
            InputEvent e;
            if (!parseInputLine(line, e, why)) return fail(why);
            if (e.kind == InputEvent::Kind::Shot) return fail("a shot line does not belong to a recording");
            if (!info.events.empty() && e.frame < info.events.back().frame)
                return fail("frame " + std::to_string(e.frame) + " comes after frame " +
                            std::to_string(info.events.back().frame));
            if (quitLineNo) return fail("an event after the quit");
            if (e.kind == InputEvent::Kind::Quit) quitLineNo = lineNo;
            info.events.push_back(e);
            eventLines.push_back(lineNo);
            continue;
        }
        // Other comments, and unknown words after "# ", pass without an error.
        if (line.rfind("# ", 0) != 0) continue;
        std::istringstream words(line.substr(2));
        std::string word, rest;
        words >> word;
        if (word == "seed") {
            long seed = 0;
            if (!(words >> seed) || (words >> rest)) return fail("malformed seed line");
            info.seed = seed;
        } else if (word == "window") {
            long w = 0, h = 0;
            if (!(words >> w >> h) || (words >> rest)) return fail("malformed window line");
            if (w < kMinSide || h < kMinSide || w > kMaxSide || h > kMaxSide)
                return fail("the window size is outside " + std::to_string(kMinSide) + " to " +
                            std::to_string(kMaxSide) + " pixels a side");
            info.width = int(w);
            info.height = int(h);
        } else if (word == "content") {
            if (!(words >> info.content) || (words >> rest)) return fail("malformed content line");
        } else if (word == "profile") {
            // "# profile " is 10 characters. Cutting there instead of reading words keeps the
            // blanks inside the profile line, and an empty line stays an empty entry.
            info.profileLines.push_back(line.size() > 10 ? line.substr(10) : std::string());
        } else if (word == "state") {
            ReplayInfo::State s{};
            if (!readFrameAndHash(words, s)) return fail("malformed state line");
            // The third state line must be for frame 300 * 3 = 900; a gap, repeat or swap fails at
            // once.
            const long expected = kStateInterval * long(info.states.size() + 1);
            if (s.frame != expected)
                return fail("state line for frame " + std::to_string(s.frame) + " where frame " +
                            std::to_string(expected) + " was due");
            info.states.push_back(s);
        } else if (word == "end") {
            ReplayInfo::State s{};
            if (!readFrameAndHash(words, s)) return fail("malformed end line");
            info.end = s;
            endLineNo = lineNo;
            endText = line;
        }
    }
    line = last;
    if (!text.empty() && text.back() != '\n') return fail("the file is cut inside its last line");
    if (!info.end) {
        error = "no end line: the recording was cut short or not finished";
        return false;
    }
    const long endFrame = info.end->frame;
    lineNo = endLineNo;
    line = endText;
    // A width of 0 means that no window line was read, as an accepted one is at least 64.
    if (!info.seed || !info.width || info.content.empty())
        return fail(std::string("no ") +
                    (!info.seed    ? "seed"
                     : !info.width ? "window"
                                   : "content") +
                    " line before the end");
    // Integer division: an end at frame 1000 needs 1000 / 300 = 3 state lines, at 300, 600 and
    // 900.
    if (long(info.states.size()) != endFrame / kStateInterval)
        return fail("the state lines stop at frame " +
                    std::to_string(long(info.states.size()) * kStateInterval) + " of " +
                    std::to_string(endFrame));
    for (std::size_t i = 0; i < info.events.size(); ++i) {
        const InputEvent& e = info.events[i];
        // Events of frame N come before frame N is stepped: the last due is at the end frame.
        if (e.frame > endFrame || (e.kind == InputEvent::Kind::Quit && e.frame != endFrame)) {
            lineNo = eventLines[i];
            std::istringstream again(text);
            // Reads up to the event's line again, since only its number was kept.
            for (int n = 0; n < lineNo && std::getline(again, line);) ++n;
            return fail(e.kind == InputEvent::Kind::Quit
                            ? "a quit at frame " + std::to_string(e.frame) + " before the end at frame " +
                                  std::to_string(endFrame)
                            : "an event past the end at frame " + std::to_string(endFrame));
        }
    }
    return true;
}

}  // namespace host
