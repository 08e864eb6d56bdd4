#pragma once
#include <memory>
#include <string>

namespace eng {

// Keeps a second process out of a save folder while this one uses it (an advisory lock on the folder,
// released when the process ends, however it ends). Every store of one process on the same folder
// shares one lock.
class FolderLock {
  public:
    enum class Result { Held, HeldElsewhere, Unavailable };

    // The lock of dir for this process; empty with HeldElsewhere when another process holds it, or with
    // Unavailable when the folder cannot be opened.
    static std::shared_ptr<FolderLock> acquire(const std::string& dir, Result* result = nullptr);

    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

  private:
    FolderLock(std::string dir, int fd, int pid) : dir_(std::move(dir)), fd_(fd), pid_(pid) {}
    std::string dir_;
    int fd_;
    // A forked child inherits the parent's table but is a process of its own: it must lock anew.
    int pid_;
};

}  // namespace eng
