/*
 * Gives fuzz targets their log setup, their per-input cleanup and files in a scratch folder of
 * their own. A target calls quietLog once, then finishInput after each input; the folder appears
 * when scratchDir or freshFolder first needs it. Failures met here end in fail, which aborts the
 * process.
 */
#include "fuzz/FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"

namespace fs = std::filesystem;

namespace fuzz {

namespace {

// Never destroyed: the exit handler that removes the folder runs after static destructors.
const std::string* makeScratchDir() {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (::access("/dev/shm", W_OK) == 0) base = "/dev/shm";
    std::string tmpl = (base / "skyraid-fuzz-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so afterwards tmpl holds the real, unique path.
    if (::mkdtemp(tmpl.data()) == nullptr) fail("cannot create a scratch folder under " + base.string());
    const std::string* dir = new std::string(tmpl);
    // By the time this runs, scratchDir() has its pointer and only returns it; no second folder is
    // made.
    std::atexit([] {
        std::error_code e;
        fs::remove_all(scratchDir(), e);
    });
    return dir;
}

}  // namespace

void quietLog() {
    if (std::getenv("SKYRAID_FUZZ_LOG") != nullptr) {  // to see what one input does
        engine::Log::setVerbose(true);
        return;
    }
    engine::Log::setEcho(false);
    engine::Log::setCapacity(64);
}

void finishInput() {
    // Drained before the log is read, so assertions logged by destructors are caught too.
    engine::AutoreleasePool::shared().drain();
    for (const std::string& line : engine::Log::lines())
        // Only the engine's own assertion lines start so; a hostile text quoted in another line
        // may hold the words anywhere else.
        if (line.rfind("assertion failed: ", 0) == 0) fail("a broken contract: " + line);
    engine::Log::clear();
}

std::string inputText(const uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

const std::string& scratchDir() {
    static const std::string* dir = makeScratchDir();
    return *dir;
}

std::string freshFolder(const std::string& name) {
    const fs::path dir = fs::path(scratchDir()) / name;
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    if (ec) fail("cannot create " + dir.string() + ": " + ec.message());
    return dir.string();
}

void writeFile(const std::string& path, const std::string& contents) {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << contents;
    // The flush brings out buffered write errors. A missing folder or a failed open shows here as
    // well, since the stream stays in its failed state.
    if (!out.flush()) fail("cannot write " + path);
}

void fail(const std::string& what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
    std::fflush(stderr);
    // abort skips the exit handlers, so a failed run leaves its scratch folder behind.
    std::abort();
}

}  // namespace fuzz
