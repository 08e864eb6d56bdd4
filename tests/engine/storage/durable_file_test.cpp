#include "engine/storage/durable_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "tests/engine/storage/temp_dir.h"

namespace {

// Does the real calls and notes each one by what it touched ("file" is a temporary file, any name that
// starts with `tmp`, "dir" the folder); fails the first fsync of `failing` if set.
class TracedCalls : public eng::FileCalls {
  public:
    TracedCalls(std::string tmp, std::string dir) : tmp_(std::move(tmp)), dir_(std::move(dir)) {}

    int open(const char* path, int flags, unsigned mode) override {
        int fd = FileCalls::open(path, flags, mode);
        std::string what = isTemp(path) ? "file" : path == dir_ ? "dir" : path;
        if (fd >= 0) names_[fd] = what;
        trace.push_back("open " + what);
        return fd;
    }
    long write(int fd, const void* data, size_t n) override {
        trace.push_back("write " + names_[fd]);
        return FileCalls::write(fd, data, n);
    }
    int fsync(int fd) override {
        trace.push_back("fsync " + names_[fd]);
        if (names_[fd] == failing) {
            failing.clear();
            errno = EIO;
            return -1;
        }
        return FileCalls::fsync(fd);
    }
    int close(int fd) override {
        trace.push_back("close " + names_[fd]);
        return FileCalls::close(fd);
    }
    int rename(const char* from, const char* to) override {
        trace.push_back(std::string("rename ") + (isTemp(from) ? "file" : from));
        return FileCalls::rename(from, to);
    }
    int unlink(const char* path) override {
        trace.push_back(std::string("unlink ") + (isTemp(path) ? "file" : path));
        return FileCalls::unlink(path);
    }

    std::vector<std::string> trace;
    std::string failing;

  private:
    bool isTemp(const char* path) const { return std::string(path).rfind(tmp_, 0) == 0; }
    std::string tmp_, dir_;
    std::map<int, std::string> names_;
};

// The new bytes reach the disk before the rename makes them the file, and the rename reaches it
// after; a failed fsync leaves the old file as it was.
TEST(DurableWrite, SyncsTheFileBeforeTheRenameAndTheFolderAfter) {
    ih_test::TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string path = dir.file("store");
    eng::setLogQuiet(true);
    struct Case {
        std::string failing;
        bool written;
        std::vector<std::string> trace;
        std::string content;
    };
    const Case cases[] = {
        {"",
         true,
         {"open file", "write file", "fsync file", "close file", "rename file", "open dir", "fsync dir",
          "close dir"},
         "new"},
        {"file", false, {"open file", "write file", "fsync file", "close file", "unlink file"}, "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("failing fsync: " + c.failing);
        ASSERT_TRUE(eng::writeFileDurably(path, "old"));
        TracedCalls calls(path + ".tmp", dir.path());
        calls.failing = c.failing;
        EXPECT_EQ(eng::writeFileDurably(path, "new", calls), c.written);
        EXPECT_EQ(calls.trace, c.trace);
        std::string content, error;
        ASSERT_EQ(eng::readWholeFile(path, content, error), eng::ReadStatus::Ok) << error;
        EXPECT_EQ(content, c.content);
        EXPECT_EQ(eng::removeStaleTemporaries(path), 0) << "a temporary file was left behind";
    }
    eng::setLogQuiet(false);
}

// A plain replacement swaps the whole file by a rename, without waiting for the disk; a failed one
// leaves the old file and no temporary.
TEST(DurableWrite, AReplacementRenamesAWholeFileWithoutSyncing) {
    ih_test::TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string path = dir.file("digest");
    eng::setLogQuiet(true);
    ASSERT_TRUE(eng::replaceFile(path, "old"));
    TracedCalls calls(path + ".tmp", dir.path());
    EXPECT_TRUE(eng::replaceFile(path, "new", calls));
    EXPECT_EQ(calls.trace,
              (std::vector<std::string>{"open file", "write file", "close file", "rename file"}));
    std::string content, error;
    ASSERT_EQ(eng::readWholeFile(path, content, error), eng::ReadStatus::Ok) << error;
    EXPECT_EQ(content, "new");
    // A folder where the file should be: the rename fails and the temporary goes.
    const std::string blocked = dir.file("blocked");
    std::filesystem::create_directory(blocked);
    std::filesystem::create_directory(blocked + "/inside");
    EXPECT_FALSE(eng::replaceFile(blocked, "x"));
    EXPECT_TRUE(std::filesystem::is_directory(blocked));
    EXPECT_EQ(eng::removeStaleTemporaries(blocked), 0) << "a temporary file was left behind";
    eng::setLogQuiet(false);
}

// Routed calls carry the game's own writes until the route is taken back.
TEST(DurableWrite, RoutedCallsCarryTheDefaultWrites) {
    ih_test::TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string path = dir.file("store");
    TracedCalls calls(path + ".tmp", dir.path());
    EXPECT_EQ(eng::FileCalls::route(&calls), nullptr);
    EXPECT_EQ(&eng::FileCalls::current(), &calls);
    EXPECT_TRUE(eng::writeFileDurably(path, "a"));
    EXPECT_TRUE(eng::replaceFile(path, "b"));
    EXPECT_EQ(eng::FileCalls::route(nullptr), &calls);
    EXPECT_EQ(&eng::FileCalls::current(), &eng::FileCalls::system());
    const size_t seen = calls.trace.size();
    EXPECT_EQ(seen, 12u);
    EXPECT_TRUE(eng::writeFileDurably(path, "c"));
    EXPECT_EQ(calls.trace.size(), seen) << "the route was taken back";
}

}  // namespace
