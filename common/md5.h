#pragma once
#include <string>

namespace Common {

class MD5 {
  public:
    // The MD5 digest of the bytes as 32 lowercase hexadecimal digits.
    static std::string md5(const std::string& bytes);
};

}  // namespace Common
