#include "engine/storage/user_defaults.h"

#include "engine/base/log.h"
#include "engine/storage/durable_file.h"
#include "engine/storage/file_utils.h"

namespace eng {
namespace {
std::unique_ptr<UserDefaults>& sharedSlot() {
    static std::unique_ptr<UserDefaults> slot;
    return slot;
}
}  // namespace

UserDefaults::UserDefaults(std::string filePath) : path_(std::move(filePath)) {
    load();
}

UserDefaults& UserDefaults::shared() {
    auto& slot = sharedSlot();
    if (!slot) slot = std::make_unique<UserDefaults>(FileUtils::shared().writablePath() + kFileName);
    return *slot;
}

void UserDefaults::reopenShared() {
    sharedSlot().reset();
}

void UserDefaults::load() {
    std::string bytes, error;
    ReadStatus status = readWholeFile(path_, bytes, error);
    if (status == ReadStatus::Missing) return;
    std::string reason;
    if (status == ReadStatus::Ok && decodeStore(bytes, entries_, reason)) return;
    if (status == ReadStatus::Unreadable) reason = "unreadable: " + error;
    entries_.clear();
    movedAside_ = moveAside(path_);
    if (movedAside_.empty()) {
        blocked_ = true;
        log("User defaults %s is %s and could not be moved aside; starting empty, the file is kept",
            path_.c_str(), reason.c_str());
    } else {
        log("User defaults %s is %s; moved it to %s and starting empty", path_.c_str(), reason.c_str(),
            movedAside_.c_str());
    }
}

std::optional<std::string> UserDefaults::get(std::string_view key) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    return it->second;
}

bool UserDefaults::contains(std::string_view key) const {
    return entries_.find(key) != entries_.end();
}

void UserDefaults::set(std::string_view key, std::string_view value) {
    auto it = entries_.find(key);
    if (it == entries_.end())
        entries_.emplace(std::string(key), std::string(value));
    else
        it->second.assign(value);
}

bool UserDefaults::remove(std::string_view key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return false;
    entries_.erase(it);
    return true;
}

bool UserDefaults::flush() {
    if (blocked_) {
        log("User defaults not saved: %s holds a damaged file that could not be moved aside", path_.c_str());
        return false;
    }
    return writeFileDurably(path_, encodeStore(entries_));
}

}  // namespace eng
