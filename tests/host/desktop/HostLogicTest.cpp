/*
 * Checks the desktop host's plain logic without opening a window or running the game. Argument
 * lists go through the option parser, and the resulting options feed the run-length notice. Script
 * text goes through the input parser into events, and those events are formatted and parsed again
 * to prove that nothing is lost. The frame pacer is driven with made-up times, so no test waits on
 * a clock. The memory log is the part that touches the disk: it is closed first and its file read
 * back afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "host/desktop/FramePacer.h"
#include "host/desktop/InputScript.h"
#include "host/desktop/MemoryLog.h"
#include "host/desktop/Options.h"

using namespace host;

namespace {
// Puts the program name in front, as a real argv has it, so the tests list only what a user would
// type. The vector is taken by value, so the insert leaves the caller's table row unchanged. The
// options are not reset here, which is why callers pass a fresh object each time.
ParseStatus parse(std::vector<const char*> args, Options& o, std::string& err) {
    args.insert(args.begin(), "skyraid");
    return parseOptions(int(args.size()), args.data(), o, err);
}
}  // namespace

TEST(Options, ReadsEveryOption) {
    Options o;
    std::string err;
    // Options without a value stand directly before ones that take a value, such as --headless
    // before --frames, so a flag that swallowed its neighbour would show up. The check is fatal
    // because the lines after it dereference the seed and the exit answer, which are set only by a
    // successful parse.
    ASSERT_EQ(parse({"--window",
                     "540x960",
                     "--headless",
                     "--frames",
                     "120",
                     "--seed",
                     "7",
                     "--data-dir",
                     "/tmp/d",
                     "--assets",
                     "a",
                     "--input",
                     "in.txt",
                     "--record",
                     "rec.txt",
                     "--screenshot",
                     "s.png",
                     "--mute",
                     "--exit-answer",
                     "no",
                     "--fullscreen"},
                    o, err),
              ParseStatus::Run)
        << err;
    EXPECT_EQ(o.windowWidth, 540);
    EXPECT_EQ(o.windowHeight, 960);
    EXPECT_TRUE(o.headless && o.mute && o.fullscreen);
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(*o.seed, 7);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.inputFile, "in.txt");
    EXPECT_EQ(o.recordFile, "rec.txt");
    EXPECT_EQ(o.screenshotFile, "s.png");
    // The dereference compares the stored answer, not whether there is one: "no" must give an
    // answer that is present and false.
    EXPECT_EQ(*o.exitAnswer, false);
}

TEST(Options, BadInputIsOneLineError) {
    // Each row breaks one rule: an unknown option, a missing value, a word or a negative number
    // for a count, one window side only, sides below the minimum, an answer that is neither yes
    // nor no, and digits followed by letters. For the start level, 0 and 11 sit just outside the
    // accepted 1 to 10.
    const std::vector<std::vector<const char*>> bad = {{"--bogus"},
                                                       {"--frames"},
                                                       {"--frames", "x"},
                                                       {"--frames", "-3"},
                                                       {"--window", "480"},
                                                       {"--window", "10x10"},
                                                       {"--exit-answer", "maybe"},
                                                       {"--seed", "12abc"},
                                                       {"--autoplay-start-level", "0"},
                                                       {"--autoplay-start-level", "11"},
                                                       {"--autoplay-start-level", "last"},
                                                       {"--autoplay-start-level"}};
    for (const auto& args : bad) {
        Options o;
        std::string err;
        EXPECT_EQ(parse(args, o, err), ParseStatus::Error) << args[0];
        EXPECT_FALSE(err.empty());
        // The message carries no newline at all, not even at its end, so whoever prints it adds
        // the line break.
        EXPECT_EQ(err.find('\n'), std::string::npos);
    }
}

TEST(Options, ThePilotsStartLevelIsALevelOrTheFurthestOffered) {
    struct Case {
        std::vector<const char*> args;
        int startLevel;
    };
    // Without the option the pilot starts at level 1. The word "next" is stored as 0, which cannot
    // be mistaken for a typed level because a typed 0 is refused as bad input.
    const Case cases[] = {
        {{"--autoplay"}, 1},
        {{"--autoplay", "--autoplay-start-level", "1"}, 1},
        {{"--autoplay", "--autoplay-start-level", "7"}, 7},
        {{"--autoplay", "--autoplay-start-level", "10"}, 10},
        {{"--autoplay", "--autoplay-start-level", "next"}, 0},
    };
    for (const Case& c : cases) {
        Options o;
        std::string err;
        ASSERT_EQ(parse(c.args, o, err), ParseStatus::Run) << err;
        EXPECT_EQ(o.autoplayStartLevel, c.startLevel) << c.args.back();
    }
}

TEST(Options, HelpStatesTheWindowLimitsTheParserUses) {
    const std::string help = usageText();
    // The expected words are built from the limit constants, so changing a limit while the help
    // keeps the old number fails here.
    const std::string limits =
        "each side " + std::to_string(kMinWindowSide) + " to " + std::to_string(kMaxWindowSide);
    EXPECT_NE(help.find(limits), std::string::npos) << help;
    for (const char* text :
         {"$XDG_DATA_HOME/skyraid", "~/.local/share/skyraid", "../share/skyraid/assets", "Record and replay"})
        EXPECT_NE(help.find(text), std::string::npos) << text;
}

TEST(Options, OnlyAnEndlessHeadlessRunIsAnnounced) {
    struct Case {
        std::vector<const char*> args;
        bool announced;
    };
    // The notice is due when a headless run has nothing to end it. A frame count, a script, the
    // autopilot or a one-off job silences it. "--frames 0" silences it too, so a count of zero
    // that was asked for must stay distinct from no count at all.
    const Case cases[] = {
        {{"--headless"}, true},
        {{"--headless", "--mute", "--seed", "3"}, true},
        {{"--headless", "--frames", "0"}, false},
        {{"--headless", "--input", "in.txt"}, false},
        {{"--headless", "--autoplay"}, false},
        {{"--headless", "--check-content"}, false},
        {{"--headless", "--pattern-sheet", "p.png"}, false},
        {{"--verify-replay", "run.txt"}, false},
        {{}, false},  // a window runs until it is closed, as anyone expects
    };
    for (const Case& c : cases) {
        Options o;
        std::string err;
        ASSERT_EQ(parse(c.args, o, err), ParseStatus::Run) << err;
        // The last argument labels a failure, but back() on an empty vector is undefined, so the
        // row without arguments gets its own label.
        EXPECT_EQ(runLengthNotice(o) != nullptr, c.announced) << (c.args.empty() ? "(none)" : c.args.back());
    }
}

TEST(InputScript, ParsesInFrameOrderAndRoundTrips) {
    std::vector<InputEvent> ev;
    std::string err;
    ASSERT_TRUE(
        parseInputScript("# comment\n5 back\n10 down 320 480\n\n12 move 330.5 470\n12 up 330 470\n"
                         "40 shot out.png\n50 quit\n",
                         ev, err))
        << err;
    // The comment and the blank line yield no events, which leaves six. The check is fatal because
    // fixed indexes up to 4 follow.
    ASSERT_EQ(ev.size(), 6u);
    EXPECT_EQ(ev[0].kind, InputEvent::Kind::Back);
    EXPECT_EQ(ev[2].kind, InputEvent::Kind::Move);  // file order kept within frame 12
    EXPECT_EQ(ev[3].kind, InputEvent::Kind::Up);
    EXPECT_FLOAT_EQ(ev[2].x, 330.5f);
    EXPECT_EQ(ev[4].file, "out.png");

    std::string text;
    // A formatted event has no line end of its own, so one is added for each before the text is
    // parsed again.
    for (const auto& e : ev) text += formatInputEvent(e) + "\n";
    std::vector<InputEvent> again;
    ASSERT_TRUE(parseInputScript(text, again, err));
    ASSERT_EQ(again.size(), ev.size());
    for (size_t i = 0; i < ev.size(); ++i) {
        EXPECT_EQ(again[i].frame, ev[i].frame);
        EXPECT_EQ(again[i].kind, ev[i].kind);
        EXPECT_FLOAT_EQ(again[i].x, ev[i].x);
    }

    // Taking a frame hands over everything up to and including it, once. Frame 4 comes before the
    // first event; frame 12 yields the events at 5, 10, 12 and 12; frame 100 yields the remaining
    // two at 40 and 50.
    InputScript script(ev);
    EXPECT_EQ(script.take(4).size(), 0u);
    EXPECT_EQ(script.take(12).size(), 4u);
    EXPECT_EQ(script.take(100).size(), 2u);
    EXPECT_TRUE(script.finished());
}

TEST(InputScript, KeyAndControllerEventsRoundTripExactly) {
    std::vector<InputEvent> ev;
    std::string err;
    ASSERT_TRUE(
        parseInputScript("3 steer 0.707106769 -0.707106769\n4 bomb\n5 dash\n6 pause\n7 steer 0 0\n"
                         "8 steer -1 0.28125\n",
                         ev, err))
        << err;
    const InputEvent::Kind kinds[] = {InputEvent::Kind::Steer, InputEvent::Kind::Bomb,
                                      InputEvent::Kind::Dash,  InputEvent::Kind::Pause,
                                      InputEvent::Kind::Steer, InputEvent::Kind::Steer};
    ASSERT_EQ(ev.size(), std::size(kinds));
    for (size_t i = 0; i < ev.size(); ++i) EXPECT_EQ(ev[i].kind, kinds[i]) << "event " << i;
    EXPECT_FLOAT_EQ(ev[0].x, 0.707106769f);
    EXPECT_FLOAT_EQ(ev[5].y, 0.28125f);

    // A diagonal's odd float comes back bit for bit: a replay steers exactly as the run did.
    InputEvent diagonal;
    diagonal.kind = InputEvent::Kind::Steer;
    diagonal.frame = 9;
    diagonal.x = 1.0f / std::sqrt(2.0f);
    diagonal.y = -diagonal.x;
    std::vector<InputEvent> again;
    ASSERT_TRUE(parseInputScript(formatInputEvent(diagonal) + "\n", again, err)) << err;
    ASSERT_EQ(again.size(), 1u);
    // Plain equality is deliberate: EXPECT_FLOAT_EQ would accept a value a few representable steps
    // away, and such a drift would pass unnoticed.
    EXPECT_EQ(again[0].x, diagonal.x);
    EXPECT_EQ(again[0].y, diagonal.y);
    EXPECT_EQ(formatInputEvent(ev[1]), "4 bomb");
    EXPECT_EQ(formatInputEvent(ev[3]), "6 pause");
}

TEST(InputScript, FocusMovesAndPressesRoundTrip) {
    const std::string text = "10 focus up\n11 focus down\n12 focus left\n13 focus right\n14 press\n";
    std::vector<InputEvent> ev;
    std::string err;
    ASSERT_TRUE(parseInputScript(text, ev, err)) << err;
    const InputEvent::Way ways[] = {InputEvent::Way::Up, InputEvent::Way::Down, InputEvent::Way::Left,
                                    InputEvent::Way::Right};
    ASSERT_EQ(ev.size(), 5u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(ev[i].kind, InputEvent::Kind::Focus) << "event " << i;
        EXPECT_EQ(ev[i].way, ways[i]) << "event " << i;
    }
    EXPECT_EQ(ev[4].kind, InputEvent::Kind::Press);
    std::string again;
    for (const InputEvent& e : ev) again += formatInputEvent(e) + "\n";
    EXPECT_EQ(again, text);
}

TEST(InputScript, RejectsBrokenLinesNamingThem) {
    for (const char* text : {"x down 1 2\n", "3 jump\n", "3 down 1\n", "3 quit now\n", "3 shot\n",
                             "3 steer 1\n", "3 steer 1.5 0\n", "3 steer 0 -2\n", "3 bomb 1\n", "3 focus\n",
                             "3 focus sideways\n", "3 focus up up\n", "3 press 1\n"}) {
        std::vector<InputEvent> ev;
        std::string err;
        EXPECT_FALSE(parseInputScript(text, ev, err)) << text;
        EXPECT_NE(err.find("line 1"), std::string::npos) << err;
    }
}

TEST(FramePacer, KeepsDeadlinesFromStartAndDropsLongLag) {
    // The second argument caps how many frames one call may hand out, here 4.
    FramePacer p(1.0 / 60, 4);
    p.start(100.0);
    EXPECT_EQ(p.framesDue(100.0), 1);  // frame 0 is due at the start
    EXPECT_EQ(p.framesDue(100.001), 0);
    EXPECT_EQ(p.framesDue(100.0 + 2.5 / 60), 2);  // frames 1 and 2
    // No drift: after 600 frames paced exactly, the deadline is start + 600 intervals.
    FramePacer q(1.0 / 60, 4);
    q.start(0);
    int64_t total = 0;
    // The extra nanosecond puts each time just past its deadline, so rounding in i / 60.0 cannot
    // push a frame into the next call. Calls 0 to 599 yield one frame each, and the next deadline
    // is 600 / 60 = 10 seconds.
    for (int i = 0; i < 600; ++i) total += q.framesDue(i / 60.0 + 1e-9);
    EXPECT_EQ(total, 600);
    EXPECT_NEAR(q.nextDeadline(), 10.0, 1e-9);
    // A one-second stall runs only 4 frames, then resumes on the normal rhythm.
    EXPECT_EQ(q.framesDue(11.0), 4);
    // Asking again at the same time yields nothing: the frames beyond the cap are dropped, not
    // owed.
    EXPECT_EQ(q.framesDue(11.0), 0);
    EXPECT_EQ(q.framesDue(11.0 + 1.0 / 60 + 1e-9), 1);
}

TEST(MemoryLog, WritesTheResidentSetEveryMinuteOfFrames) {
    // mkstemp writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char path[] = "/tmp/skyraid-memory-log-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    {
        MemoryLog log;
        ASSERT_TRUE(log.open(path));
        // Ten frames past the second interval must add no third sample, so the file holds the
        // header and two rows.
        for (long frame = 1; frame <= 2 * kMemoryLogInterval + 10; ++frame) log.frameDone(frame);
    }
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Removed before the fatal checks, so a failing one does not leave the file behind.
    std::remove(path);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "frame,rss_kb");
    long frames[2] = {}, kb[2] = {};
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(std::sscanf(lines[i + 1].c_str(), "%ld,%ld", &frames[i], &kb[i]), 2);
    EXPECT_EQ(frames[0], kMemoryLogInterval);
    EXPECT_EQ(frames[1], 2 * kMemoryLogInterval);
    // This test program holds at least a megabyte and far less than a gigabyte.
    EXPECT_GT(kb[0], 1024);
    EXPECT_LT(kb[0], 1024 * 1024);
}

TEST(MemoryLog, UnwritableFileIsRefused) {
    MemoryLog log;
    EXPECT_FALSE(log.open("/nonexistent-folder/memory.csv"));
    // This frame number is one at which a sample falls due, so the call does reach the point of
    // writing.
    log.frameDone(kMemoryLogInterval);  // nothing to write to: no crash
}
