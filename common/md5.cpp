/*
 * Hashes a whole byte string in one call with nettle and returns it as hexadecimal text.
 */
#include "common/md5.h"

#include <nettle/base16.h>
#include <nettle/md5.h>

namespace Common {

std::string MD5::md5(const std::string& bytes) {
    md5_ctx ctx;
    md5_init(&ctx);
    md5_update(&ctx, bytes.size(), reinterpret_cast<const uint8_t*>(bytes.data()));
    uint8_t digest[MD5_DIGEST_SIZE];
    md5_digest(&ctx, MD5_DIGEST_SIZE, digest);
    // Two characters per byte; the encoder adds no terminator, so the string needs no extra room.
    std::string hex(BASE16_ENCODE_LENGTH(MD5_DIGEST_SIZE), '\0');
    base16_encode_update(hex.data(), MD5_DIGEST_SIZE, digest);
    return hex;
}

}  // namespace Common
