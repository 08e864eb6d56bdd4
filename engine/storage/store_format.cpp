/*
 * Turns a sorted map of entries into one self-checking byte string and back. The encoder appends
 * the header, the entries and then a checksum of what it has written. The decoder tests size,
 * magic, checksum and version before it reads an entry, then holds each length against the bytes
 * left. Bad input ends in false and a reason.
 */
#include "engine/storage/store_format.h"

#include <array>

namespace eng {
namespace {

constexpr char kMagic[4] = {'I', 'H', 'U', 'D'};
constexpr uint32_t kVersion = 1;
constexpr size_t kHeaderSize = 12;
constexpr size_t kTrailerSize = 4;

constexpr std::array<uint32_t, 256> makeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        // One step per bit, lowest first: for i = 128 seven shifts leave 1, and the eighth step
        // gives 0xEDB88320.
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}
constexpr auto kCrcTable = makeCrcTable();

void putU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// The caller makes sure that four bytes exist from at on. The cast through unsigned char keeps a
// byte of 0x80 or more from sign-extending over the higher ones.
uint32_t getU32(std::string_view bytes, size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return v;
}

}  // namespace

uint32_t crc32(std::string_view bytes) {
    uint32_t c = 0xFFFFFFFFu;
    for (char ch : bytes) c = kCrcTable[(c ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::string encodeStore(const StoreEntries& entries) {
    // A key of 1 byte with a value of 3 bytes makes 12 + 4 + 8 + 1 + 3 = 28.
    size_t total = kHeaderSize + kTrailerSize;
    for (const auto& [k, v] : entries) total += 8 + k.size() + v.size();
    std::string out;
    out.reserve(total);
    out.append(kMagic, sizeof kMagic);
    putU32(out, kVersion);
    putU32(out, static_cast<uint32_t>(entries.size()));
    for (const auto& [k, v] : entries) {
        putU32(out, static_cast<uint32_t>(k.size()));
        putU32(out, static_cast<uint32_t>(v.size()));
        out += k;
        out += v;
    }
    // The sum is taken before putU32 appends it, so it does not cover itself.
    putU32(out, crc32(out));
    return out;
}

bool decodeStore(std::string_view bytes, StoreEntries& out, std::string& reason) {
    out.clear();
    if (bytes.size() < kHeaderSize + kTrailerSize) {
        reason = "too short";
        return false;
    }
    if (bytes.substr(0, 4) != std::string_view(kMagic, sizeof kMagic)) {
        reason = "bad magic";
        return false;
    }
    size_t body = bytes.size() - kTrailerSize;
    if (crc32(bytes.substr(0, body)) != getU32(bytes, body)) {
        reason = "checksum mismatch";
        return false;
    }
    if (getU32(bytes, 4) != kVersion) {
        reason = "unknown version";
        return false;
    }
    uint32_t count = getU32(bytes, 8);
    size_t at = kHeaderSize;
    for (uint32_t i = 0; i < count; ++i) {
        // at never passes body, so this subtraction cannot wrap.
        if (body - at < 8) {
            reason = "entry header past the end";
            return false;
        }
        size_t klen = getU32(bytes, at);
        size_t vlen = getU32(bytes, at + 4);
        at += 8;
        // Compared by subtraction, because the sum of two lengths from the file could wrap where
        // size_t has 32 bits.
        if (klen > body - at || vlen > body - at - klen) {
            reason = "entry past the end";
            return false;
        }
        std::string key(bytes.substr(at, klen));
        std::string value(bytes.substr(at + klen, vlen));
        at += klen + vlen;
        if (!out.emplace(std::move(key), std::move(value)).second) {
            reason = "duplicate key";
            return false;
        }
    }
    // A count smaller than the number of entries present is caught here.
    if (at != body) {
        reason = "trailing bytes";
        return false;
    }
    return true;
}

}  // namespace eng
