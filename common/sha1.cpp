/*
 * Feeds bytes into a nettle SHA-1 context kept behind a pointer, so that users of the header do
 * not depend on nettle.
 */
#include "common/sha1.h"

#include <nettle/sha1.h>

namespace Common {

struct SHA1::State {
    sha1_ctx ctx;
};

SHA1::SHA1() : state_(std::make_unique<State>()) {
    sha1_init(&state_->ctx);
}
// Defined here because unique_ptr needs the complete State to delete it.
SHA1::~SHA1() = default;

void SHA1::addBytes(const char* bytes, size_t length) {
    sha1_update(&state_->ctx, length, reinterpret_cast<const uint8_t*>(bytes));
}

std::string SHA1::getDigest() const {
    sha1_ctx copy = state_->ctx;  // the digest call resets its context
    std::string out(SHA1_DIGEST_SIZE, '\0');
    sha1_digest(&copy, SHA1_DIGEST_SIZE, reinterpret_cast<uint8_t*>(out.data()));
    return out;
}

}  // namespace Common
