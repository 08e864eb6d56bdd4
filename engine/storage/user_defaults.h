#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/store_format.h"

namespace eng {

class FolderLock;

// The player's persistent key/value store: binary values (any bytes) under text keys, kept in one
// file. A missing key and an empty value are different things. Changes reach the disk on flush();
// the store tells whether it holds any that have not.
class UserDefaults {
  public:
    static constexpr const char* kFileName = "user_defaults.bin";

    // Damaged files kept beside the store ("<file>.bad-N"); older ones are removed.
    static constexpr int kDamagedKept = 3;
    // The store as it was before the latest flush, loaded when the file itself is damaged.
    static constexpr const char* kRecoverySuffix = ".last-good";

    // Loads the file at filePath. A missing file is an empty store; an unreadable or malformed one is
    // moved aside (see movedAsidePath()) and the recovery copy is loaded, else the store starts empty.
    // While another process uses the folder the store only reads: it plays without saving.
    explicit UserDefaults(std::string filePath);
    ~UserDefaults();

    // The store of the game, in the writable directory of FileUtils, opened on first use.
    static UserDefaults& shared();
    // The shared store if one is open, else null (opens nothing).
    static UserDefaults* sharedIfOpen();
    // Drops the shared store so the next shared() opens the file afresh (after the save directory
    // changed, or to read back what a previous run left). Changes not flushed are dropped, as a crash
    // would drop them. References to the old store become invalid.
    static void reopenShared();

    std::optional<std::string> get(std::string_view key) const;
    bool contains(std::string_view key) const;
    void set(std::string_view key, std::string_view value);
    bool remove(std::string_view key);
    size_t size() const { return entries_.size(); }
    const StoreEntries& entries() const { return entries_; }

    // Writes the whole store durably: after a crash the file holds the previous or the new state.
    // A write that fails is logged as an error and counted (saveFailures()).
    bool flush();
    // The entries differ from what the file holds: a change not flushed, a flush that failed, or a
    // store loaded from its recovery copy (the file itself went aside).
    bool unsaved() const { return unsaved_; }
    // Something changed since the last flush was tried, successful or not. A failed write is tried
    // again when there is something new to save, not over and over with nothing new.
    bool changedSinceFlush() const { return changedSinceFlush_; }

    // Writes that failed in this process (a store locked out by another process does not try).
    static int saveFailures();
    static void resetSaveFailures();
    // Counts a failed write of a file that goes with the store (its digest).
    static void noteSaveFailure();

    // True when another process holds the folder: nothing is saved.
    bool lockedOut() const { return lockedOut_; }
    // The recovery copy the store was loaded from; empty when it was not needed.
    const std::string& recoveredFrom() const { return recovered_; }

    const std::string& filePath() const { return path_; }
    // Where a bad file found at load time went; empty when the load was clean.
    const std::string& movedAsidePath() const { return movedAside_; }

  private:
    void load();
    bool loadRecovery();
    void keepRecoveryCopy();

    std::string path_;
    std::string movedAside_;
    std::string recovered_;
    StoreEntries entries_;
    std::shared_ptr<FolderLock> lock_;
    // A bad file that could not be moved aside is never overwritten.
    bool blocked_ = false;
    bool lockedOut_ = false;
    // The file on disk is one this store read cleanly or wrote: it may become the recovery copy.
    bool diskGood_ = false;
    bool unsaved_ = false;
    bool changedSinceFlush_ = false;
};

}  // namespace eng
