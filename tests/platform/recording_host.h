#pragma once
#include <set>
#include <string>
#include <vector>

#include "platform/host.h"

namespace ih_test {

// A host that records every call and lacks the methods named in `missing`.
class RecordingHost : public platform::Host {
  public:
    struct Call {
        std::string method;
        std::string signature;
        platform::HostArgs args;
    };

    bool callStatic(const char* method, const char* signature, const platform::HostArgs& args) override {
        calls.push_back({method, signature, args});
        return missing.count(method) == 0;
    }

    std::vector<Call> calls;
    std::set<std::string> missing;
};

}  // namespace ih_test
