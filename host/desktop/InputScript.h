#pragma once
// Input files: one event per line, "FRAME down|move|up X Y", "FRAME back", "FRAME quit",
// "FRAME shot FILE", and from keys and controllers "FRAME steer X Y" (the held direction, each
// -1..1, y up, until the next steer line) and "FRAME bomb|dash|pause"; on menus and panels the
// keys and controllers give "FRAME focus up|down|left|right" (the focus moves between the
// buttons) and "FRAME press" (the focused button is pressed). Coordinates are design points.
// Blank lines and lines starting with '#' are ignored. Frames never go back: a line whose frame
// is below an earlier line's is refused. The recorder writes the same format, so a recorded run
// replays exactly.
#include <cstdio>
#include <string>
#include <vector>

namespace host {

struct InputEvent {
    // Background and Foreground: the window or tab went out of sight and came back; the game
    // stops its frames in between, so a replay must do the same at the same frames.
    enum class Kind {
        Down,
        Move,
        Up,
        Back,
        Quit,
        Shot,
        Steer,
        Bomb,
        Dash,
        Pause,
        Focus,
        Press,
        Background,
        Foreground
    };
    // Focus: which way, in the game's numbering (0 up, 1 down, 2 left, 3 right).
    enum class Way { Up, Down, Left, Right };
    long frame = 0;
    Kind kind = Kind::Quit;
    float x = 0, y = 0;  // Down, Move, Up: design point; Steer: direction
    std::string file;    // Shot only
    Way way = Way::Up;   // Focus only
};

// Parses the text; on failure returns false with a message naming the line.
bool parseInputScript(const std::string& text, std::vector<InputEvent>& events, std::string& error);

// One event line (not blank, not a comment); on failure false with why (the line not named).
bool parseInputLine(const std::string& line, InputEvent& event, std::string& why);

// "line N: why: 'TEXT'" with TEXT cut to a length a terminal shows and its control bytes
// escaped, so a hostile file cannot flood or steer the terminal.
std::string lineError(int lineNumber, const std::string& why, const std::string& line);

std::string formatInputEvent(const InputEvent& e);

// Hands out the events due at a frame, in file order.
class InputScript {
  public:
    explicit InputScript(std::vector<InputEvent> events);
    // Events whose frame is <= frame that were not handed out yet.
    std::vector<InputEvent> take(long frame);
    bool finished() const { return next_ >= events_.size(); }

  private:
    std::vector<InputEvent> events_;
    std::size_t next_ = 0;
};

// Writes a recording. A plain file (or a new one) is written under a temporary name next to
// it and renamed over it by finish(), so a crash or a full disk leaves the old file whole;
// anything else (a device, a pipe) is written directly. Every write is checked.
class InputRecorder {
  public:
    InputRecorder() = default;
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;
    // False with the reason when the file cannot be written.
    bool open(const std::string& path, std::string& error);
    bool isOpen() const { return file_ != nullptr; }
    void record(const InputEvent& e);
    // Writes text as it stands (comment lines of a replay).
    void writeText(const std::string& text);
    // Completes the file: flushed, synced, closed and renamed into place. False with the
    // reason when any write failed; the target is then left as it was.
    bool finish(std::string& error);
    // Stops without touching the target: the temporary file is removed.
    void abandon();
    ~InputRecorder() { abandon(); }

  private:
    std::FILE* file_ = nullptr;
    std::string path_, writing_;  // the target, and the file written (the target or its temporary)
    int error_ = 0;               // first failed write
};

}  // namespace host
