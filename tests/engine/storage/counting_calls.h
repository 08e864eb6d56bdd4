#pragma once
#include <map>
#include <string>

#include "engine/storage/durable_file.h"

namespace ih_test {

// Routes the game's file writes through itself while it lives, does the real calls and counts them:
// the files replaced (a rename over a file, by its name without the folder) and the fsyncs.
class CountingCalls : public eng::FileCalls {
  public:
    CountingCalls() : previous_(eng::FileCalls::route(this)) {}
    ~CountingCalls() override { eng::FileCalls::route(previous_); }
    CountingCalls(const CountingCalls&) = delete;
    CountingCalls& operator=(const CountingCalls&) = delete;

    int fsync(int fd) override {
        ++fsyncs;
        return FileCalls::fsync(fd);
    }
    int rename(const char* from, const char* to) override {
        std::string name(to);
        size_t slash = name.rfind('/');
        ++replaced[slash == std::string::npos ? name : name.substr(slash + 1)];
        return FileCalls::rename(from, to);
    }

    // Durable writes of the store file and rewrites of its digest file.
    int storeWrites() const { return count("user_defaults.bin"); }
    int digestWrites() const { return count("MD5"); }
    int count(const std::string& name) const {
        auto it = replaced.find(name);
        return it == replaced.end() ? 0 : it->second;
    }
    void clear() {
        replaced.clear();
        fsyncs = 0;
    }

    std::map<std::string, int> replaced;
    int fsyncs = 0;

  private:
    eng::FileCalls* previous_;
};

}  // namespace ih_test
