/*
 * Converts input events to and from text lines, plays them back by frame and records them to a
 * file. parseInputScript checks each line through parseInputLine and enforces frame order, which
 * InputScript::take relies on. InputRecorder writes what formatInputEvent produces, and its first
 * write error is held until finish reports it. A recording reaches its target name only through
 * finish; abandoning it removes the temporary file.
 */
#include "host/desktop/InputScript.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <sstream>

#include "engine/io/FileUtils.h"
#include "engine/io/FileWrite.h"

namespace host {

namespace {

// Events without arguments, by their word.
struct PlainEvent {
    InputEvent::Kind kind;
    const char* word;
};
// Used in both directions, word to kind when parsing and kind to word when formatting, so one row
// here keeps the two in step.
constexpr PlainEvent kPlainEvents[] = {
    {InputEvent::Kind::Back, "back"},
    {InputEvent::Kind::Quit, "quit"},
    {InputEvent::Kind::Bomb, "bomb"},
    {InputEvent::Kind::Dash, "dash"},
    {InputEvent::Kind::Pause, "pause"},
    {InputEvent::Kind::Press, "press"},
    {InputEvent::Kind::Background, "background"},
    {InputEvent::Kind::Foreground, "foreground"},
};

// Indexed by InputEvent::Way in both directions, so the order must match that enum.
constexpr const char* kWayWords[] = {"up", "down", "left", "right"};

const char* plainWord(InputEvent::Kind kind) {
    for (const PlainEvent& p : kPlainEvents)
        if (p.kind == kind) return p.word;
    // Null means the kind has no row. formatInputEvent appends the result to a string, so each
    // kind it sends here needs a row in the table.
    return nullptr;
}

}  // namespace

std::string lineError(int lineNumber, const std::string& why, const std::string& line) {
    constexpr std::size_t kShown = 80;
    // The cut comes before the escaping, so the limit counts bytes of the raw line: one of 100
    // bytes shows its first 80 and "...".
    const std::string shown = line.size() > kShown ? line.substr(0, kShown) + "..." : line;
    return "line " + std::to_string(lineNumber) + ": " + why + ": '" +
           engine::FileUtils::printableText(shown) + "'";
}

// Fields are stored as they are read, so a failed line leaves e partly filled. Callers should pass
// a fresh event, as parseInputScript does.
bool parseInputLine(const std::string& line, InputEvent& e, std::string& why) {
    std::istringstream ls(line);
    std::string word;
    auto fail = [&](const std::string& reason) {
        why = reason;
        return false;
    };
    if (!(ls >> e.frame) || e.frame < 0) return fail("expected a frame number");
    if (!(ls >> word)) return fail("expected an event");
    if (word == "down" || word == "move" || word == "up") {
        e.kind = word == "down"   ? InputEvent::Kind::Down
                 : word == "move" ? InputEvent::Kind::Move
                                  : InputEvent::Kind::Up;
        if (!(ls >> e.x >> e.y)) return fail("expected X Y");
    } else if (word == "steer") {
        e.kind = InputEvent::Kind::Steer;
        if (!(ls >> e.x >> e.y)) return fail("expected X Y");
        // Written as "not inside" so that a NaN, which fails every comparison, would be refused as
        // well.
        if (!(e.x >= -1 && e.x <= 1 && e.y >= -1 && e.y <= 1)) return fail("steering goes from -1 to 1");
    } else if (auto plain = std::find_if(std::begin(kPlainEvents), std::end(kPlainEvents),
                                         [&](const PlainEvent& p) { return word == p.word; });
               plain != std::end(kPlainEvents)) {
        e.kind = plain->kind;
    } else if (word == "focus") {
        e.kind = InputEvent::Kind::Focus;
        std::string way;
        if (!(ls >> way)) return fail("expected up, down, left or right");
        const auto* found = std::find(std::begin(kWayWords), std::end(kWayWords), way);
        if (found == std::end(kWayWords)) return fail("expected up, down, left or right");
        // The offset in the word list is the enum value: "left" is at 2, which is Way::Left.
        e.way = InputEvent::Way(found - std::begin(kWayWords));
    } else if (word == "shot") {
        e.kind = InputEvent::Kind::Shot;
        if (!(ls >> e.file)) return fail("expected a file name");
        // At least five characters means a name before the ending: "a.png" passes, ".png" does
        // not. The size test also comes first to keep size() - 4 from wrapping on short names.
        if (e.file.size() < 5 || e.file.compare(e.file.size() - 4, 4, ".png") != 0)
            return fail("a shot is saved as a PNG picture: its name ends in .png");
    } else {
        return fail("unknown event '" + word + "'");
    }
    std::string rest;
    // Reading skips white space, so a trailing carriage return is accepted. A second word is not,
    // which also rules out shot names with spaces and comments after an event.
    if (ls >> rest) return fail("unexpected text after the event");
    return true;
}

// Events are appended without clearing the list, and those read before a bad line stay in it.
bool parseInputScript(const std::string& text, std::vector<InputEvent>& events, std::string& error) {
    std::istringstream in(text);
    std::string line, why;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        InputEvent e;
        if (!parseInputLine(line, e, why)) {
            error = lineError(lineNo, why, line);
            return false;
        }
        // Replays run in frame order: a frame that goes back is a damaged or edited file.
        if (!events.empty() && e.frame < events.back().frame) {
            error = lineError(lineNo,
                              "frame " + std::to_string(e.frame) + " comes after frame " +
                                  std::to_string(events.back().frame),
                              line);
            return false;
        }
        events.push_back(e);
    }
    return true;
}

std::string formatInputEvent(const InputEvent& e) {
    // Only the coordinate events use this buffer; the others build strings, so a long shot name is
    // not cut.
    char buf[512];
    switch (e.kind) {
        case InputEvent::Kind::Down:
        case InputEvent::Kind::Move:
        case InputEvent::Kind::Up:
        case InputEvent::Kind::Steer: {
            const char* w = e.kind == InputEvent::Kind::Down   ? "down"
                            : e.kind == InputEvent::Kind::Move ? "move"
                            : e.kind == InputEvent::Kind::Up   ? "up"
                                                               : "steer";
            // Nine significant digits give back the very same float: a replay moves exactly as the run did.
            std::snprintf(buf, sizeof buf, "%ld %s %.9g %.9g", e.frame, w, double(e.x), double(e.y));
            return buf;
        }
        case InputEvent::Kind::Back:
        case InputEvent::Kind::Quit:
        case InputEvent::Kind::Bomb:
        case InputEvent::Kind::Dash:
        case InputEvent::Kind::Pause:
        case InputEvent::Kind::Press:
        case InputEvent::Kind::Background:
        case InputEvent::Kind::Foreground:
            return std::to_string(e.frame) + " " + plainWord(e.kind);
        case InputEvent::Kind::Focus:
            return std::to_string(e.frame) + " focus " + kWayWords[int(e.way)];
        case InputEvent::Kind::Shot:
            return std::to_string(e.frame) + " shot " + e.file;
    }
    return {};
}

InputScript::InputScript(std::vector<InputEvent> events) : events_(std::move(events)) {}

// The loop stops at the first later event, so events must be in frame order. Skipped frames lose
// nothing: with events at frames 3 and 5, take(5) returns both, and a second take(5) returns none.
std::vector<InputEvent> InputScript::take(long frame) {
    std::vector<InputEvent> due;
    while (next_ < events_.size() && events_[next_].frame <= frame) due.push_back(events_[next_++]);
    return due;
}

bool InputRecorder::open(const std::string& path, std::string& error) {
    path_ = path;
    struct stat st {};
    // A path that cannot be examined, such as a new file, counts as plain. Devices and pipes are
    // opened directly, because a rename would put a regular file in their place.
    const bool plain = ::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode);
    writing_ = plain ? engine::temporaryNameFor(path) : path;
    errno = 0;
    file_ = std::fopen(writing_.c_str(), "w");
    if (!file_) error = std::strerror(errno ? errno : EIO);
    return file_ != nullptr;
}

void InputRecorder::record(const InputEvent& e) {
    writeText(formatInputEvent(e) + "\n");
}

void InputRecorder::writeText(const std::string& text) {
    // After the first error later text is dropped, so error_ keeps the original reason for finish
    // to report.
    if (!file_ || error_) return;
    errno = 0;
    // Flushed at once: a run that is killed keeps what it played in the temporary file.
    if (std::fputs(text.c_str(), file_) < 0 || std::fflush(file_) != 0) error_ = errno ? errno : EIO;
}

bool InputRecorder::finish(std::string& error) {
    // Nothing is open, so error stays as the caller passed it.
    if (!file_) return false;
    errno = 0;
    // EINVAL is let through because fsync gives it for targets that cannot be synced, such as a
    // pipe.
    if (!error_ && (std::fflush(file_) != 0 || (::fsync(fileno(file_)) != 0 && errno != EINVAL)))
        error_ = errno ? errno : EIO;
    // Closing happens even after an error, to release the handle, and can itself report a failed
    // write. It must come before the rename, so that only a completed file takes the target's
    // name.
    if (std::fclose(file_) != 0 && !error_) error_ = errno ? errno : EIO;
    file_ = nullptr;
    if (!error_ && writing_ != path_ && std::rename(writing_.c_str(), path_.c_str()) != 0)
        error_ = errno ? errno : EIO;
    if (error_) {
        // Only a temporary file is removed; a device or pipe written directly is left alone.
        if (writing_ != path_) std::remove(writing_.c_str());
        error = std::strerror(error_);
        return false;
    }
    return true;
}

void InputRecorder::abandon() {
    // After finish the handle is null, so the destructor's call does nothing to the completed
    // recording.
    if (!file_) return;
    std::fclose(file_);
    file_ = nullptr;
    if (writing_ != path_) std::remove(writing_.c_str());
}

}  // namespace host
