// Recordings that cannot lie: a whole, untouched recording reads; every tampered or cut one is
// refused naming its line. The recorder replaces its file only when the run is complete, and
// every write of the desktop program is checked to its close.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/desktop/InputScript.h"
#include "host/desktop/MemoryLog.h"
#include "host/desktop/Options.h"
#include "host/desktop/Replay.h"

using namespace host;
namespace fs = std::filesystem;

namespace {

// Sixteen hex digits, shared by the state lines and the end line. Reading a recording checks its
// form and order without running the game, so the digits need not belong to a real run.
constexpr const char* kHash = "0123456789abcdef";

// A whole recording: header, events, a state line every 300 frames and the end line.
std::string wholeRecording() {
    std::string text = replayHeader(42, 480, 720, "00aa00bb00cc00dd", "<plist><dict/></plist>");
    text += "10 down 320 430\n12 up 320 430\n";
    text += "# state 300 " + std::string(kHash) + "\n";
    text += "400 steer 1 0\n";
    text += "# state 600 " + std::string(kHash) + "\n";
    text += "700 bomb\n";
    text += "# state 900 " + std::string(kHash) + "\n";
    text += "1000 quit\n";
    // The end frame equals the quit's frame. With a state line every 300 frames, a run of 1000 has
    // them at 300, 600 and 900; the next would be 1200.
    text += "# end 1000 " + std::string(kHash) + "\n";
    return text;
}

// The recording with `from` replaced by `to` (once).
std::string edited(const std::string& from, const std::string& to) {
    std::string text = wholeRecording();
    // Only the first match is replaced, so the search text must be long enough to hit the intended
    // line. If it is not found, the test fails at once instead of trying an unedited recording.
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

std::string readAll(const std::string& path) {
    // Binary mode keeps every byte as it is on disk. A file that cannot be opened reads as an
    // empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A folder of its own for one test, removed with everything in it when the object goes out of
// scope, also after a fatal check has left the test early.
class TempFolder {
  public:
    TempFolder() {
        char tmpl[] = "/tmp/skyraid-recording-XXXXXX";
        if (mkdtemp(tmpl)) path_ = tmpl;
    }
    ~TempFolder() {
        // The overload with an error code reports a failed removal instead of throwing, and an
        // exception leaving a destructor would end the program.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    // The order of a directory listing is unspecified, so callers compare either the count or a
    // list with a single name.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(path_)) names.push_back(e.path().filename().string());
        return names;
    }

  private:
    std::string path_;
};

}  // namespace

TEST(Recording, WholeRecordingReads) {
    ReplayInfo info;
    std::string error;
    ASSERT_TRUE(readRecording(wholeRecording(), info, error)) << error;
    EXPECT_EQ(*info.seed, 42);
    EXPECT_EQ(info.width, 480);
    EXPECT_EQ(info.states.size(), 3u);
    // Fatal, because the end is optional and the next line dereferences it.
    ASSERT_TRUE(info.end);
    EXPECT_EQ(info.end->frame, 1000);
    // Down, up, steer, bomb and quit; the lines that start with # are kept apart and do not count
    // as events.
    EXPECT_EQ(info.events.size(), 5u);
    EXPECT_EQ(info.profileLines, std::vector<std::string>{"<plist><dict/></plist>"});
}

TEST(Recording, TamperedOrCutRecordingsAreRefusedNamingTheLine) {
    const std::string whole = wholeRecording();
    const std::string endLine = "# end 1000 " + std::string(kHash) + "\n";
    // Each row changes one thing in the whole recording. Quitting at 400 leaves the bomb at 700
    // behind it, while quitting at 950 stops short of the end at 1000. An end moved to 1300 lacks
    // the state line due at 1200. Cutting five characters takes "cdef" and the newline, leaving
    // twelve hash digits; cutting one leaves a complete-looking end line that is still refused.
    const struct {
        const char* name;
        std::string text;
        const char* says;  // part of the reason; "line " is always said but for a missing end
    } kCases[] = {
        {"malformed state line", edited("# state 300 " + std::string(kHash), "# state 300 zzzz"),
         "line 8: malformed state line"},
        {"state frame never reached",
         edited("# state 900 " + std::string(kHash), "# state 999999999 " + std::string(kHash)),
         "line 12: state line for frame 999999999"},
        {"negative state frame",
         edited("# state 300 " + std::string(kHash), "# state -300 " + std::string(kHash)),
         "line 8: malformed state line"},
        {"state line left out", edited("# state 600 " + std::string(kHash) + "\n", ""),
         "state line for frame 900"},
        {"early quit", edited("400 steer 1 0", "400 quit"), "an event after the quit"},
        {"early quit at the last event", edited("1000 quit", "950 quit"),
         "a quit at frame 950 before the end"},
        {"events out of order", edited("12 up 320 430", "5 up 320 430"),
         "line 7: frame 5 comes after frame 10"},
        {"event past the end", edited("1000 quit", "1200 bomb"), "an event past the end at frame 1000"},
        {"events after the end line", whole + "1001 bomb\n", "text after the end line"},
        {"shot line", edited("700 bomb", "700 shot /tmp/x.png"),
         "a shot line does not belong to a recording"},
        {"no end line", edited(endLine, ""), "no end line"},
        {"cut in half", whole.substr(0, whole.size() / 2), ""},
        {"cut inside the end line", whole.substr(0, whole.size() - 5), "line 14: malformed end line"},
        {"cut before the end line's newline", whole.substr(0, whole.size() - 1), "cut inside its last line"},
        {"end frame changed", edited("# end 1000", "# end 1300"),
         "the state lines stop at frame 900 of 1300"},
        {"window too large", edited("# window 480 720", "# window 30000 30000"),
         "line 3: the window size is outside 64 to 8192"},
        {"window too small", edited("# window 480 720", "# window 63 720"), "outside 64 to 8192"},
        {"window huge", edited("# window 480 720", "# window 99999999 99999999"), "outside 64 to 8192"},
        {"malformed seed", edited("# seed 42", "# seed 4x2"), "line 2: malformed seed line"},
        {"no seed", edited("# seed 42\n", ""), "no seed line"},
        {"no content", edited("# content 00aa00bb00cc00dd\n", ""), "no content line"},
        {"broken event", edited("700 bomb", "700 jump"), "line 11: unknown event"},
    };
    for (const auto& c : kCases) {
        ReplayInfo info;
        std::string error;
        EXPECT_FALSE(readRecording(c.text, info, error)) << c.name;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
        // Two rows may lack a line number: a missing end has no line to point at, and the halfway
        // cut falls wherever the text's length puts it, so its message is left open.
        if (std::string(c.name) != "no end line" && std::string(c.name) != "cut in half") {
            // Searching backwards from position 0 can match only at the start, so this tests that
            // the message begins with "line ".
            EXPECT_EQ(error.rfind("line ", 0), 0u) << c.name << ": " << error;
        }
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.name;
    }
}

TEST(InputScript, FramesOutOfOrderAreRefusedWithTheLine) {
    std::vector<InputEvent> ev;
    std::string err;
    EXPECT_FALSE(parseInputScript("10 down 1 2\n# note\n12 up 1 2\n11 back\n", ev, err));
    EXPECT_EQ(err, "line 4: frame 11 comes after frame 12: '11 back'");
    ev.clear();
    EXPECT_TRUE(parseInputScript("10 down 1 2\n10 up 1 2\n", ev, err)) << err;  // one frame twice is fine
}

TEST(InputScript, ShotsAreNamedAsPngPictures) {
    std::vector<InputEvent> ev;
    std::string err;
    EXPECT_FALSE(parseInputScript("3 shot x.jpg\n", ev, err));
    EXPECT_NE(err.find("PNG"), std::string::npos) << err;
    // An extension alone is not a name, so ".png" is refused although it ends correctly.
    EXPECT_FALSE(parseInputScript("3 shot .png\n", ev, err));
    EXPECT_TRUE(parseInputScript("3 shot a.png\n", ev, err)) << err;
}

TEST(InputScript, RefusedLineIsCutAndItsControlBytesEscaped) {
    std::vector<InputEvent> ev;
    std::string err;
    // The run of A's is a separate string because A is also a hex digit: written straight after
    // \x07 in one literal, it would be read as part of the escape.
    const std::string hostile = "3 jump \x1b]2;owned\x07" + std::string(20000, 'A') + "\n";
    EXPECT_FALSE(parseInputScript(hostile, ev, err));
    EXPECT_LT(err.size(), 200u) << err;
    EXPECT_EQ(err.find('\x1b'), std::string::npos);
    EXPECT_EQ(err.find('\x07'), std::string::npos);
    // The doubled backslashes look for the escape spelled out as visible characters, where the raw
    // bytes must be gone. The dots before the closing quote show that the line was cut.
    EXPECT_NE(err.find("\\x1b]2;owned\\x07AAA"), std::string::npos) << err;
    EXPECT_NE(err.find("...'"), std::string::npos) << err;
}

TEST(InputRecorder, ReplacesItsFileOnlyWhenFinished) {
    TempFolder dir;
    const std::string file = dir / "run.txt";
    // The unnamed stream is closed at the end of this statement, so the old text is in the file
    // before the recorder opens it.
    std::ofstream(file) << "the old recording\n";
    {
        InputRecorder rec;
        std::string error;
        ASSERT_TRUE(rec.open(file, error)) << error;
        rec.writeText("# seed 1\n");
        EXPECT_EQ(readAll(file), "the old recording\n");  // a crash here leaves the old file whole
        // While recording there are two files: the old one and the recorder's unfinished one
        // beside it.
        EXPECT_EQ(dir.entries().size(), 2u);
        ASSERT_TRUE(rec.finish(error)) << error;
    }
    EXPECT_EQ(readAll(file), "# seed 1\n");
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"run.txt"});
    {
        InputRecorder rec;  // a run that fails before its end
        std::string error;
        ASSERT_TRUE(rec.open(file, error));
        rec.writeText("# seed 2\n");
    }
    // Without a finish, the recorder's end discards the new text: the earlier recording stays, and
    // no unfinished file is left beside it.
    EXPECT_EQ(readAll(file), "# seed 1\n");
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"run.txt"});
}

TEST(InputRecorder, FullDiskFailsWithTheReason) {
    InputRecorder rec;
    std::string error;
    ASSERT_TRUE(rec.open("/dev/full", error)) << error;  // a device is written directly
    rec.writeText("# seed 1\n");
    // Every write to /dev/full fails for lack of space. Opening it works and writeText reports
    // nothing here, so finish is where the failure must surface, with the system's own wording.
    EXPECT_FALSE(rec.finish(error));
    EXPECT_EQ(error, "No space left on device");
}

TEST(MemoryLog, FullDiskIsRefusedAtOnce) {
    MemoryLog log;
    // Unlike the recorder, the log has to find out while opening, so its first output must be
    // forced out there and not wait in a buffer.
    EXPECT_FALSE(log.open("/dev/full"));
    std::string error;
    EXPECT_TRUE(log.close(error));  // nothing open: nothing failed later
}

TEST(Options, EmptyValuesAndPicturesNotNamedPngAreRefused) {
    const std::vector<std::vector<const char*>> bad = {{"--data-dir", ""},           {"--input", ""},
                                                       {"--screenshot", "x.jpg"},    {"--screenshot", "png"},
                                                       {"--pattern-sheet", "x.gif"}, {"--record", ""}};
    // Each row is copied, because the program name is inserted in front. After that the option
    // itself is args[1], which labels a failure.
    for (auto args : bad) {
        args.insert(args.begin(), "skyraid");
        Options o;
        std::string err;
        EXPECT_EQ(parseOptions(int(args.size()), args.data(), o, err), ParseStatus::Error) << args[1];
        EXPECT_EQ(err.find('\n'), std::string::npos);
    }
}
