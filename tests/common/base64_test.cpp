/*
 * Checks Base64 encoding and decoding against fixed pairs and against each other. The fixed pairs
 * pin down alphabet and padding, which a round trip alone cannot do, since an encoder and decoder
 * sharing one mistake would still agree. The decoding tables add input the encoder does not
 * produce, such as unpadded groups and stray characters.
 */
#include "common/base64.h"

#include <gtest/gtest.h>

namespace {

struct Vector {
    std::string plain, encoded;
};

// RFC 4648, section 10.
const Vector kRfcVectors[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
};

TEST(Base64, EncodesRfcVectors) {
    for (const auto& v : kRfcVectors) EXPECT_EQ(Common::base64_encode(v.plain), v.encoded) << v.plain;
}

TEST(Base64, DecodesRfcVectors) {
    for (const auto& v : kRfcVectors) EXPECT_EQ(Common::base64_decode(v.encoded), v.plain) << v.encoded;
}

TEST(Base64, DecodingStopsAtPaddingOrForeignCharacters) {
    // The last entry gives its length, 9, because a plain literal would end at the zero byte and
    // leave no foreign character to stop at.
    const Vector table[] = {
        {"foo", "Zm9v=YmFy"},  {"foo", "Zm9v!YmFy"},
        {"foo", "Zm9v\nYmFy"}, {"foo", "Zm9v YmFy"},
        {"", "=Zm9v"},         {"", "-Zm9v"},
        {"f", "Zg=junk"},      {"foo", std::string("Zm9v\0YmFy", 9)},
    };
    for (const auto& v : table) EXPECT_EQ(Common::base64_decode(v.encoded), v.plain) << v.encoded;
}

TEST(Base64, PartialFinalGroupGivesOneByteLessThanItsLength) {
    // The tail "Ygx" stands for 24, 32 and 49: 18 bits, of which 16 make 0x62 and 0x0c and the
    // last two are lost.
    const Vector table[] = {
        {"", "Z"},           // one character gives nothing
        {"f", "Zg"},         // two give one byte
        {"fo", "Zm8"},       // three give two
        {"foob", "Zm9vYg"},  // after whole groups too
        {"foo", "Zm9vY"},
        {std::string("foob\x0c"), "Zm9vYgx"},  // the bits left over in a partial group are dropped
    };
    for (const auto& v : table) EXPECT_EQ(Common::base64_decode(v.encoded), v.plain) << v.encoded;
}

TEST(Base64, EveryByteRoundTrips) {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    for (size_t len = 0; len <= all.size(); len += 1) {
        // Takes the last len bytes, so the shortest pieces hold the highest values; at len 0,
        // substr starts at the very end and gives an empty piece.
        std::string piece = all.substr(256 - len);
        std::string enc = Common::base64_encode(piece);
        EXPECT_EQ(enc.size() % 4, 0u);
        EXPECT_EQ(Common::base64_decode(enc), piece) << len;
    }
}

TEST(Base64, UsesTheStandardAlphabetWithoutLineBreaks) {
    std::string bytes(3000, '\xfb');
    std::string enc = Common::base64_encode(bytes);
    EXPECT_EQ(enc.find('\n'), std::string::npos);
    EXPECT_EQ(enc.find('\r'), std::string::npos);
    // The 16 bits split into 62, 63 and 60, reaching both '+' and '/'.
    EXPECT_EQ(Common::base64_encode(std::string("\xfb\xff", 2)), "+/8=");
    EXPECT_EQ(Common::base64_decode("+/8="), std::string("\xfb\xff", 2));
}

TEST(Base64, NamesAreEncodedByteForByte) {
    EXPECT_EQ(Common::base64_encode("PlayerMoney"), "UGxheWVyTW9uZXk=");
    EXPECT_EQ(Common::base64_encode("\xC3\xA9t\xC3\xA9"), "w6l0w6k=");
    const unsigned char raw[] = {0x00, 0x80, 0xff};
    EXPECT_EQ(Common::base64_encode(raw, sizeof raw), "AID/");
}

}  // namespace
