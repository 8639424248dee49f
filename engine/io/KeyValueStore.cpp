/*
 * Keeps a dictionary of settings in memory and mirrors it to a property-list file. Setters and
 * removeKey end in changed, which calls the test hook and then either flushes or, inside a Batch,
 * only marks the store for the flush at the batch's end. flush turns the whole dictionary into
 * text and writeFile swaps it in for the old file. load runs on construction and on setFile, and
 * moves a damaged file aside before the next write could replace it. The test hooks are
 * process-wide and act on every store.
 */
#include "engine/io/KeyValueStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PlistReader.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

bool g_failBeforeRename = false;
std::function<void(const std::string&)> g_changeHook;
std::unique_ptr<KeyValueStore> g_shared;

std::string errnoText() {
    return std::strerror(errno);
}

bool writeAll(int fd, const std::string& data) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        // write may take only part of the data: if 4 of 10 bytes go out, p moves on by 4 and the
        // loop sends the remaining 6. A call interrupted by a signal is simply repeated.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// A rename changes the folder, not the file, so the folder needs its own fsync for the new name to
// survive a power loss. Failure is ignored because the file is already in place.
void syncFolder(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string folderOf(const std::string& path) {
    std::string dir = fs::path(path).parent_path().string();
    // A bare file name has no parent path; "." lets the folder still be opened and synced.
    return dir.empty() ? "." : dir;
}

// Moves a damaged file to the first free "<path>.damaged-N". link() refuses an existing
// target, so an earlier copy is never overwritten.
std::string keepAside(const std::string& path) {
    for (int n = 1; n < 100000; ++n) {
        std::string candidate = path + ".damaged-" + std::to_string(n);
        if (::link(path.c_str(), candidate.c_str()) == 0) {
            ::unlink(path.c_str());
            syncFolder(folderOf(path));
            return candidate;
        }
        if (errno == EEXIST) continue;
        // Filesystems without hard links: check, then rename.
        std::error_code ec;
        // rename would silently replace an existing target, so a taken name has to be skipped
        // here.
        if (fs::exists(candidate, ec)) continue;
        if (::rename(path.c_str(), candidate.c_str()) == 0) {
            syncFolder(folderOf(path));
            return candidate;
        }
        return {};
    }
    return {};
}

}  // namespace

KeyValueStore& KeyValueStore::shared() {
    if (!g_shared) {
        // The folder is asked for only when the store is created; changing the data folder later
        // does not move a store that is already open.
        std::string dir = FileUtils::shared().dataDir();
        g_shared = std::make_unique<KeyValueStore>((fs::path(dir) / kFileName).string());
    }
    return *g_shared;
}

void KeyValueStore::resetShared() {
    // Destroys the store, so references from shared() and batches on it must be gone by then.
    g_shared.reset();
}

void KeyValueStore::setFailBeforeRename(bool fail) {
    g_failBeforeRename = fail;
}

void KeyValueStore::setChangeHook(std::function<void(const std::string& key)> hook) {
    g_changeHook = std::move(hook);
}

KeyValueStore::Batch::Batch(KeyValueStore& store) : store_(store) {
    ++store_.batchDepth_;
}

KeyValueStore::Batch::~Batch() {
    // With two nested batches the inner end takes the depth from 2 to 1 and returns; the outer one
    // reaches 0 and writes.
    if (--store_.batchDepth_ > 0 || !store_.batchChanged_) return;
    store_.batchChanged_ = false;
    store_.flush();
}

KeyValueStore::KeyValueStore(std::string filePath) : path_(std::move(filePath)) {
    load();
}

void KeyValueStore::setFile(std::string filePath) {
    path_ = std::move(filePath);
    load();
}

void KeyValueStore::load() {
    // Reset first, so each early exit below leaves an empty dictionary. batchDepth_ is not reset:
    // a batch open across setFile goes on with the new file.
    values_ = Value::dict();
    dirty_ = false;
    batchChanged_ = false;
    std::error_code ec;
    if (!fs::exists(path_, ec)) return;  // first run: empty store
    std::optional<std::string> text = FileUtils::readFile(path_);
    PlistParseResult parsed;
    if (!text)
        parsed.error = "unreadable";
    else
        parsed = parsePlist(*text);
    // Lookups and changes work by key, so a well-formed list with another root is handled as
    // damaged too.
    if (parsed.ok() && !parsed.value.isDict()) parsed.error = "root is not a dictionary";
    if (parsed.ok()) {
        logPlistNotes(parsed, path_);
        values_ = std::move(parsed.value);
        return;
    }
    // The log call below prints the errno left by keepAside, so nothing that may change errno
    // belongs in between.
    std::string aside = keepAside(path_);
    if (aside.empty())
        log("damaged store %s (%s): could not keep it aside (%s), starting empty", path_.c_str(),
            parsed.error.c_str(), errnoText().c_str());
    else
        log("damaged store %s (%s): kept as %s, starting empty", path_.c_str(), parsed.error.c_str(),
            aside.c_str());
}

int KeyValueStore::getIntegerForKey(const std::string& key, int defaultValue) const {
    const Value* v = values_.find(key);
    return v ? v->asInt(defaultValue) : defaultValue;
}

bool KeyValueStore::getBoolForKey(const std::string& key, bool defaultValue) const {
    const Value* v = values_.find(key);
    return v ? v->asBool(defaultValue) : defaultValue;
}

bool KeyValueStore::hasKey(const std::string& key) const {
    return values_.contains(key);
}

void KeyValueStore::setIntegerForKey(const std::string& key, int value) {
    store(key, Value(value));
}

void KeyValueStore::setBoolForKey(const std::string& key, bool value) {
    store(key, Value(value));
}

void KeyValueStore::removeKey(const std::string& key) {
    // After a failed write even removing an absent key goes on to changed, which gives the file
    // another chance to catch up. store does the same for an equal value.
    if (!values_.erase(key) && !dirty_) return;
    changed(key);
}

void KeyValueStore::store(const std::string& key, Value v) {
    const Value* old = values_.find(key);
    if (old && *old == v && !dirty_) return;
    values_.set(key, std::move(v));
    changed(key);
}

void KeyValueStore::changed(const std::string& key) {
    if (g_changeHook) g_changeHook(key);
    if (batchDepth_ > 0) {
        batchChanged_ = true;
        return;
    }
    flush();
}

// Does not look at the batch depth: a direct call inside a batch writes the changes made so far.
bool KeyValueStore::flush() {
    std::string error;
    if (writeFile(writePlist(values_), error)) {
        dirty_ = false;
        failureReported_ = false;
        return true;
    }
    dirty_ = true;
    // One line per run of failures (a read-only folder fails every change), not one per change.
    if (!failureReported_) {
        failureReported_ = true;
        std::error_code ec;
        log("could not save store %s: %s%s", path_.c_str(), error.c_str(),
            fs::exists(path_, ec) ? " (previous file kept)" : "");
    }
    return false;
}

bool KeyValueStore::writeFile(const std::string& contents, std::string& error) const {
    const std::string dir = folderOf(path_);
    std::error_code ec;
    // The error is not checked here because a missing folder makes the open below fail, and that
    // is reported.
    fs::create_directories(dir, ec);
    const std::string tmp = path_ + ".tmp";
    // O_TRUNC clears a temporary file left by an interrupted write, and O_NOFOLLOW refuses a
    // symbolic link at that name.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        error = "cannot create " + tmp + ": " + errnoText();
        return false;
    }
    bool ok = writeAll(fd, contents);
    if (!ok) error = "write failed: " + errnoText();
    // The data must be on disk before the rename; otherwise a crash could leave the real name on
    // an incomplete file.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        error = "fsync failed: " + errnoText();
    }
    // The descriptor is closed in every case, but a close error is recorded only when no earlier
    // step failed, so the first cause is the one reported.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = "close failed: " + errnoText();
    }
    if (ok && g_failBeforeRename) {
        // Simulated crash: the temporary file stays, the real file is untouched.
        error = "interrupted before rename (test hook)";
        return false;
    }
    if (ok && ::rename(tmp.c_str(), path_.c_str()) != 0) {
        ok = false;
        error = "rename failed: " + errnoText();
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    syncFolder(dir);
    return true;
}

}  // namespace engine
