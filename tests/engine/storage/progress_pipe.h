#pragma once
#include <unistd.h>

#include <cstddef>

namespace ih_test {

// For the crash tests: a killed child reports each state it finished through a pipe. Waits for at
// least `wanted` reports and keeps the last one; false when the pipe closed first.
template <class Gen>
bool readProgress(int fd, int wanted, Gen& last) {
    for (int i = 0; i < wanted; ++i) {
        Gen gen{};
        size_t got = 0;
        while (got < sizeof gen) {
            ssize_t n = ::read(fd, reinterpret_cast<char*>(&gen) + got, sizeof gen - got);
            if (n <= 0) return false;
            got += static_cast<size_t>(n);
        }
        last = gen;
    }
    return true;
}

}  // namespace ih_test
