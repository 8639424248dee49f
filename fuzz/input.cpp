// Input files and replays: any text parses or is refused with a message naming a line; what
// parses comes out in frame order, and the recorder's format of those events reads back as the
// very same events. The same text read as a recording is accepted or refused without a crash,
// and what it accepts runs in frame order within its end.
#include "fuzz/FuzzSupport.h"
#include "host/desktop/InputScript.h"
#include "host/desktop/Replay.h"

namespace {

bool sameEvent(const host::InputEvent& a, const host::InputEvent& b) {
    // The recorder writes coordinates with nine significant digits: a float comes back exactly.
    return a.frame == b.frame && a.kind == b.kind && a.x == b.x && a.y == b.y && a.file == b.file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::inputText(data, size);
    host::ReplayInfo info;
    std::string why;
    if (host::readRecording(text, info, why)) {
        for (const host::InputEvent& e : info.events)
            fuzz::check(e.frame <= info.end->frame && e.kind != host::InputEvent::Kind::Shot,
                        "a recording accepted with an event past its end or a shot");
        fuzz::check(info.width >= 64 && info.height >= 64 && info.width <= 8192 && info.height <= 8192,
                    "a recording accepted with a window outside the limits");
    }
    std::vector<host::InputEvent> events;
    std::string error;
    if (!host::parseInputScript(text, events, error)) {
        fuzz::check(error.rfind("line ", 0) == 0, "a refusal that names no line");
        return 0;
    }
    std::string recorded;
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (i > 0) fuzz::check(events[i - 1].frame <= events[i].frame, "events out of frame order");
        recorded += host::formatInputEvent(events[i]) + "\n";
    }
    std::vector<host::InputEvent> again;
    if (!host::parseInputScript(recorded, again, error)) fuzz::fail("a recorded file is refused: " + error);
    fuzz::check(again.size() == events.size(), "the recorded file has another number of events");
    for (std::size_t i = 0; i < events.size(); ++i)
        if (!sameEvent(events[i], again[i]))
            fuzz::fail("event " + std::to_string(i) + " changed through the recorder");
    host::InputScript script(events);
    long frame = 0;
    while (!script.finished() && frame < 1000) script.take(frame++);
    return 0;
}
