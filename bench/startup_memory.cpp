// Start-up time and peak memory of the desktop program, measured on child runs of it:
//  - start-up to the first title frame: whole headless runs of one frame (`skyraid --headless
//    --frames 1`: process start, SDL, the game's launch with the title menu, its first frame,
//    shutdown and exit), so the figure is an upper bound; the first run and the median, best
//    and worst of the rest. Target: 150 ms.
//  - peak resident memory of a ten-level autoplay run: `skyraid --headless --autoplay` on a
//    profile with plane 4 at its top level and support unit 4 (strong enough for the pilot to
//    reach level 10), until its first game over or 45 minutes of game time; the child's
//    ru_maxrss from wait4. Also the run's speed as a multiple of real time (the pilot's own
//    thinking included). Target: 60 MB.
// Usage: bench_startup_memory [skyraid binary] [start-up runs]   (defaults: ../skyraid beside
// this bench's folder, 10). Needs SKYRAID_ASSETS (the build's asset folder).
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/ChildRun.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

constexpr long kAutoplayFrameCap = 45L * 60 * 60;  // 45 minutes of game time

constexpr const char* kStrongProfile = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
  <dict>
    <key>life</key><integer>5</integer>
    <key>planeType</key><integer>4</integer>
    <key>pay4</key><integer>1</integer>
    <key>per4_nowLv</key><integer>20</integer>
    <key>shmoType</key><integer>4</integer>
    <key>shmo4</key><integer>1</integer>
    <key>shmo4_nowLv</key><integer>7</integer>
  </dict>
</plist>
)";

}  // namespace

int main(int argc, char** argv) {
    DesktopProgram desktop;
    if (!findDesktopProgram(argc, argv, desktop)) return 1;
    const std::string& skyraid = desktop.program;
    const std::string& assets = desktop.assets;
    const int runs = argc > 2 ? std::max(2, std::atoi(argv[2])) : 10;
    const fs::path work = fs::temp_directory_path() / ("skyraid-bench-startup-" + std::to_string(getpid()));
    fs::create_directories(work);
    const std::string out = (work / "out.txt").string(), err = (work / "err.txt").string();

    // Start-up: a fresh data folder each time (the first start of a new player).
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const fs::path data = work / ("start" + std::to_string(i));
        const ChildRun run = runChild({skyraid, "--headless", "--frames", "1", "--seed", "1", "--assets",
                                       assets, "--data-dir", data.string()},
                                      out, err);
        if (!run.ok) {
            std::fprintf(stderr, "%s --headless --frames 1 failed: %s\n", skyraid.c_str(),
                         readFile(err).c_str());
            return 1;
        }
        ms.push_back(run.seconds * 1000);
    }
    const double first = ms.front();
    std::vector<double> rest(ms.begin() + 1, ms.end());
    std::sort(rest.begin(), rest.end());
    const double median = rest[rest.size() / 2];
    std::printf("start-up to the first title frame (whole headless one-frame runs, exit included):\n");
    std::printf(
        "  first run %.1f ms; next %zu runs: median %.1f ms, best %.1f ms, worst %.1f ms  (target 150 ms: "
        "%s)\n",
        first, rest.size(), median, rest.front(), rest.back(), median <= 150 ? "met" : "MISSED");

    // Peak memory of a campaign.
    const fs::path data = work / "campaign";
    fs::create_directories(data);
    std::ofstream(data / "profile.plist") << kStrongProfile;
    const ChildRun run = runChild(
        {skyraid, "--headless", "--autoplay", "--autoplay-games", "1", "--seed", "7", "--frames",
         std::to_string(kAutoplayFrameCap), "--verbose", "--assets", assets, "--data-dir", data.string()},
        out, err);
    if (!run.ok) {
        std::fprintf(stderr, "the autoplay run failed\n");
        return 1;
    }
    const std::string pilot = readFile(out), log = readFile(err);
    int cleared = 0, level = 0;
    std::istringstream lines(pilot);
    for (std::string line; std::getline(lines, line);) {
        if (std::sscanf(line.c_str(), "autoplay: level %d cleared", &level) == 1)
            cleared = std::max(cleared, level);
        if (std::sscanf(line.c_str(), "autoplay: game over in level %d", &level) == 1) break;
    }
    const int reached = std::max(level, cleared + 1);
    long frames = 0;
    double loopSeconds = 0;
    const std::size_t at = log.rfind("desktop: ");
    if (at != std::string::npos)
        std::sscanf(log.c_str() + at, "desktop: %ld frames in %lf s", &frames, &loopSeconds);
    const double gameSeconds = double(frames) / 60.0;
    std::printf(
        "autoplay run: levels 1 to %d (%d cleared), %.0f s of game time in %.1f s (%.0fx real time)\n",
        reached, cleared, gameSeconds, run.seconds, run.seconds > 0 ? gameSeconds / run.seconds : 0.0);
    std::printf("  peak resident memory %.1f MB  (target 60 MB: %s)\n", double(run.peakKb) / 1024,
                run.peakKb <= 60 * 1024 ? "met" : "MISSED");
    fs::remove_all(work);
    return 0;
}
