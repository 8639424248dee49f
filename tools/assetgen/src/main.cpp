// assetgen OUT_DIR [--jobs N] | OUT_DIR --verify
// Generates every picture, frame sheet, font and sound into OUT_DIR and writes the manifest.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "Common.h"

using namespace assetgen;

namespace {

// Each manifest line is a path relative to the output root, followed by a tab, width, tab and
// height when a width was recorded. verify() reads only the part before the first tab.
constexpr const char* kManifest = "assetgen-manifest.txt";

// Tests only that each listed file exists, not its size or content. Every missing file is reported
// before the result is returned, and an empty manifest passes with 0 files.
int verify(const std::filesystem::path& root) {
    std::ifstream in(root / kManifest);
    if (!in) {
        std::fprintf(stderr, "assetgen: no manifest in %s\n", root.c_str());
        return 1;
    }
    int missing = 0, count = 0;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        // Without a tab find() returns npos and substr() keeps the whole line, so "a.png\t64\t32"
        // gives "a.png" and "b.ogg" stays "b.ogg".
        std::string rel = line.substr(0, line.find('\t'));
        ++count;
        if (!std::filesystem::exists(root / rel)) {
            std::fprintf(stderr, "assetgen: missing %s\n", rel.c_str());
            ++missing;
        }
    }
    if (missing) return 1;
    std::printf("assetgen: %d files present\n", count);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: assetgen OUT_DIR [--jobs N] [--verify]\n");
        return 2;
    }
    std::filesystem::path root = argv[1];
    int workers = 2;
    bool verifyOnly = false;
    // A trailing --jobs with no value ends up as an unknown option. Text that atoi reads as 0 is
    // raised to one worker.
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--verify")
            verifyOnly = true;
        else if (a == "--jobs" && i + 1 < argc)
            workers = std::max(1, std::atoi(argv[++i]));
        else {
            std::fprintf(stderr, "assetgen: unknown option %s\n", a.c_str());
            return 2;
        }
    }
    if (verifyOnly) return verify(root);

    auto start = std::chrono::steady_clock::now();
    Jobs jobs;
    addCraftJobs(jobs);
    addShotJobs(jobs);
    addTerrainJobs(jobs);
    addFxJobs(jobs);
    addUiJobs(jobs);
    addMenuJobs(jobs);
    addFontJobs(jobs);
    addSoundJobs(jobs);
    addMusicJobs(jobs);
    addIconJobs(jobs);

    // A duplicate stops the run before any job starts. The set's sorted order later becomes the
    // manifest order, whatever order the jobs finish in.
    std::set<std::string> declared;
    for (auto& j : jobs)
        for (auto& o : j.outputs)
            if (!declared.insert(o).second) {
                std::fprintf(stderr, "assetgen: %s is declared twice\n", o.c_str());
                return 1;
            }

    std::filesystem::create_directories(root);
    Output out(root);
    // Longest jobs first so the workers finish together.
    std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.cost > b.cost; });
    std::atomic<size_t> next{0};
    std::atomic<int> failures{0};
    // fetch_add hands each index to one worker only. With 3 jobs and 2 workers, indices 0 to 2 run
    // and 3 and 4 end the threads. The job list must not change while they run.
    auto worker = [&] {
        for (;;) {
            size_t i = next.fetch_add(1);
            if (i >= jobs.size()) return;
            // An exception leaving a thread function would terminate the program, so it is counted
            // here and the worker goes on to the next job.
            try {
                jobs[i].run(out);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "assetgen: job %s failed: %s\n", jobs[i].name.c_str(), e.what());
                ++failures;
            }
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < workers; ++t) threads.emplace_back(worker);
    // All workers must be joined before the failure count and the list of written files are read.
    for (auto& t : threads) t.join();

    auto written = out.written();
    int problems = failures;
    for (auto& [rel, e] : written)
        if (!declared.count(rel)) {
            std::fprintf(stderr, "assetgen: %s written but not declared\n", rel.c_str());
            ++problems;
        }
    std::ostringstream manifest;
    for (auto& rel : declared) {
        auto it = written.find(rel);
        if (it == written.end() || !std::filesystem::exists(root / rel)) {
            std::fprintf(stderr, "assetgen: missing %s\n", rel.c_str());
            ++problems;
            continue;
        }
        manifest << rel;
        if (it->second.w > 0) manifest << '\t' << it->second.w << '\t' << it->second.h;
        manifest << '\n';
    }
    if (problems) return 1;
    // Reached only without problems. The written list was copied earlier, so the manifest is not
    // reported as undeclared.
    out.writeText(kManifest, manifest.str());
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("assetgen: %zu files in %.2f s with %d workers\n", declared.size(), secs, workers);
    return 0;
}
