/*
 * Keeps the entries in memory and exchanges them with the disk as a whole: the constructor takes
 * the folder lock and loads, get and set touch only the map, and flush writes everything. Loading
 * falls back from the file to the recovery copy and then to an empty store. What loading finds
 * decides what flush may do later: a locked folder or a damaged file that could not be moved stops
 * it from writing.
 */
#include "engine/storage/user_defaults.h"

#include <unistd.h>

#include <atomic>

#include "engine/base/log.h"
#include "engine/storage/durable_file.h"
#include "engine/storage/file_utils.h"
#include "engine/storage/folder_lock.h"

namespace eng {
namespace {
std::unique_ptr<UserDefaults>& sharedSlot() {
    static std::unique_ptr<UserDefaults> slot;
    return slot;
}

// Counted for the process and not per store, so the number survives reopenShared().
std::atomic<int> failures{0};

// "/a/b.bin" gives "/a", "/b.bin" gives "/", and a bare "b.bin" gives ".".
std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}
}  // namespace

// The lock comes before load(), which reads lockedOut_ to decide whether it may touch files. With
// Unavailable lockedOut_ stays false, so flush() still tries to write.
UserDefaults::UserDefaults(std::string filePath) : path_(std::move(filePath)) {
    FolderLock::Result r;
    lock_ = FolderLock::acquire(folderOf(path_), &r);
    if (r == FolderLock::Result::HeldElsewhere) {
        lockedOut_ = true;
        logError("Another instance of the game is using the save folder %s: this one plays without saving",
                 folderOf(path_).c_str());
    }
    load();
}

UserDefaults::~UserDefaults() = default;

int UserDefaults::saveFailures() {
    return failures.load();
}

void UserDefaults::resetSaveFailures() {
    failures = 0;
}

void UserDefaults::noteSaveFailure() {
    ++failures;
}

UserDefaults& UserDefaults::shared() {
    auto& slot = sharedSlot();
    // The name is appended as it is, so the writable path has to bring its own trailing slash.
    if (!slot) slot = std::make_unique<UserDefaults>(FileUtils::shared().writablePath() + kFileName);
    return *slot;
}

UserDefaults* UserDefaults::sharedIfOpen() {
    return sharedSlot().get();
}

void UserDefaults::reopenShared() {
    sharedSlot().reset();
}

void UserDefaults::load() {
    // Only the holder of the folder may clear what a killed writer left or rename damaged files.
    if (!lockedOut_) {
        removeStaleTemporaries(path_);
        removeStaleTemporaries(path_ + kRecoverySuffix);
    }
    std::string bytes, error;
    ReadStatus status = readWholeFile(path_, bytes, error);
    if (status == ReadStatus::Missing) return;
    std::string reason;
    if (status == ReadStatus::Ok && decodeStore(bytes, entries_, reason)) {
        diskGood_ = true;
        return;
    }
    if (status == ReadStatus::Unreadable) reason = "unreadable: " + error;
    // A decode that fails midway leaves the entries read so far; a partial store must not pass for
    // a loaded one.
    entries_.clear();
    if (lockedOut_) {
        log("User defaults %s is %s; starting empty", path_.c_str(), reason.c_str());
        return;
    }
    movedAside_ = moveAside(path_);
    if (movedAside_.empty()) {
        // From here on flush() refuses to write, which keeps the damaged file as it is.
        blocked_ = true;
        log("User defaults %s is %s and could not be moved aside; starting empty, the file is kept",
            path_.c_str(), reason.c_str());
        return;
    }
    pruneDamaged(path_, kDamagedKept);
    if (loadRecovery()) {
        // The file is gone aside: until the next flush only the recovery copy holds these entries.
        unsaved_ = changedSinceFlush_ = true;
        log("User defaults %s is %s; moved it to %s and loaded the recovery copy %s", path_.c_str(),
            reason.c_str(), movedAside_.c_str(), recovered_.c_str());
    } else {
        log("User defaults %s is %s; moved it to %s and starting empty", path_.c_str(), reason.c_str(),
            movedAside_.c_str());
    }
}

// diskGood_ stays false after a recovery, so the next flush leaves this copy in place and only
// writes the main file. Decoding into a local map keeps entries_ empty when the copy is damaged
// too.
bool UserDefaults::loadRecovery() {
    std::string copy = path_ + kRecoverySuffix;
    std::string bytes, error, reason;
    if (readWholeFile(copy, bytes, error) != ReadStatus::Ok) return false;
    StoreEntries entries;
    if (!decodeStore(bytes, entries, reason)) return false;
    entries_ = std::move(entries);
    recovered_ = copy;
    return true;
}

// The file about to be replaced is a good store: it becomes the recovery copy, at the cost of a link.
void UserDefaults::keepRecoveryCopy() {
    if (!diskGood_) return;
    std::string copy = path_ + kRecoverySuffix;
    std::string tmp = temporaryNameFor(copy);
    // link() fails on a name that exists, so the link is made under a temporary name and renamed
    // over the old copy. The old copy stands until that rename.
    if (::link(path_.c_str(), tmp.c_str()) != 0) {
        // A folder without hard links (a browser's): a copy of the bytes instead.
        std::string bytes, error;
        if (readWholeFile(path_, bytes, error) == ReadStatus::Ok) writeFileDurably(copy, bytes);
        return;
    }
    if (::rename(tmp.c_str(), copy.c_str()) != 0) ::unlink(tmp.c_str());
}

std::optional<std::string> UserDefaults::get(std::string_view key) const {
    // The map's transparent comparison finds a string_view without building a std::string.
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    return it->second;
}

bool UserDefaults::contains(std::string_view key) const {
    return entries_.find(key) != entries_.end();
}

void UserDefaults::set(std::string_view key, std::string_view value) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        entries_.emplace(std::string(key), std::string(value));
    } else {
        // Writing the value it already holds changes nothing that needs saving.
        if (it->second == value) return;
        it->second.assign(value);
    }
    unsaved_ = changedSinceFlush_ = true;
}

bool UserDefaults::remove(std::string_view key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return false;
    entries_.erase(it);
    unsaved_ = changedSinceFlush_ = true;
    return true;
}

// Clearing changedSinceFlush_ first marks the attempt, whatever its result. After a failure
// unsaved_ is still true while changedSinceFlush_ is false, until the next real change.
bool UserDefaults::flush() {
    changedSinceFlush_ = false;
    if (lockedOut_) return false;
    if (blocked_) {
        ++failures;
        logError("User defaults not saved: %s holds a damaged file that could not be moved aside",
                 path_.c_str());
        return false;
    }
    // Has to run before the write, while path_ still names the previous store.
    keepRecoveryCopy();
    if (!writeFileDurably(path_, encodeStore(entries_))) {
        ++failures;
        // What path_ holds is now in doubt, so the next flush must not make it the recovery copy.
        diskGood_ = false;
        logError("User defaults not saved to %s", path_.c_str());
        return false;
    }
    diskGood_ = true;
    unsaved_ = false;
    return true;
}

}  // namespace eng
