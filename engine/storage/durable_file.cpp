/*
 * Replaces files through a temporary neighbour and a rename, reads whole files, and keeps damaged
 * files under numbered names. Both replacing functions share one write path and differ in whether
 * they sync the data and the folder. Their system calls go through a FileCalls object that can be
 * swapped, while reading, clearing temporaries and moving damaged files call the system directly.
 */
#include "engine/storage/durable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/base/log.h"

namespace eng {
namespace {

std::string parentDir(const std::string& path) {
    // The temporary and the target must lie in one folder, so this also names the folder to sync:
    // "a/b" gives "a", "/b" gives "/", and "b" gives ".".
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool writeAll(FileCalls& calls, int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // write may take only part of the bytes, so the loop goes on from what was accepted. A
        // result of zero counts as failure, which keeps the loop from spinning forever.
        long n = calls.write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string baseName(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The numbers N of the "<path>.bad-N" files beside path.
std::vector<long> damagedNumbers(const std::string& path) {
    // A folder that cannot be listed yields no numbers, because the iterator reports through ec
    // and then equals the end.
    std::vector<long> numbers;
    std::string prefix = baseName(path) + ".bad-";
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(parentDir(path), ec)) {
        std::string name = e.path().filename().string();
        // At most nine digits are accepted, so the largest number is 999999999, which fits even a
        // 32-bit long and keeps stol from throwing.
        if (name.rfind(prefix, 0) != 0 || name.size() == prefix.size() || name.size() > prefix.size() + 9)
            continue;
        std::string digits = name.substr(prefix.size());
        if (digits.find_first_not_of("0123456789") != std::string::npos) continue;
        numbers.push_back(std::stol(digits));
    }
    return numbers;
}

// A signal can interrupt the sync before it finishes, so EINTR means try again; any other error
// goes back to the caller with errno set.
int fsyncRetry(FileCalls& calls, int fd) {
    int rc;
    do rc = calls.fsync(fd);
    while (rc != 0 && errno == EINTR);
    return rc;
}

}  // namespace

int FileCalls::open(const char* path, int flags, unsigned mode) {
    return ::open(path, flags, static_cast<mode_t>(mode));
}
long FileCalls::write(int fd, const void* data, size_t n) {
    return ::write(fd, data, n);
}
int FileCalls::fsync(int fd) {
    return ::fsync(fd);
}
int FileCalls::close(int fd) {
    return ::close(fd);
}
int FileCalls::rename(const char* from, const char* to) {
    return ::rename(from, to);
}
int FileCalls::unlink(const char* path) {
    return ::unlink(path);
}
FileCalls& FileCalls::system() {
    static FileCalls calls;
    return calls;
}

namespace {
// Not owned: an object routed here must outlive its use as the route.
FileCalls* g_route = nullptr;
}

FileCalls& FileCalls::current() {
    return g_route ? *g_route : system();
}

// Handing the returned pointer back to route() restores the earlier state, so overrides can be
// nested.
FileCalls* FileCalls::route(FileCalls* calls) {
    FileCalls* previous = g_route;
    g_route = calls;
    return previous;
}

std::string temporaryNameFor(const std::string& path) {
    // The process id tells instances apart, the counter writes within one.
    static std::atomic<unsigned> counter{0};
    return path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter.fetch_add(1));
}

int removeStaleTemporaries(const std::string& path) {
    // Matches any process id, including that of a writer still at work, so call this only when no
    // write to path is under way. Only regular files are removed.
    std::string prefix = baseName(path) + ".tmp";
    int removed = 0;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(parentDir(path), ec)) {
        std::string name = e.path().filename().string();
        if (name.rfind(prefix, 0) != 0 || !e.is_regular_file(ec)) continue;
        if (::unlink(e.path().c_str()) == 0) ++removed;
    }
    return removed;
}

namespace {

// Writes bytes into a fresh temporary file beside path and renames it over path; fsyncs the
// temporary first when asked. False (the temporary removed) on any failure.
bool writeAndRename(const std::string& path, std::string_view bytes, FileCalls& calls, bool sync) {
    std::string tmp = temporaryNameFor(path);
    // O_EXCL makes the open fail if the name already exists, so a leftover file is never written
    // into.
    int fd = calls.open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        log("Cannot write %s: %s", tmp.c_str(), std::strerror(errno));
        return false;
    }
    // The sync comes before the rename; otherwise a power loss could leave the new name pointing
    // at data that never reached the disk. The log line comes before close and unlink, which may
    // change errno.
    if (!writeAll(calls, fd, bytes) || (sync && fsyncRetry(calls, fd) != 0)) {
        log("Cannot write %s: %s", tmp.c_str(), std::strerror(errno));
        calls.close(fd);
        calls.unlink(tmp.c_str());
        return false;
    }
    // close can be the first call to report a failed write, so the old file is kept unless it
    // succeeds.
    if (calls.close(fd) != 0) {
        log("Cannot close %s: %s", tmp.c_str(), std::strerror(errno));
        calls.unlink(tmp.c_str());
        return false;
    }
    if (calls.rename(tmp.c_str(), path.c_str()) != 0) {
        log("Cannot replace %s: %s", path.c_str(), std::strerror(errno));
        calls.unlink(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool replaceFile(const std::string& path, std::string_view bytes, FileCalls& calls) {
    return writeAndRename(path, bytes, calls, false);
}

bool writeFileDurably(const std::string& path, std::string_view bytes, FileCalls& calls) {
    if (!writeAndRename(path, bytes, calls, true)) return false;
    // The rename itself is only durable once the directory entry is on disk.
    int dfd = calls.open(parentDir(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    // From here a false result no longer means the old content is in place: the rename has
    // happened, but it may not survive a power loss.
    if (dfd < 0) {
        log("Cannot open the folder of %s to sync it: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    bool synced = fsyncRetry(calls, dfd) == 0;
    if (!synced) log("Cannot sync the folder of %s: %s", path.c_str(), std::strerror(errno));
    calls.close(dfd);
#ifdef __EMSCRIPTEN__
    // A browser's files live in memory: the page copies them to its lasting storage after each save.
    if (synced)
        EM_ASM({
            if (Module["ironhailPersist"]) Module["ironhailPersist"]();
        });
#endif
    return synced;
}

ReadStatus readWholeFile(const std::string& path, std::string& out, std::string& error) {
    out.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        // Only a path that does not exist counts as Missing, so a caller can tell a file never
        // written from one it may not open.
        return errno == ENOENT ? ReadStatus::Missing : ReadStatus::Unreadable;
    }
    struct stat st {};
    // Checks the opened descriptor and not the path, so the file examined is the one that is read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "not a regular file";
        ::close(fd);
        return ReadStatus::Unreadable;
    }
    // Only a size hint; the loop reads until read returns 0, so a file that grows or shrinks
    // meanwhile is still handled.
    out.reserve(static_cast<size_t>(st.st_size));
    char buf[16384];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::strerror(errno);
            ::close(fd);
            // Drops what was read so far, so a partial file is never handed out.
            out.clear();
            return ReadStatus::Unreadable;
        }
        if (n == 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return ReadStatus::Ok;
}

std::string moveAside(const std::string& path) {
    // Past the largest number in use, so the newest damage always has the largest number.
    long next = 1;
    // With .bad-1 and .bad-3 present, next becomes 4 and the gap at 2 stays unused.
    for (long n : damagedNumbers(path)) next = std::max(next, n + 1);
    for (long n = next; n < next + 1000; ++n) {
        std::string target = path + ".bad-" + std::to_string(n);
        // link() refuses an existing target, so a name is never reused even by a racing process.
        if (::link(path.c_str(), target.c_str()) == 0) {
            // link and unlink together act as a rename that cannot overwrite. If the old name
            // cannot be removed, the new link is taken back so that the file keeps a single name.
            if (::unlink(path.c_str()) == 0) return target;
            ::unlink(target.c_str());
            return {};
        }
        if (errno == EEXIST) continue;
        // Folders without hard links: check, then rename.
        struct stat st {};
        // lstat also sees a dangling symbolic link, which stat would report as absent and rename
        // would then replace.
        if (::lstat(target.c_str(), &st) == 0) continue;
        if (::rename(path.c_str(), target.c_str()) == 0) return target;
        return {};
    }
    return {};
}

int pruneDamaged(const std::string& path, int keep) {
    std::vector<long> numbers = damagedNumbers(path);
    std::sort(numbers.begin(), numbers.end());
    int removed = 0;
    // Numbers run from oldest to newest. With 1, 2, 5 and keep 2, only i = 0 passes (0 + 2 < 3),
    // so .bad-1 goes. A negative keep counts as 0 and removes them all.
    for (size_t i = 0; i + size_t(std::max(keep, 0)) < numbers.size(); ++i) {
        std::error_code ec;
        if (std::filesystem::remove_all(path + ".bad-" + std::to_string(numbers[i]), ec) > 0) ++removed;
    }
    return removed;
}

}  // namespace eng
