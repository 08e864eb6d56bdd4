#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace eng {

// Byte layout of the user-defaults file (all integers little-endian):
//   "IHUD" | u32 version | u32 entry count | entries | u32 CRC-32 of every byte before it
//   entry: u32 key length | u32 value length | key bytes | value bytes
// Entries are sorted by key, so equal contents give equal files.
using StoreEntries = std::map<std::string, std::string, std::less<>>;

std::string encodeStore(const StoreEntries& entries);
// False with a short reason when the bytes are not a complete, intact store.
bool decodeStore(std::string_view bytes, StoreEntries& out, std::string& reason);

uint32_t crc32(std::string_view bytes);

}  // namespace eng
