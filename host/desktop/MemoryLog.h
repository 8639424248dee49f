#pragma once
// --memory-log FILE: the program's resident set, sampled every kMemoryLogInterval frames (one
// minute of game time) and written as "frame,rss_kb" lines, so a long headless run shows its
// memory curve. The first line is the header "frame,rss_kb".
#include <cstdio>
#include <string>

namespace host {

constexpr long kMemoryLogInterval = 3600;  // frames

class MemoryLog {
  public:
    MemoryLog() = default;
    MemoryLog(const MemoryLog&) = delete;
    MemoryLog& operator=(const MemoryLog&) = delete;
    ~MemoryLog();

    // Opens (truncates) the file and writes the header; false (errno set) when it cannot be
    // written.
    bool open(const std::string& path);
    // After `framesDone` frames: a line every kMemoryLogInterval frames, flushed at once so
    // that a run cut short keeps its curve. A failed write is kept for close().
    void frameDone(long framesDone);
    // Closes the file; false with the reason when any write or the close failed.
    bool close(std::string& error);

    // The resident set of this process in KiB (from /proc/self/statm), 0 when unknown.
    static long residentKb();

  private:
    std::FILE* file_ = nullptr;
    int error_ = 0;  // first failed write
};

}  // namespace host
