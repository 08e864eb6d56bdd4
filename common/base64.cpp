/*
 * Turns bytes into base64 text through nettle and back through a decoder written here. Decoding
 * reports no error, it just returns the bytes read so far, so a caller that must notice damage
 * needs its own check, as GameDataEncrytion does with a digest.
 */
#include "common/base64.h"

#include <nettle/base64.h>

namespace Common {
namespace {
int sextet(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
}  // namespace

std::string base64_encode(const unsigned char* bytes, size_t length) {
    std::string out(BASE64_ENCODE_RAW_LENGTH(length), '\0');
    if (length > 0) base64_encode_raw(out.data(), length, bytes);
    return out;
}

std::string base64_encode(std::string_view bytes) {
    return base64_encode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

std::string base64_decode(const std::string& text) {
    std::string out;
    out.reserve(text.size() / 4 * 3 + 3);
    int group[4];
    int n = 0;
    for (unsigned char c : text) {
        int v = sextet(c);
        if (v < 0) break;  // '=' and any foreign character end the data
        group[n++] = v;
        if (n == 4) {
            // "TWFu" gives sextets 19, 22, 5, 46, which pack into 77, 97, 110, or "Man".
            out.push_back(static_cast<char>((group[0] << 2) | (group[1] >> 4)));
            out.push_back(static_cast<char>(((group[1] & 0x0F) << 4) | (group[2] >> 2)));
            out.push_back(static_cast<char>(((group[2] & 0x03) << 6) | group[3]));
            n = 0;
        }
    }
    // A lone leftover character carries only six bits, less than a byte, and is dropped.
    if (n >= 2) out.push_back(static_cast<char>((group[0] << 2) | (group[1] >> 4)));
    if (n == 3) out.push_back(static_cast<char>(((group[1] & 0x0F) << 4) | (group[2] >> 2)));
    return out;
}

}  // namespace Common
