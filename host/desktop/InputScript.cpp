#include "host/desktop/InputScript.h"

#include <algorithm>
#include <iterator>
#include <sstream>

namespace host {

namespace {

// Events without arguments, by their word.
struct PlainEvent {
    InputEvent::Kind kind;
    const char* word;
};
constexpr PlainEvent kPlainEvents[] = {
    {InputEvent::Kind::Back, "back"}, {InputEvent::Kind::Quit, "quit"},   {InputEvent::Kind::Bomb, "bomb"},
    {InputEvent::Kind::Dash, "dash"}, {InputEvent::Kind::Pause, "pause"}, {InputEvent::Kind::Press, "press"},
};

constexpr const char* kWayWords[] = {"up", "down", "left", "right"};

const char* plainWord(InputEvent::Kind kind) {
    for (const PlainEvent& p : kPlainEvents)
        if (p.kind == kind) return p.word;
    return nullptr;
}

}  // namespace

bool parseInputScript(const std::string& text, std::vector<InputEvent>& events, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream ls(line);
        InputEvent e;
        std::string word;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why + ": '" + line + "'";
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
            e.way = InputEvent::Way(found - std::begin(kWayWords));
        } else if (word == "shot") {
            e.kind = InputEvent::Kind::Shot;
            if (!(ls >> e.file)) return fail("expected a file name");
        } else {
            return fail("unknown event '" + word + "'");
        }
        std::string rest;
        if (ls >> rest) return fail("unexpected text after the event");
        events.push_back(e);
    }
    // Replays run in frame order; keep file order among events of one frame.
    std::stable_sort(events.begin(), events.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
    return true;
}

std::string formatInputEvent(const InputEvent& e) {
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
            return std::to_string(e.frame) + " " + plainWord(e.kind);
        case InputEvent::Kind::Focus:
            return std::to_string(e.frame) + " focus " + kWayWords[int(e.way)];
        case InputEvent::Kind::Shot:
            return std::to_string(e.frame) + " shot " + e.file;
    }
    return {};
}

InputScript::InputScript(std::vector<InputEvent> events) : events_(std::move(events)) {}

std::vector<InputEvent> InputScript::take(long frame) {
    std::vector<InputEvent> due;
    while (next_ < events_.size() && events_[next_].frame <= frame) due.push_back(events_[next_++]);
    return due;
}

bool InputRecorder::open(const std::string& path) {
    file_ = std::fopen(path.c_str(), "w");
    return file_ != nullptr;
}

void InputRecorder::record(const InputEvent& e) {
    if (!file_) return;
    std::fprintf(file_, "%s\n", formatInputEvent(e).c_str());
    std::fflush(file_);
}

void InputRecorder::writeText(const std::string& text) {
    if (!file_) return;
    std::fputs(text.c_str(), file_);
    std::fflush(file_);
}

InputRecorder::~InputRecorder() {
    if (file_) std::fclose(file_);
}

}  // namespace host
