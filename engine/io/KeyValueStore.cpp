/*
 * Keeps a dictionary in memory and rewrites its whole property-list file when a value changes.
 * Construction and setFile both load; setters and removeKey end in changed, which flushes at once
 * or leaves that to the outermost Batch. Saving makes the folder, locks it against other stores,
 * then replaces the file atomically. A failed save keeps the values in memory and sets dirty_, so
 * the next set or remove tries again even if it alters nothing. A file that exists but cannot be
 * read blocks saving until another load.
 */
#include "engine/io/KeyValueStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/FileWrite.h"
#include "engine/io/PlistReader.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

// These three belong to the process: the test switch and the hook act on every store, not just the
// shared one.
bool g_failBeforeRename = false;
std::function<void(const std::string&)> g_changeHook;
std::unique_ptr<KeyValueStore> g_shared;

std::string errnoText() {
    return std::strerror(errno);
}

std::string folderOf(const std::string& path) {
    std::string dir = fs::path(path).parent_path().string();
    return dir.empty() ? "." : dir;
}

// Moves a damaged file to the first free "<path>.damaged-N". link() refuses an existing
// target, so an earlier copy is never overwritten.
std::string keepAside(const std::string& path) {
    for (int n = 1; n < 100000; ++n) {
        std::string candidate = path + ".damaged-" + std::to_string(n);
        // The second name exists before the first is removed, so the contents always have a name.
        if (::link(path.c_str(), candidate.c_str()) == 0) {
            ::unlink(path.c_str());
            syncFolder(folderOf(path));
            return candidate;
        }
        if (errno == EEXIST) continue;
        // Filesystems without hard links: check, then rename.
        std::error_code ec;
        // rename would silently replace an existing target, unlike link.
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
        std::string dir = FileUtils::shared().dataDir();
        // The data folder is looked up only when the store is created; a later change of folder
        // takes effect after resetShared. That call destroys the store, so references obtained
        // before it must not be used again.
        g_shared = std::make_unique<KeyValueStore>((fs::path(dir) / kFileName).string());
    }
    return *g_shared;
}

void KeyValueStore::resetShared() {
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
    // With two nested batches the inner one lowers the depth from 2 to 1 and returns; the outer
    // one reaches 0 and saves once for all the changes. A batch that changed nothing writes
    // nothing.
    if (--store_.batchDepth_ > 0 || !store_.batchChanged_) return;
    store_.batchChanged_ = false;
    store_.flush();
}

KeyValueStore::KeyValueStore(std::string filePath) : path_(std::move(filePath)) {
    load();
}

KeyValueStore::~KeyValueStore() {
    // Closing the descriptor also gives up the flock held through it.
    if (folderLock_ >= 0) ::close(folderLock_);
}

void KeyValueStore::setFile(std::string filePath) {
    // The new path may be in another folder, so the old lock is dropped and the next write takes a
    // fresh one.
    if (folderLock_ >= 0) ::close(folderLock_);
    folderLock_ = -1;
    path_ = std::move(filePath);
    load();
}

void KeyValueStore::load() {
    // Everything tied to the previous file is reset first, so each early return below leaves a
    // consistent empty store. batchDepth_ is left alone because live Batch objects will still
    // lower it.
    values_ = Value::dict();
    dirty_ = false;
    batchChanged_ = false;
    failureReported_ = false;
    unreadable_.clear();
    notSaving_.clear();
    trouble_ = Trouble::None;
    struct stat st {};
    errno = 0;
    // First run (or a folder yet to be made): an empty store.
    if (::lstat(path_.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR)) return;
    std::optional<std::string> text;
    // Cleared so that an old error code is not reported as the reason for a failed read.
    errno = 0;
    // Pipes and devices are never opened. If lstat failed for some other reason, st is still all
    // zero, neither test holds, and the file counts as unreadable.
    if (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) text = FileUtils::readFile(path_);
    if (!text) {
        // Not read, so not known to be damaged: kept as it is, and never written over.
        unreadable_ = S_ISDIR(st.st_mode) ? std::string("a folder is in its place")
                      : errno             ? errnoText()
                                          : std::string("not a readable file");
        // flush takes a non-empty unreadable_ as the sign to refuse, so the file on disk survives
        // later changes.
        notSaving_ = "cannot read " + path_ + ": " + unreadable_;
        trouble_ = Trouble::CannotRead;
        log("store %s cannot be read (%s): left as it is, starting empty; progress is not saved this run",
            path_.c_str(), unreadable_.c_str());
        return;
    }
    PlistParseResult parsed = parsePlist(*text);
    // Well-formed text with, say, an array at its root is handled as damaged, since the store
    // needs keys.
    if (parsed.ok() && !parsed.value.isDict()) parsed.error = "root is not a dictionary";
    if (parsed.ok()) {
        logPlistNotes(parsed, path_);
        values_ = std::move(parsed.value);
        return;
    }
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
    // Removing an absent key does nothing, unless an earlier save failed: then it serves as
    // another attempt.
    if (!values_.erase(key) && !dirty_) return;
    changed(key);
}

void KeyValueStore::store(const std::string& key, Value v) {
    const Value* old = values_.find(key);
    // Setting an equal value skips both hook and write, except while a failed save is pending.
    if (old && *old == v && !dirty_) return;
    values_.set(key, std::move(v));
    changed(key);
}

void KeyValueStore::changed(const std::string& key) {
    // The hook runs once per change, even inside a batch, and before the save, so it sees the new
    // value in memory but cannot take it to be on disk.
    if (g_changeHook) g_changeHook(key);
    if (batchDepth_ > 0) {
        batchChanged_ = true;
        return;
    }
    flush();
}

bool KeyValueStore::flush() {
    if (!unreadable_.empty()) {
        dirty_ = true;
        return false;  // said once when the file was found unreadable
    }
    std::string error;
    if (writeFile(writePlist(values_), error)) {
        dirty_ = false;
        // Rearms the log line: fail, fail, succeed, fail gives two lines, not three.
        failureReported_ = false;
        notSaving_.clear();
        trouble_ = Trouble::None;
        return true;
    }
    dirty_ = true;
    notSaving_ = error;
    // lockFolder sets folderTaken_ afresh on each attempt, so it describes this failure and not an
    // earlier one.
    trouble_ = folderTaken_ ? Trouble::FolderInUse : Trouble::CannotWrite;
    // One line per run of failures (a read-only folder fails every change), not one per change.
    if (!failureReported_) {
        failureReported_ = true;
        std::error_code ec;
        log("could not save store %s: %s%s", path_.c_str(), error.c_str(),
            fs::exists(path_, ec) ? " (previous file kept)" : "");
    }
    return false;
}

// Holds the folder for this store from its first write on; false while another process has it.
bool KeyValueStore::lockFolder(std::string& error) {
    folderTaken_ = false;
    // Once taken, the lock is kept between saves until setFile or destruction.
    if (folderLock_ >= 0) return true;
    const std::string dir = folderOf(path_);
    // The folder is locked rather than the file because each save renames a new file into place,
    // and a lock on the old one would not cover it.
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return true;  // the write itself says what is wrong with the folder
    // LOCK_NB answers at once instead of waiting for the holder. The lock belongs to this open
    // descriptor, so a second store on the same folder is refused even within one process.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool taken = errno == EWOULDBLOCK;
        ::close(fd);
        if (!taken) return true;  // a filesystem without locks: write unguarded
        error = "another game is using the data folder " + dir + "; this one does not save";
        folderTaken_ = true;
        return false;
    }
    folderLock_ = fd;
    return true;
}

bool KeyValueStore::writeFile(const std::string& contents, std::string& error) {
    std::error_code ec;
    // Comes before the lock, which has to open the folder. An error here is dropped because the
    // write that follows fails with its own reason.
    fs::create_directories(folderOf(path_), ec);
    if (!lockFolder(error)) return false;
    return replaceFileAtomically(path_, contents.data(), contents.size(), error, g_failBeforeRename);
}

}  // namespace engine
