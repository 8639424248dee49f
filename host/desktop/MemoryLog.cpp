/*
 * Appends one line of resident memory per sampling interval and holds the first failure in error_
 * until close() reports it. open() must succeed before anything is sampled: while file_ is null,
 * frameDone() does nothing and close() returns success.
 */
#include "host/desktop/MemoryLog.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace host {

MemoryLog::~MemoryLog() {
    if (file_) std::fclose(file_);
}

bool MemoryLog::open(const std::string& path) {
    errno = 0;
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) return false;
    if (std::fprintf(file_, "frame,rss_kb\n") < 0 || std::fflush(file_) != 0) {
        // fclose() may change errno, so the cause is kept first; EIO stands in when the library
        // set none.
        const int error = errno ? errno : EIO;
        std::fclose(file_);
        file_ = nullptr;
        errno = error;
        return false;
    }
    return true;
}

void MemoryLog::frameDone(long framesDone) {
    if (!file_ || error_ || framesDone % kMemoryLogInterval != 0) return;
    errno = 0;
    if (std::fprintf(file_, "%ld,%ld\n", framesDone, residentKb()) < 0 || std::fflush(file_) != 0)
        error_ = errno ? errno : EIO;
}

bool MemoryLog::close(std::string& error) {
    if (!file_) return true;
    errno = 0;
    if (std::fclose(file_) != 0 && !error_) error_ = errno ? errno : EIO;
    file_ = nullptr;
    if (!error_) return true;
    error = std::strerror(error_);
    return false;
}

long MemoryLog::residentKb() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return 0;
    long size = 0, resident = 0;
    const bool read = std::fscanf(statm, "%ld %ld", &size, &resident) == 2;
    std::fclose(statm);
    // statm counts pages: 5000 pages of 4096 bytes give 5000 * 4 = 20000 KiB.
    return read ? resident * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

}  // namespace host
