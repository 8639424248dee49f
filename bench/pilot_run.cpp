// Speed of a 30-minute headless pilot run: `skyraid --headless --autoplay` from a new profile
// with a fixed seed, the pilot's own thinking included, as child runs of the desktop program.
// Runs of 10, 20 and 30 minutes of game time are timed; since a run with a fixed seed is the
// same run whatever its length, their differences give the cost of each 10-minute span (does
// a frame cost more the longer the game goes?). Printed: microseconds per frame in each span
// and the whole 30-minute run as a multiple of real time. Target: 100 times real time.
// Usage: bench_pilot_run [skyraid binary]   (default: ../skyraid beside this bench's folder).
// Needs SKYRAID_ASSETS (the build's asset folder).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/ChildRun.h"

namespace fs = std::filesystem;

namespace {

constexpr long kFramesPerMinute = 60L * 60;
constexpr int kSpanMinutes = 10;
constexpr int kSpans = 3;
constexpr double kTarget = 100;  // times real time

}  // namespace

int main(int argc, char** argv) {
    DesktopProgram desktop;
    if (!findDesktopProgram(argc, argv, desktop)) return 1;
    const std::string& skyraid = desktop.program;
    const std::string& assets = desktop.assets;
    const fs::path work = fs::temp_directory_path() / ("skyraid-bench-pilot-" + std::to_string(getpid()));
    fs::create_directories(work);
    const std::string out = (work / "out.txt").string(), err = (work / "err.txt").string();

    double seconds[kSpans + 1] = {0};
    for (int span = 1; span <= kSpans; ++span) {
        const long frames = span * kSpanMinutes * kFramesPerMinute;
        const fs::path data = work / ("run" + std::to_string(span));
        const ChildRun run =
            runChild({skyraid, "--headless", "--autoplay", "--mute", "--seed", "1", "--frames",
                      std::to_string(frames), "--assets", assets, "--data-dir", data.string()},
                     out, err);
        if (!run.ok) {
            std::fprintf(stderr, "%s --headless --autoplay --frames %ld failed: %s\n", skyraid.c_str(),
                         frames, readFile(err).c_str());
            return 1;
        }
        seconds[span] = run.seconds;
    }
    std::printf("headless pilot run, new profile, seed 1 (process start and exit included):\n");
    const double spanFrames = double(kSpanMinutes * kFramesPerMinute);
    for (int span = 1; span <= kSpans; ++span) {
        const double cost = seconds[span] - seconds[span - 1];
        std::printf("  minutes %2d-%2d: %6.1f us a frame\n", (span - 1) * kSpanMinutes, span * kSpanMinutes,
                    cost / spanFrames * 1e6);
    }
    const double gameSeconds = double(kSpans * kSpanMinutes) * 60;
    const double speed = gameSeconds / seconds[kSpans];
    std::printf("  30 minutes of game time in %.1f s: %.0fx real time  (target %.0fx: %s)\n", seconds[kSpans],
                speed, kTarget, speed >= kTarget ? "met" : "MISSED");
    fs::remove_all(work);
    return 0;
}
