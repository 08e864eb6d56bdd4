/*
 * Checks the SHA-1 and MD5 code against known digests, then against input that is easy to
 * mishandle: zero bytes, text fed in pieces, and a digest read midway. SHA1 is an object that
 * collects bytes and returns 20 raw ones, which hex makes comparable with the tables. MD5 is a
 * single call that already returns hex text.
 */
#include <gtest/gtest.h>

#include "common/md5.h"
#include "common/sha1.h"

namespace {

std::string hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    // The unsigned type matters: with a signed char, a byte such as 0xda would be negative and c
    // >> 4 would index before the digits. Here it gives 13 and 10, "da".
    for (unsigned char c : bytes) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

struct Vector {
    std::string input, digest;
};

// FIPS 180 examples and the common extra ones.
TEST(Sha1, PublishedVectors) {
    const Vector table[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
        {"The quick brown fox jumps over the lazy dog", "2fd4e1c67a2d28fced849ee1bb76e7391b93eb12"},
    };
    for (const auto& v : table) {
        Common::SHA1 sha;
        sha.addBytes(v.input.data(), v.input.size());
        std::string digest = sha.getDigest();
        EXPECT_EQ(digest.size(), 20u);
        // Only the first 20 characters go into the failure message, since one input is a million
        // long.
        EXPECT_EQ(hex(digest), v.digest) << v.input.substr(0, 20);
    }
}

TEST(Sha1, PiecesGiveTheSameDigestAsTheWhole) {
    std::string text = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
    // The text has 56 bytes, so the cuts run 0, 7, ... 56, and the first and last splits include
    // an empty piece.
    for (size_t cut = 0; cut <= text.size(); cut += 7) {
        Common::SHA1 sha;
        sha.addBytes(text.substr(0, cut));
        sha.addBytes(text.substr(cut));
        EXPECT_EQ(hex(sha.getDigest()), "84983e441c3bd26ebaae4aa1f95129e5e54670f1") << cut;
    }
}

TEST(Sha1, DigestCanBeTakenTwiceAndContinued) {
    Common::SHA1 sha;
    sha.addBytes("ab");
    std::string first = sha.getDigest();
    // Reading the digest must not disturb the running state: the second read agrees, and adding
    // "c" afterwards still gives the digest of "abc".
    EXPECT_EQ(sha.getDigest(), first);
    sha.addBytes("c");
    EXPECT_EQ(hex(sha.getDigest()), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

TEST(Sha1, ZeroBytesAreHashed) {
    Common::SHA1 withZero, without;
    // The length 3 keeps the zero and the "b", which a plain literal would lose.
    withZero.addBytes(std::string("a\0b", 3));
    without.addBytes("ab");
    EXPECT_NE(withZero.getDigest(), without.getDigest());
}

// RFC 1321, appendix A.5.
TEST(Md5, PublishedVectors) {
    const Vector table[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& v : table) EXPECT_EQ(Common::MD5::md5(v.input), v.digest) << v.input;
}

TEST(Md5, BinaryContentCounts) {
    // One zero byte against no bytes; without the length both sides would be empty.
    EXPECT_NE(Common::MD5::md5(std::string("\0", 1)), Common::MD5::md5(""));
    EXPECT_EQ(Common::MD5::md5(std::string("\0", 1)), "93b885adfe0da089cdf634904fd59f71");
}

}  // namespace
