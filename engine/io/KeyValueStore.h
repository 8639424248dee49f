#pragma once
// Persistent integers and booleans by key. Every change is written through at once to an XML
// property list ("profile.plist" in the data folder), replaced atomically: the new contents go
// to a temporary file in the same folder, which is fsynced and renamed over the old one, then
// the folder is fsynced. Memory is the truth: a failed write logs one line, keeps the old file
// intact and the value in memory; the next change writes everything again.
// Setting a key to the value (and kind) it already holds writes nothing.
// Changes that belong together (a purchase: level raised and coins taken) go through a Batch:
// they stay in memory until the outermost batch ends and then reach the file in one write, so
// a process killed in between leaves the file with all of them or none.
// A file that was read and is not a property list is kept aside as "<file>.damaged-N" (N the
// first free number, so earlier copies are never overwritten) and the store starts empty. A
// file that exists but cannot be read (no permission, a folder in its place) is left alone:
// the store starts empty and writes nothing, so the file is never overwritten.
// The first write locks the folder (flock): while another process holds it (a second game
// on the same data folder), this store writes nothing. Temporary files carry the process id.
#include <functional>
#include <memory>
#include <string>

#include "engine/io/Value.h"

namespace engine {

class KeyValueStore {
  public:
    // The process-wide store over FileUtils::dataDir() + "/profile.plist", opened on first use.
    static KeyValueStore& shared();
    // Tests: forget the shared store; the next shared() opens the data folder's file afresh.
    static void resetShared();
    static constexpr const char* kFileName = "profile.plist";

    explicit KeyValueStore(std::string filePath);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // While one is alive, changes to the store wait in memory; the outermost one writes them
    // all at once when it ends (nothing when nothing changed). Batches nest.
    class Batch {
      public:
        explicit Batch(KeyValueStore& store = KeyValueStore::shared());
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        KeyValueStore& store_;
    };
    bool isInBatch() const { return batchDepth_ > 0; }

    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    void setIntegerForKey(const std::string& key, int value);
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    void setBoolForKey(const std::string& key, bool value);
    bool hasKey(const std::string& key) const;
    void removeKey(const std::string& key);

    // Switches to another file and loads it (what was in memory is dropped, not written).
    void setFile(std::string filePath);
    const std::string& filePath() const { return path_; }
    // Writes the whole store now; false (and one log line) when the write failed.
    bool flush();

    // Why changes are not reaching the file (the last write failed, the file could not be
    // read, another game holds the folder); empty while they are saved.
    const std::string& notSavingReason() const { return notSaving_; }
    enum class Trouble { None, CannotWrite, CannotRead, FolderInUse };
    Trouble trouble() const { return trouble_; }

    // Test hook: when set, writes stop after the temporary file is complete and synced but
    // before the rename, as if the process died there; the write counts as failed.
    static void setFailBeforeRename(bool fail);
    // Test hook: called with the key after each change has reached memory and before it is
    // written (a test may kill the process there). Empty to remove.
    static void setChangeHook(std::function<void(const std::string& key)> hook);

  private:
    void load();
    void store(const std::string& key, Value v);
    // Writes now, or at the end of the open batch.
    void changed(const std::string& key);
    bool writeFile(const std::string& contents, std::string& error);
    bool lockFolder(std::string& error);

    std::string path_;
    Value values_ = Value::dict();
    bool dirty_ = false;            // memory holds changes the file lacks (a write failed)
    bool failureReported_ = false;  // a failed write was logged; cleared by the next good one
    int batchDepth_ = 0;
    bool batchChanged_ = false;  // the open batch holds changes to write at its end
    std::string unreadable_;     // the file exists but could not be read: never written
    std::string notSaving_;      // see notSavingReason()
    Trouble trouble_ = Trouble::None;
    bool folderTaken_ = false;  // the last write found the folder held by another process
    int folderLock_ = -1;       // the locked folder, once written
};

}  // namespace engine
