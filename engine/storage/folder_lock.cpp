/*
 * Holds a folder for one process with a non-blocking flock on its open descriptor. A registry of
 * weak pointers lets callers that name the same folder share one lock, which is released when its
 * last owner goes.
 */
#include "engine/storage/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <map>

namespace eng {
namespace {

// Never destroyed: stores held by other statics release their locks during exit.
std::map<std::string, std::weak_ptr<FolderLock>>& held() {
    static auto* locks = new std::map<std::string, std::weak_ptr<FolderLock>>;
    return *locks;
}

}  // namespace

std::shared_ptr<FolderLock> FolderLock::acquire(const std::string& dir, Result* result) {
    Result dummy;
    Result& r = result ? *result : dummy;
    // A second open of the folder would conflict with this process's own flock, so a live lock is
    // reused. The process id rules out one inherited through fork.
    if (auto lock = held()[dir].lock(); lock && lock->pid_ == ::getpid()) {
        r = Result::Held;
        return lock;
    }
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        r = Result::Unavailable;
        return nullptr;
    }
    int rc;
    do rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        r = errno == EWOULDBLOCK ? Result::HeldElsewhere : Result::Unavailable;
        ::close(fd);
        return nullptr;
    }
    std::shared_ptr<FolderLock> lock(new FolderLock(dir, fd, ::getpid()));
    held()[dir] = lock;
    r = Result::Held;
    return lock;
}

FolderLock::~FolderLock() {
    ::close(fd_);
    if (pid_ != ::getpid()) return;
    auto it = held().find(dir_);
    // The entry may already hold a newer live lock for this folder, which must stay.
    if (it != held().end() && it->second.expired()) held().erase(it);
}

}  // namespace eng
