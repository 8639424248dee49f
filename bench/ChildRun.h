#pragma once
// Child runs of the desktop program for the benchmarks that measure whole runs of it.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

struct ChildRun {
    bool ok = false;  // started and exited with status 0
    double seconds = 0;
    long peakKb = 0;
};

// Runs args[0] with its output into the given files; waits for it.
inline ChildRun runChild(const std::vector<std::string>& args, const std::string& out,
                         const std::string& err) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ChildRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) return run;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakKb = usage.ru_maxrss;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// What a whole-run benchmark needs to start the desktop program: the asset folder (from
// SKYRAID_ASSETS) and the program (the first argument, else ../skyraid beside this bench's
// folder). False, with one line, when SKYRAID_ASSETS is not set.
struct DesktopProgram {
    std::string program;
    std::string assets;
};
inline bool findDesktopProgram(int argc, char** argv, DesktopProgram& found) {
    const char* assets = std::getenv("SKYRAID_ASSETS");
    if (!assets) {
        std::fprintf(stderr, "set SKYRAID_ASSETS to the build's asset folder\n");
        return false;
    }
    found.assets = assets;
    found.program =
        argc > 1
            ? std::string(argv[1])
            : (std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "skyraid").string();
    return true;
}
