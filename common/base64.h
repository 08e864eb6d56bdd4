#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace Common {

// Standard alphabet with '=' padding, no line breaks.
std::string base64_encode(const unsigned char* bytes, size_t length);
std::string base64_encode(std::string_view bytes);
// Reads groups of four and stops at the first '=' or character outside the alphabet; a final partial
// group of n characters (2 or 3) gives n - 1 bytes. Any byte may come out.
std::string base64_decode(const std::string& text);

}  // namespace Common
