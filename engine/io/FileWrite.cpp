/*
 * Writes whole buffers through POSIX descriptors and turns the failing step into a message for the
 * caller. Each of the three public writers opens its target under its own rules, then hands the
 * descriptor to writeAndClose, which closes it whatever happens. Only the replacing writer syncs
 * the data, because its rename must not reach the disk before the contents do. The returned bool
 * tells success; error is set only on failure.
 */
#include "engine/io/FileWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine {

namespace {

// Must run before another call can change errno. EIO stands in when errno is 0, so the message
// never reads "Success".
std::string reason() {
    return std::strerror(errno ? errno : EIO);
}

bool writeAll(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        // write may take fewer bytes than asked: if 4096 of 10000 are taken, p moves on and 5904
        // remain. A signal before any byte was written gives EINTR, and the same piece is tried
        // again.
        const ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        size -= std::size_t(n);
    }
    return true;
}

// Writes to an open descriptor and closes it; error names path on failure.
bool writeAndClose(int fd, const std::string& path, const void* data, std::size_t size, bool sync,
                   std::string& error) {
    bool ok = writeAll(fd, data, size);
    if (!ok) error = "cannot write " + path + ": " + reason();
    // EINVAL means this kind of file cannot be synced, which is not counted as a failure.
    if (ok && sync && ::fsync(fd) != 0 && errno != EINVAL) {
        ok = false;
        error = "cannot sync " + path + ": " + reason();
    }
    // Closes after a failed write as well, so the descriptor is not leaked. Some filesystems
    // report a write error only here; the ok test keeps an earlier message from being replaced.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = "cannot write " + path + ": " + reason();
    }
    return ok;
}

std::string folderOf(const std::string& path) {
    std::string dir = std::filesystem::path(path).parent_path().string();
    return dir.empty() ? "." : dir;
}

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

bool startsAsPng(int fd) {
    // pread leaves the file offset at 0, so a later write starts at the beginning. A file shorter
    // than eight bytes gives a short count and is no PNG.
    unsigned char head[8] = {};
    return ::pread(fd, head, sizeof head, 0) == ssize_t(sizeof head) &&
           std::memcmp(head, kPngSignature, sizeof head) == 0;
}

}  // namespace

void syncFolder(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string temporaryNameFor(const std::string& path) {
    // The same folder means the same filesystem, which rename requires.
    return path + ".tmp-" + std::to_string(::getpid());
}

bool writeFileChecked(const std::string& path, const void* data, std::size_t size, std::string& error) {
    errno = 0;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot write " + path + ": " + reason();
        return false;
    }
    return writeAndClose(fd, path, data, size, false, error);
}

bool replaceFileAtomically(const std::string& path, const void* data, std::size_t size, std::string& error,
                           bool stopBeforeRename) {
    struct stat st {};
    // lstat looks at a link itself, and the rename below replaces the link, not its target. A
    // missing path fails lstat and passes.
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
        error = "cannot replace " + path + ": not a plain file";
        return false;
    }
    const std::string tmp = temporaryNameFor(path);
    errno = 0;
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        error = "cannot create " + tmp + ": " + reason();
        return false;
    }
    if (!writeAndClose(fd, tmp, data, size, true, error)) {
        ::unlink(tmp.c_str());
        return false;
    }
    if (stopBeforeRename) {
        error = "interrupted before rename (test hook)";
        return false;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        error = "cannot rename " + tmp + " to " + path + ": " + reason();
        ::unlink(tmp.c_str());
        return false;
    }
    // The new name is already in place, so the result stays true whatever the folder sync does.
    syncFolder(folderOf(path));
    return true;
}

bool writePictureFile(const std::string& path, const void* data, std::size_t size, std::string& error) {
    errno = 0;
    // O_EXCL creates the file only if nothing has that name, in one step with no gap between test
    // and creation.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0 && errno == EEXIST) {
        // Only a PNG picture may be replaced, and only itself: O_NOFOLLOW refuses a link.
        fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        struct stat st {};
        if (fd < 0) {
            error =
                "cannot write " + path + ": " + (errno == ELOOP ? std::string("a symbolic link") : reason());
            return false;
        }
        // The tests use the open descriptor, so the file examined is the one written even if the
        // name changes meanwhile. Truncation waits until they pass, leaving a refused file
        // untouched.
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !startsAsPng(fd)) {
            ::close(fd);
            error = "refused to write " + path + ": it exists and is not a PNG picture";
            return false;
        }
        if (::ftruncate(fd, 0) != 0) {
            error = "cannot write " + path + ": " + reason();
            ::close(fd);
            return false;
        }
    }
    if (fd < 0) {
        error = "cannot write " + path + ": " + reason();
        return false;
    }
    return writeAndClose(fd, path, data, size, false, error);
}

}  // namespace engine
