/*
 * Maps asset names to paths under one root, reads files whole, and finds or creates the folders
 * for assets and saved data. Reads and existence checks go through resolve(), so the root should
 * be set before the first of them. The writable folder is settled on first use unless it was set
 * earlier. Asset reads are counted in globals shared by the whole process.
 */
#include "engine/storage/file_utils.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <filesystem>

#include "engine/base/log.h"

namespace eng {
namespace {

bool isDirectory(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::atomic<long> g_assetReads{0};
// Guards g_lastRead only; the counter is atomic and is read without the lock.
std::mutex g_lastReadLock;
std::string g_lastRead;

std::string withSlash(std::string dir) {
    if (dir.empty() || dir.back() != '/') dir.push_back('/');
    return dir;
}

}  // namespace

FileUtils& FileUtils::shared() {
    static FileUtils instance;
    return instance;
}

void FileUtils::setAssetRoot(const std::string& dir) {
    // An empty name means the working directory. Trailing slashes are cut because resolve() adds
    // its own, but a lone "/" stays.
    assetRoot_ = dir.empty() ? std::string(".") : dir;
    while (assetRoot_.size() > 1 && assetRoot_.back() == '/') assetRoot_.pop_back();
}

std::string FileUtils::resolve(const std::string& name) const {
    std::string clean;
    clean.reserve(name.size());
    for (char c : name) {
        // Drops a slash that follows another, so with root "data" the name "img//x.png" becomes
        // "data/img/x.png", and "//x" becomes the absolute "/x".
        if (c == '/' && !clean.empty() && clean.back() == '/') continue;
        clean.push_back(c);
    }
    if (!clean.empty() && clean.front() == '/') return clean;
    return assetRoot_ + "/" + clean;
}

bool FileUtils::exists(const std::string& name) const {
    struct stat st {};
    // Only regular files count; a folder of that name gives false.
    return ::stat(resolve(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

long FileUtils::assetReads() {
    return g_assetReads.load(std::memory_order_relaxed);
}

void FileUtils::countAssetRead(const std::string& path) {
    std::lock_guard<std::mutex> lock(g_lastReadLock);
    g_lastRead = path;
    g_assetReads.fetch_add(1, std::memory_order_relaxed);
}

std::string FileUtils::lastAssetRead() {
    std::lock_guard<std::mutex> lock(g_lastReadLock);
    return g_lastRead;
}

// An empty result can mean an empty file or a failed read; only the log tells them apart. A
// failure midway returns nothing rather than the part already read.
std::string FileUtils::readFile(const std::string& name) const {
    // Absolute names are the player's own files, not assets.
    if (name.empty() || name.front() != '/') countAssetRead(name);
    std::string path = resolve(name);
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        log("Cannot read file %s: %s", path.c_str(), std::strerror(errno));
        return {};
    }
    struct stat st {};
    // Opening a folder read-only succeeds, so it is turned away here. An empty name ends here too,
    // as it resolves to the asset root.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        log("Cannot read file %s: not a regular file", path.c_str());
        ::close(fd);
        return {};
    }
    std::string data;
    data.reserve(static_cast<size_t>(st.st_size));
    char buf[16384];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            log("Cannot read file %s: %s", path.c_str(), std::strerror(errno));
            ::close(fd);
            return {};
        }
        if (n == 0) break;
        data.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return data;
}

const std::string& FileUtils::writablePath() {
    // An empty string marks a folder not chosen yet, so the lookup and the creation run once and
    // later calls return the stored path.
    if (writable_.empty()) {
        char* pref = SDL_GetPrefPath("ironhail", "ironhail");
        if (pref) {
            writable_ = withSlash(pref);
            // SDL allocated the string, so SDL must free it, after withSlash has taken its copy.
            SDL_free(pref);
        } else {
            // No preference folder on this system: fall back to the working directory.
            log("No per-user data folder (%s); saving to ./save/", SDL_GetError());
            writable_ = "./save/";
        }
        if (!makeDirectories(writable_)) log("Cannot create the save directory %s", writable_.c_str());
    }
    return writable_;
}

bool FileUtils::setWritablePath(const std::string& dir) {
    // Resolved once: a relative folder read later through resolve() would land in the asset root.
    std::error_code ec;
    std::filesystem::path abs = std::filesystem::absolute(dir.empty() ? std::string(".") : dir, ec);
    // Normalising is purely textual: "saves/../data" under "/g" becomes "/g/data/". If the
    // absolute path cannot be formed, the name is kept as given.
    writable_ = withSlash(ec ? dir : abs.lexically_normal().string());
    if (!makeDirectories(writable_)) {
        log("Cannot create the save directory %s", writable_.c_str());
        return false;
    }
    return true;
}

std::string FileUtils::executableDir() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::string dir = withSlash(base);
    SDL_free(base);
    return dir;
}

std::string FileUtils::firstExistingDir(const std::vector<std::string>& candidates) {
    for (const auto& c : candidates) {
        if (isDirectory(c)) return c;
    }
    std::string tried;
    for (const auto& c : candidates) tried += (tried.empty() ? "" : ", ") + c;
    log("No asset folder found (tried: %s)", tried.c_str());
    return {};
}

std::string FileUtils::chooseAssetRoot(const std::string& option, const std::string& buildAssetDir) {
    if (!option.empty()) {
        // A missing folder is logged but still returned, so a mistyped option is not quietly
        // replaced by another asset folder.
        if (!isDirectory(option)) log("Asset folder %s does not exist", option.c_str());
        return option;
    }
    std::vector<std::string> candidates;
    std::string exe = executableDir();
    if (!exe.empty()) candidates.push_back(exe + "assets");
    if (!buildAssetDir.empty()) candidates.push_back(buildAssetDir);
    return firstExistingDir(candidates);
}

bool makeDirectories(const std::string& dir) {
    if (dir.empty()) return false;
    std::string partial;
    size_t pos = 0;
    while (pos != std::string::npos) {
        // Searching from pos + 1 skips a leading slash. "/a/b" is tried as "/a" and then, once no
        // slash is left, as "/a/b", which ends the loop.
        pos = dir.find('/', pos + 1);
        partial = dir.substr(0, pos);
        if (partial.empty() || isDirectory(partial)) continue;
        // EEXIST is accepted because another process may have made the folder since the check. If
        // a plain file holds the name, a later mkdir or the final test gives false.
        if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    return isDirectory(dir);
}

}  // namespace eng
