/*
 * Saves typed values through the shared GameDataEncrytion instance and checks both what reads
 * return and what the store then holds. A save leaves two entries, the encoded value and a SHA-1
 * digest that a later read must match before it reports the value as found. The tests alter the
 * store directly through store(), then read through enc() to see the mismatch. Later tests follow
 * the MD5 file beside the store, which is brought up to date when a tick that saved something
 * ends, so endTick() has to come before IsDataFileValid().
 */
#include "common/game_data_encrytion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/base64.h"
#include "common/md5.h"
#include "common/sha1.h"
#include "tests/common/store_sandbox.h"

namespace {

using Common::GameDataEncrytion;

// Binary mode matters because digests are taken over the exact bytes. A file that cannot be opened
// reads as an empty string, so a caller that needs the file to exist must also check that the
// result is not empty.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class ProtectedStoreTest : public ih_test::StoreSandbox {
  protected:
    GameDataEncrytion* enc() { return GameDataEncrytion::GetInstance(); }
    // The stored form of the name PlayerMoney, spelled out as a literal so that the key format is
    // pinned and not recomputed with the encoder under test.
    const std::string kMoneyKey = "UGxheWVyTW9uZXk=";
};

TEST_F(ProtectedStoreTest, IntRoundTripUsesEncodedKeyAndVerifyEntry) {
    enc()->SaveIntData("PlayerMoney", 1234);
    EXPECT_EQ(enc()->GetIntData("PlayerMoney"), std::make_pair(1234, true));
    EXPECT_TRUE(logged("Data verify right! Name = " + kMoneyKey));

    // The raw entries: base64 of the text under base64 of the name, and the SHA-1 of key + plain text.
    EXPECT_EQ(store().get(kMoneyKey), "MTIzNA==");
    // The verify entry's name is built from the already encoded key, so the original name passes
    // through base64 twice.
    auto verify = store().get(Common::base64_encode(kMoneyKey + ".Verify"));
    ASSERT_TRUE(verify.has_value());
    Common::SHA1 sha;
    // The digest covers the encoded key followed by the plain text 1234, not the stored text
    // MTIzNA==.
    sha.addBytes(kMoneyKey + "1234");
    EXPECT_EQ(*verify, sha.getDigest());
    EXPECT_EQ(store().size(), 2u);
}

// Reads see a save at once; the disk has it when the tick that saved ends.
TEST_F(ProtectedStoreTest, ASaveIsOnDiskWhenItsTickEnds) {
    enc()->SaveIntData("PlayerMoney", 77);
    EXPECT_EQ(enc()->GetIntData("PlayerMoney"), std::make_pair(77, true));
    // The read just above succeeded although no file exists yet, so it was answered from memory.
    EXPECT_FALSE(std::filesystem::exists(store().filePath())) << "written before its tick ended";
    endTick();
    crash();
    EXPECT_EQ(enc()->GetIntData("PlayerMoney"), std::make_pair(77, true));
}

TEST_F(ProtectedStoreTest, HandReencodedValueWithoutItsVerifyIsRejected) {
    enc()->SaveIntData("PlayerMoney", 1234);
    // This is well-formed base64, but the verify entry still holds the digest made for 1234, so
    // the digest of the key plus 999999 cannot match it.
    store().set(kMoneyKey, Common::base64_encode("999999"));
    ASSERT_TRUE(store().flush());
    restart();
    // Drops the messages logged so far, so the check below sees only what the next read logs.
    lines_.clear();
    EXPECT_EQ(enc()->GetIntData("PlayerMoney"), std::make_pair(0, false));
    EXPECT_TRUE(logged("Data verify wrong! Name = " + kMoneyKey));
}

TEST_F(ProtectedStoreTest, VerifyEntryProblemsAreMismatches) {
    const std::string verifyKey = GameDataEncrytion::VerifyKey(kMoneyKey);
    struct Case {
        const char* what;
        void (*damage)(eng::UserDefaults&, const std::string& verifyKey);
        bool found;
    };
    // The digest is 20 bytes long. Cutting it to 19 makes it too short to match, while appending
    // five bytes is accepted because only the first 20 are compared.
    const Case table[] = {
        {"missing", [](eng::UserDefaults& s, const std::string& k) { s.remove(k); }, false},
        {"short", [](eng::UserDefaults& s, const std::string& k) { s.set(k, s.get(k)->substr(0, 19)); },
         false},
        {"one bit off",
         [](eng::UserDefaults& s, const std::string& k) {
             std::string v = *s.get(k);
             // Index 19 is the last digest byte, so a comparison that stopped one byte early would
             // miss this change.
             v[19] ^= 1;
             s.set(k, v);
         },
         false},
        {"longer but right first 20",
         [](eng::UserDefaults& s, const std::string& k) { s.set(k, *s.get(k) + "extra"); }, true},
    };
    for (const auto& c : table) {
        // Saving again has to restore the verify entry the previous case damaged: the "short" case
        // dereferences it right after "missing" removed it.
        enc()->SaveIntData("PlayerMoney", 55);
        c.damage(store(), verifyKey);
        lines_.clear();
        auto got = enc()->GetIntData("PlayerMoney");
        EXPECT_EQ(got.second, c.found) << c.what;
        EXPECT_EQ(got.first, c.found ? 55 : 0) << c.what;
        EXPECT_EQ(logged("Data verify wrong! Name = " + kMoneyKey), !c.found) << c.what;
    }
}

TEST_F(ProtectedStoreTest, NeverWrittenIsNotFound) {
    EXPECT_EQ(enc()->GetIntData("PlayerMoney"), std::make_pair(0, false));
    EXPECT_TRUE(logged("GetData can not find data! Name = " + kMoneyKey));
    // Starts non-empty to show that a failed read clears the output instead of leaving the old
    // text in it.
    std::string out = "stale";
    EXPECT_FALSE(enc()->GetData("PlayerMoney", out));
    EXPECT_EQ(out, "");
}

TEST_F(ProtectedStoreTest, EmptyValueReadsAsNotFound) {
    enc()->SaveStringData("Nick", "");
    // The entry exists, yet the read reports false, so a false result does not prove that the name
    // was never saved.
    EXPECT_TRUE(store().contains(Common::base64_encode("Nick")));
    EXPECT_EQ(enc()->GetStringData("Nick"), std::make_pair(std::string(), false));
}

TEST_F(ProtectedStoreTest, TypedForms) {
    enc()->SaveBoolData("Flag", true);
    EXPECT_EQ(store().get(Common::base64_encode("Flag")), Common::base64_encode("1"));
    EXPECT_EQ(enc()->GetBoolData("Flag"), std::make_pair(true, true));
    enc()->SaveBoolData("Flag", false);
    EXPECT_EQ(enc()->GetBoolData("Flag"), std::make_pair(false, true));
    // Bool and int share one text form, so a name saved as an int can be read as a bool, and 7
    // reads as true.
    enc()->SaveIntData("Flag", 7);
    EXPECT_EQ(enc()->GetBoolData("Flag"), std::make_pair(true, true));

    enc()->SaveFloatData("Speed", 1.5f);
    EXPECT_EQ(store().get(Common::base64_encode("Speed")), Common::base64_encode("1.500000"));
    EXPECT_EQ(enc()->GetFloatData("Speed"), std::make_pair(1.5f, true));
    EXPECT_EQ(enc()->GetFloatData("Nothing"), std::make_pair(0.0f, false));
    EXPECT_EQ(enc()->GetBoolData("Nothing"), std::make_pair(false, false));

    enc()->SaveIntData("WeaponLevel_3", -12);
    EXPECT_EQ(enc()->GetIntData("WeaponLevel_3"), std::make_pair(-12, true));
    // The explicit length is needed because the text contains a zero byte; without it the string
    // would end after "a".
    enc()->SaveStringData("Bytes", std::string("a\0b\xff", 4));
    EXPECT_EQ(enc()->GetStringData("Bytes"), std::make_pair(std::string("a\0b\xff", 4), true));
}

TEST_F(ProtectedStoreTest, NonAsciiNameIsEncodedByteForByte) {
    // The five bytes C3 A9 74 C3 A9 encode as one group of three, w6l0, and a padded group of two,
    // w6k=.
    enc()->SaveIntData("\xC3\xA9t\xC3\xA9", 3);
    EXPECT_TRUE(store().contains("w6l0w6k="));
    EXPECT_EQ(enc()->GetIntData("\xC3\xA9t\xC3\xA9"), std::make_pair(3, true));
}

TEST_F(ProtectedStoreTest, MD5FileFollowsEveryCommit) {
    const std::string md5Path = dir_.path() + "/MD5";
    EXPECT_EQ(GameDataEncrytion::MD5FilePath(), md5Path);
    // The ticks make 1, 2, 3, 1 and 2 saves. Count_0 gets a new number each time, so every tick
    // has a change to commit.
    for (int i = 0; i < 5; ++i) {
        // One save in some ticks, several in others.
        for (int k = 0; k <= i % 3; ++k) enc()->SaveIntData("Count_" + std::to_string(k), i);
        endTick();
        std::string storeBytes = slurp(store().filePath());
        ASSERT_FALSE(storeBytes.empty());
        EXPECT_EQ(slurp(md5Path), Common::MD5::md5(storeBytes)) << i;
        EXPECT_TRUE(enc()->IsDataFileValid()) << i;
    }
}

TEST_F(ProtectedStoreTest, StoreChangedBehindTheMD5IsInvalid) {
    enc()->SaveIntData("PlayerMoney", 1);
    endTick();
    ASSERT_TRUE(enc()->IsDataFileValid());
    store().set("other", "x");
    // A direct flush writes the store file but not the MD5 file, which therefore still describes
    // the earlier content until SaveMD5() is called.
    ASSERT_TRUE(store().flush());
    EXPECT_FALSE(enc()->IsDataFileValid());
    EXPECT_TRUE(enc()->SaveMD5());
    EXPECT_TRUE(enc()->IsDataFileValid());
}

TEST_F(ProtectedStoreTest, MissingMD5FileIsInvalid) {
    enc()->SaveIntData("PlayerMoney", 1);
    endTick();
    ASSERT_TRUE(enc()->IsDataFileValid());
    std::filesystem::remove(dir_.path() + "/MD5");
    lines_.clear();
    EXPECT_FALSE(enc()->IsDataFileValid());
    EXPECT_TRUE(logged("Can not open MD5 data file!"));
}

TEST_F(ProtectedStoreTest, MD5FileWithExtraLinesComparesItsFirstLine) {
    enc()->SaveIntData("PlayerMoney", 1);
    endTick();
    std::string digest = slurp(dir_.path() + "/MD5");
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the next check reads it.
    std::ofstream(dir_.path() + "/MD5", std::ios::trunc) << digest << "\nsomething else\n";
    EXPECT_TRUE(enc()->IsDataFileValid());
    // Here the extra character lengthens the first line itself. The whole line must match, unlike
    // the verify entry, where extra bytes at the end are ignored.
    std::ofstream(dir_.path() + "/MD5", std::ios::trunc) << digest << "0";
    EXPECT_FALSE(enc()->IsDataFileValid());
}

TEST_F(ProtectedStoreTest, UnwritableMD5FileDoesNotLoseTheValue) {
    // A directory at the digest's path makes opening it for writing fail, while the store file in
    // the same folder can still be written.
    std::filesystem::create_directory(dir_.path() + "/MD5");
    eng::UserDefaults::resetSaveFailures();
    enc()->SaveIntData("PlayerMoney", 321);
    endTick();
    EXPECT_TRUE(logged("Can not write MD5 data to file!"));
    // The failed digest write counts as one save failure even though the value itself reached the
    // disk, as the read after crash() shows.
    EXPECT_EQ(eng::UserDefaults::saveFailures(), 1);
    eng::UserDefaults::resetSaveFailures();
    crash();
    EXPECT_EQ(enc()->GetIntData("PlayerMoney"), std::make_pair(321, true));
}

TEST_F(ProtectedStoreTest, DigestCompare) {
    // The arrays differ only in their fourth byte, so they are equal over a length of 3 and
    // unequal over 4.
    const unsigned char a[] = {1, 2, 3, 4}, b[] = {1, 2, 3, 5};
    EXPECT_TRUE(enc()->DataCMP(a, b, 3));
    EXPECT_FALSE(enc()->DataCMP(a, b, 4));
    std::string d = enc()->GetSHA1Digest("K", "V");
    EXPECT_EQ(d.size(), 20u);
    EXPECT_TRUE(enc()->VerifyUserData(d, d));
    EXPECT_FALSE(enc()->VerifyUserData(d, d.substr(0, 19)));
    // Key and value are hashed back to back, without a separator.
    EXPECT_EQ(enc()->GetSHA1Digest("K", "V"), enc()->GetSHA1Digest("KV", ""));
    EXPECT_NE(enc()->GetSHA1Digest("K", "V"), enc()->GetSHA1Digest("K", "W"));
}

}  // namespace
