#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/store_format.h"

namespace eng {

// The player's persistent key/value store: binary values (any bytes) under text keys, kept in one
// file. A missing key and an empty value are different things. Changes reach the disk on flush().
class UserDefaults {
  public:
    static constexpr const char* kFileName = "user_defaults.bin";

    // Loads the file at filePath. A missing file is an empty store; an unreadable or malformed one is
    // moved aside (see movedAsidePath()) and the store starts empty.
    explicit UserDefaults(std::string filePath);

    // The store of the game, in the writable directory of FileUtils, opened on first use.
    static UserDefaults& shared();
    // Drops the shared store so the next shared() opens the file afresh (after the save directory
    // changed, or to read back what a previous run left). References to the old store become invalid.
    static void reopenShared();

    std::optional<std::string> get(std::string_view key) const;
    bool contains(std::string_view key) const;
    void set(std::string_view key, std::string_view value);
    bool remove(std::string_view key);
    size_t size() const { return entries_.size(); }
    const StoreEntries& entries() const { return entries_; }

    // Writes the whole store durably: after a crash the file holds the previous or the new state.
    bool flush();

    const std::string& filePath() const { return path_; }
    // Where a bad file found at load time went; empty when the load was clean.
    const std::string& movedAsidePath() const { return movedAside_; }

  private:
    void load();

    std::string path_;
    std::string movedAside_;
    StoreEntries entries_;
    // A bad file that could not be moved aside is never overwritten.
    bool blocked_ = false;
};

}  // namespace eng
