#pragma once
#include <cstddef>
#include <memory>
#include <string>

namespace Common {

// SHA-1 over bytes added in any number of pieces.
class SHA1 {
  public:
    SHA1();
    ~SHA1();
    SHA1(const SHA1&) = delete;
    SHA1& operator=(const SHA1&) = delete;

    void addBytes(const char* bytes, size_t length);
    void addBytes(const std::string& bytes) { addBytes(bytes.data(), bytes.size()); }
    // The 20-byte digest of everything added so far; more bytes may be added afterwards.
    std::string getDigest() const;

    static constexpr size_t kDigestSize = 20;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace Common
