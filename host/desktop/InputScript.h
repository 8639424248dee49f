#pragma once
// Input files: one event per line, "FRAME down|move|up X Y", "FRAME back", "FRAME quit",
// "FRAME shot FILE", and from keys and controllers "FRAME steer X Y" (the held direction, each
// -1..1, y up, until the next steer line) and "FRAME bomb|dash|pause"; on menus and panels the
// keys and controllers give "FRAME focus up|down|left|right" (the focus moves between the
// buttons) and "FRAME press" (the focused button is pressed). Coordinates are design points. Blank lines and
// lines starting with '#' are ignored. The recorder writes the same format, so a recorded run replays
// exactly.
#include <cstdio>
#include <string>
#include <vector>

namespace host {

struct InputEvent {
    enum class Kind { Down, Move, Up, Back, Quit, Shot, Steer, Bomb, Dash, Pause, Focus, Press };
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

class InputRecorder {
  public:
    bool open(const std::string& path);  // false when the file cannot be written
    void record(const InputEvent& e);
    // Writes text as it stands (comment lines of a replay).
    void writeText(const std::string& text);
    ~InputRecorder();

  private:
    std::FILE* file_ = nullptr;
};

}  // namespace host
