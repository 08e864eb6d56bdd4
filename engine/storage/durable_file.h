#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

// The system calls a durable write makes, each returning what its POSIX namesake returns. Only a
// power loss shows a missing fsync, so tests watch the calls through an override instead.
class FileCalls {
  public:
    virtual ~FileCalls() = default;
    virtual int open(const char* path, int flags, unsigned mode);
    virtual long write(int fd, const void* data, size_t n);
    virtual int fsync(int fd);
    virtual int close(int fd);
    virtual int rename(const char* from, const char* to);
    virtual int unlink(const char* path);

    // The operating system's own.
    static FileCalls& system();
    // The calls the game's own writes go through: the system's, unless a test has routed them.
    static FileCalls& current();
    // Routes the game's writes through calls (null: the system's again); returns the previous route.
    static FileCalls* route(FileCalls* calls);
};

// Replaces the file at path with bytes so that a crash at any moment leaves either the old or the
// new content: write a temporary file beside it, fsync, rename over, fsync the directory. The
// temporary name ("<path>.tmp.<pid>.<n>") is never shared by two writers.
bool writeFileDurably(const std::string& path, std::string_view bytes,
                      FileCalls& calls = FileCalls::current());

// Replaces the file at path with bytes in one step (a temporary file renamed over it), so a process
// that dies at any moment leaves the old or the new content; no fsync, so a power loss may not.
bool replaceFile(const std::string& path, std::string_view bytes, FileCalls& calls = FileCalls::current());

// Result of reading a whole file with the reason when it failed.
enum class ReadStatus { Ok, Missing, Unreadable };
ReadStatus readWholeFile(const std::string& path, std::string& out, std::string& error);

// A temporary name beside path that no other writer uses.
std::string temporaryNameFor(const std::string& path);
// Removes the temporary files a killed writer left beside path; how many went.
int removeStaleTemporaries(const std::string& path);

// Renames the file to an unused name beside it ("<path>.bad-N", N past every one in use); the new
// path, or empty on failure.
std::string moveAside(const std::string& path);
// Removes all but the `keep` newest "<path>.bad-N" files; how many went.
int pruneDamaged(const std::string& path, int keep);

}  // namespace eng
