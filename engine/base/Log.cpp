#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <deque>

namespace engine {
namespace {
struct LogState {
    std::deque<std::string> ring;
    std::size_t capacity = 4096;
    bool echo = true;
};
LogState& state() {
    static LogState s;
    return s;
}
}  // namespace

void Log::setEcho(bool toStderr) { state().echo = toStderr; }

void Log::setCapacity(std::size_t lines) {
    auto& s = state();
    s.capacity = lines == 0 ? 1 : lines;
    while (s.ring.size() > s.capacity) s.ring.pop_front();
}

std::vector<std::string> Log::lines() { return {state().ring.begin(), state().ring.end()}; }

void Log::clear() { state().ring.clear(); }

bool Log::contains(const std::string& text) {
    for (const auto& l : state().ring)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

int Log::count(const std::string& text) {
    int n = 0;
    for (const auto& l : state().ring) n += l.find(text) != std::string::npos;
    return n;
}

void Log::write(const std::string& line) {
    auto& s = state();
    if (s.echo) std::fprintf(stderr, "%s\n", line.c_str());
    s.ring.push_back(line);
    while (s.ring.size() > s.capacity) s.ring.pop_front();
}

void log(const char* fmt, ...) {
    char buf[2048];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    Log::write(buf);
}

void assertionFailed(const char* msg, const char* file, const char* func, int line) {
    log("assertion failed: %s (file %s, function %s, line %d)", msg, file, func, line);
}

}  // namespace engine
