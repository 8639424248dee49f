/*
 * Samples the process's resident memory from the kernel's statm file and appends it as CSV;
 * without an open file, frameDone does nothing.
 */
#include "host/desktop/MemoryLog.h"

#include <unistd.h>

namespace host {

MemoryLog::~MemoryLog() {
    if (file_) std::fclose(file_);
}

bool MemoryLog::open(const std::string& path) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) return false;
    std::fprintf(file_, "frame,rss_kb\n");
    std::fflush(file_);
    return true;
}

void MemoryLog::frameDone(long framesDone) {
    if (!file_ || framesDone % kMemoryLogInterval != 0) return;
    std::fprintf(file_, "%ld,%ld\n", framesDone, residentKb());
    std::fflush(file_);
}

long MemoryLog::residentKb() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return 0;
    long size = 0, resident = 0;
    const bool read = std::fscanf(statm, "%ld %ld", &size, &resident) == 2;
    std::fclose(statm);
    // statm counts pages, so 5000 resident pages of 4096 bytes give 5000 * 4 = 20000 KiB.
    return read ? resident * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

}  // namespace host
