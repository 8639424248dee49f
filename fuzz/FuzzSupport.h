#pragma once
// Shared by the fuzz targets: a quiet engine log, a scratch folder for targets that read their
// input from a file, and a check that stops the run the way a sanitizer does.
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Log lines stay in a small ring buffer instead of stderr, so a run is not slowed down by the
// one line every broken input deserves. Called once by every target before its first input.
// With SKYRAID_FUZZ_LOG set every line (logInfo too) goes to stderr instead.
void quietLog();

// Ends one input the way the director ends a frame: the autorelease pool is drained, so what
// an input created does not pile up (and libFuzzer's leak check has nothing to chase). An
// assertion line in the log (a broken programming contract, which the engine only logs) stops
// the run like a crash; then the log is cleared for the next input.
void finishInput();

// The input as text (it may hold NUL bytes).
std::string inputText(const uint8_t* data, std::size_t size);

// A folder of this process, created on first use and removed at exit; on /dev/shm when it is
// writable, so the store's fsync costs nothing.
const std::string& scratchDir();
// Empties and recreates a folder below scratchDir(), returns its path.
std::string freshFolder(const std::string& name);
// Writes a whole file (creating its folder); aborts the run when it cannot.
void writeFile(const std::string& path, const std::string& contents);

// A broken property of the code under test: prints what and aborts, so libFuzzer keeps the
// input as a crash.
[[noreturn]] void fail(const std::string& what);
inline void check(bool condition, const char* what) {
    if (!condition) fail(what);
}

}  // namespace fuzz
