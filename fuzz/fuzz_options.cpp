// The command line: the input is split at NUL bytes into arguments.
#include <string>
#include <vector>

#include "desktop/options.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back().push_back(char(data[i]));
    }
    std::string error;
    auto o = desktop::parseOptions(args, &error);
    if (!o && error.empty()) __builtin_trap();
    return 0;
}
