#pragma once
// Engine log: printf-style lines kept in a ring buffer that tests read, and echoed to stderr.
// Two kinds of line:
//  - log(): a problem worth a user's attention (missing asset, damaged file, refused value);
//    always echoed.
//  - logInfo(): what the program is doing (state changes, choices made, host answers); echoed
//    only when verbose (the desktop program's --verbose).
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class Log {
  public:
    static void setEcho(bool toStderr);  // tests may silence stderr; the buffer always records
    static void setVerbose(bool on);     // echo logInfo() lines too; off by default
    static bool isVerbose();
    static void setCapacity(std::size_t lines);
    static std::vector<std::string> lines();  // oldest first
    static void clear();
    static bool contains(const std::string& text);  // any buffered line containing text
    static int count(const std::string& text);      // buffered lines containing text
    static void write(const std::string& line);
    static void writeInfo(const std::string& line);
};

void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void logInfo(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Writes "assertion failed: MSG (file FILE, function FUNC, line N)" and carries on.
void assertionFailed(const char* msg, const char* file, const char* func, int line);

}  // namespace engine

#define ENGINE_ASSERT(cond, msg)                                                     \
    do {                                                                             \
        if (!(cond)) ::engine::assertionFailed((msg), __FILE__, __func__, __LINE__); \
    } while (0)
