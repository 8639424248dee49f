/*
 * Formats messages, prints them to stderr if wanted and keeps the latest ones in memory for
 * lines(), contains() and count(). Both kinds of line pass through record() and differ only in
 * when they are echoed. The shared state has no lock.
 */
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
    bool verbose = false;
};
// Built on first use, so logging works during static initialisation.
LogState& state() {
    static LogState s;
    return s;
}
}  // namespace

void Log::setEcho(bool toStderr) {
    state().echo = toStderr;
}

void Log::setVerbose(bool on) {
    state().verbose = on;
}

bool Log::isVerbose() {
    return state().verbose;
}

void Log::setCapacity(std::size_t lines) {
    auto& s = state();
    // At least one line is kept. Shrinking drops the oldest lines at once.
    s.capacity = lines == 0 ? 1 : lines;
    while (s.ring.size() > s.capacity) s.ring.pop_front();
}

std::vector<std::string> Log::lines() {
    return {state().ring.begin(), state().ring.end()};
}

void Log::clear() {
    state().ring.clear();
}

bool Log::contains(const std::string& text) {
    for (const auto& l : state().ring)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

int Log::count(const std::string& text) {
    int n = 0;
    // Adds one per matching line, however often the text occurs in it.
    for (const auto& l : state().ring) n += l.find(text) != std::string::npos;
    return n;
}

namespace {
void record(const std::string& line, bool echo) {
    auto& s = state();
    if (echo) std::fprintf(stderr, "%s\n", line.c_str());
    s.ring.push_back(line);
    while (s.ring.size() > s.capacity) s.ring.pop_front();
}

std::string formatted(const char* fmt, va_list ap) {
    // vsnprintf cuts longer messages to 2047 characters plus the terminator.
    char buf[2048];
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    return buf;
}
}  // namespace

void Log::write(const std::string& line) {
    record(line, state().echo);
}

void Log::writeInfo(const std::string& line) {
    // Quiet info lines still enter the buffer; verbose affects the echo alone.
    record(line, state().echo && state().verbose);
}

void log(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    Log::write(formatted(fmt, ap));
    va_end(ap);
}

void logInfo(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    Log::writeInfo(formatted(fmt, ap));
    va_end(ap);
}

void assertionFailed(const char* msg, const char* file, const char* func, int line) {
    log("assertion failed: %s (file %s, function %s, line %d)", msg, file, func, line);
}

}  // namespace engine
