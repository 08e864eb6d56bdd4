/*
 * Checks the key-value store from memory to disk and back: what a flush writes, what a later load
 * returns, and what happens when the file is damaged. Most tests flush one store inside a block
 * and open a second on the same path, so the values compared have passed through the file. Damage
 * is made by rewriting the file between the two, and some tests hand bytes straight to the decoder
 * instead. Each test has its own temporary folder and captures the log, since a missing file must
 * stay silent while a damaged one must be reported.
 */
#include "engine/storage/user_defaults.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/base/log.h"
#include "engine/storage/file_utils.h"
#include "engine/storage/store_format.h"
#include "tests/engine/storage/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Reads in binary so that bytes compare exactly. A file that cannot be opened gives an empty
// string, so a test that cares about existence checks it separately.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole content. The stream closes on return, so the bytes are in the file before the
// next store opens it.
void spit(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::vector<std::string> dirEntries(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // Directory iteration has no fixed order; sorting lets the tests compare with a written list.
    std::sort(names.begin(), names.end());
    return names;
}

// Gives each test an empty folder and a log sink. The store path is only a name at first: no file
// is there until a test flushes or writes one.
class UserDefaultsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.ok());
        eng::setLogQuiet(true);
        eng::setLogSink([this](const std::string& line) { lines_.push_back(line); });
    }
    void TearDown() override {
        // The sink captures the fixture, so it goes before lines_ is destroyed.
        eng::setLogSink(nullptr);
        eng::setLogQuiet(false);
    }
    std::string storePath() const { return dir_.file("store.bin"); }

    ih_test::TempDir dir_;
    std::vector<std::string> lines_;
};

TEST_F(UserDefaultsTest, EveryByteValueSurvivesAFlushAndReload) {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    {
        // The block ends this store's life before the second one opens, so nothing can be answered
        // from its memory.
        eng::UserDefaults store(storePath());
        store.set("all", all);
        store.set("nul", std::string(3, '\0'));
        for (int b = 0; b < 256; ++b)
            store.set("byte" + std::to_string(b), std::string(1, static_cast<char>(b)));
        ASSERT_TRUE(store.flush());
    }
    eng::UserDefaults again(storePath());
    EXPECT_EQ(again.get("all"), all);
    EXPECT_EQ(again.get("nul"), std::string(3, '\0'));
    for (int b = 0; b < 256; ++b) {
        EXPECT_EQ(again.get("byte" + std::to_string(b)), std::string(1, static_cast<char>(b))) << b;
    }
    // Nothing was set aside, so the values came from a file that was accepted as it stood.
    EXPECT_TRUE(again.movedAsidePath().empty());
}

TEST_F(UserDefaultsTest, EmptyValueIsNotAMissingKey) {
    {
        eng::UserDefaults store(storePath());
        store.set("empty", "");
        // get returns an optional: an empty string is a value, and nullopt alone means that the
        // key is absent.
        EXPECT_EQ(store.get("empty"), std::string());
        EXPECT_EQ(store.get("absent"), std::nullopt);
        ASSERT_TRUE(store.flush());
    }
    eng::UserDefaults again(storePath());
    ASSERT_TRUE(again.get("empty").has_value());
    EXPECT_TRUE(again.get("empty")->empty());
    EXPECT_FALSE(again.get("absent").has_value());
    EXPECT_TRUE(again.contains("empty"));
    EXPECT_FALSE(again.contains("absent"));
}

TEST_F(UserDefaultsTest, KeysWithBase64PunctuationAreDistinct) {
    // The first two keys differ only in the closing equals sign, and the next two only in where
    // the plus and the slash stand. A store that normalised such characters would merge entries,
    // which the size check below would show.
    const std::vector<std::pair<std::string, std::string>> table = {
        {"UGxheWVyTW9uZXk=", "a"},
        {"UGxheWVyTW9uZXk", "b"},
        {"a+b/c=", "c"},
        {"a/b+c=", "d"},
        {"==", "e"},
        {"+", "f"},
        {"/", "g"},
        {"x\0y", "h"},
    };
    {
        eng::UserDefaults store(storePath());
        for (const auto& [k, v] : table) store.set(k, v);
        ASSERT_TRUE(store.flush());
    }
    eng::UserDefaults again(storePath());
    EXPECT_EQ(again.size(), table.size());
    for (const auto& [k, v] : table) EXPECT_EQ(again.get(k), v) << k;
}

TEST_F(UserDefaultsTest, OverwriteAndRemoveArePersisted) {
    {
        eng::UserDefaults store(storePath());
        store.set("k", "first");
        store.set("k", "second");
        store.set("gone", "x");
        // remove tells whether the key was there, so the second call on the same key returns
        // false.
        EXPECT_TRUE(store.remove("gone"));
        EXPECT_FALSE(store.remove("gone"));
        ASSERT_TRUE(store.flush());
    }
    eng::UserDefaults again(storePath());
    EXPECT_EQ(again.get("k"), "second");
    EXPECT_FALSE(again.contains("gone"));
}

TEST_F(UserDefaultsTest, UnflushedChangesAreNotOnDisk) {
    {
        eng::UserDefaults store(storePath());
        store.set("kept", "1");
        ASSERT_TRUE(store.flush());
        // Destroying a store does not save it; without a flush this entry is gone.
        store.set("lost", "2");
    }
    eng::UserDefaults again(storePath());
    EXPECT_TRUE(again.contains("kept"));
    EXPECT_FALSE(again.contains("lost"));
}

// The store knows whether its entries differ from its file, and whether anything changed since the
// last flush was tried (a failed one included); a value written over with itself is no change.
TEST_F(UserDefaultsTest, ItTellsWhatIsNotOnDiskYet) {
    eng::UserDefaults store(storePath());
    EXPECT_FALSE(store.unsaved());
    EXPECT_FALSE(store.changedSinceFlush());
    store.set("a", "1");
    EXPECT_TRUE(store.unsaved());
    EXPECT_TRUE(store.changedSinceFlush());
    ASSERT_TRUE(store.flush());
    EXPECT_FALSE(store.unsaved());
    EXPECT_FALSE(store.changedSinceFlush());

    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing and get the
        // store as an argument.
        void (*change)(eng::UserDefaults&);
        bool changed;
    };
    // The cases run in this order on one store that already holds a = 1. The last one needs the
    // key b that the case before it added; alone it would remove nothing and count as no change.
    const Case cases[] = {
        {"same value", [](eng::UserDefaults& s) { s.set("a", "1"); }, false},
        {"removing a missing key", [](eng::UserDefaults& s) { s.remove("none"); }, false},
        {"new value", [](eng::UserDefaults& s) { s.set("a", "2"); }, true},
        {"new key", [](eng::UserDefaults& s) { s.set("b", ""); }, true},
        {"removed key", [](eng::UserDefaults& s) { s.remove("b"); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change(store);
        EXPECT_EQ(store.unsaved(), c.changed);
        EXPECT_EQ(store.changedSinceFlush(), c.changed);
        // Flushing after each case brings both answers back to false, so the next case is judged
        // on its own change.
        ASSERT_TRUE(store.flush());
    }

    // A flush that fails has been tried, but the change is still not on disk.
    fs::remove_all(dir_.path());
    // With the folder gone the flush has nowhere to write. The two answers now part: unsaved stays
    // true, while changedSinceFlush turns false because this change has been tried.
    store.set("a", "3");
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(store.unsaved());
    EXPECT_FALSE(store.changedSinceFlush());
    // The failure count is shared by all stores, so the failure provoked here is cleared for later
    // tests.
    eng::UserDefaults::resetSaveFailures();
}

// Loaded from the recovery copy, the store is ahead of its file (which went aside): unsaved.
TEST_F(UserDefaultsTest, AStoreLoadedFromItsRecoveryCopyIsUnsaved) {
    {
        eng::UserDefaults store(storePath());
        store.set("coins", "100");
        ASSERT_TRUE(store.flush());
        // The first flush has no earlier file to keep. The second one, though nothing changed,
        // leaves the previous file as the recovery copy that this test needs.
        ASSERT_TRUE(store.flush());
    }
    spit(storePath(), "garbage");
    eng::UserDefaults back(storePath());
    ASSERT_FALSE(back.recoveredFrom().empty());
    EXPECT_TRUE(back.unsaved());
    // The recovered entries count as a change too, although no set or remove was called.
    EXPECT_TRUE(back.changedSinceFlush());
    // This flush puts the recovered entries into the main file again, so the next store loads
    // without the recovery copy.
    ASSERT_TRUE(back.flush());
    EXPECT_FALSE(back.unsaved());
    eng::UserDefaults clean(storePath());
    EXPECT_FALSE(clean.unsaved()) << "a store read cleanly from its file is what the file holds";
    EXPECT_EQ(clean.get("coins"), "100");
}

TEST_F(UserDefaultsTest, MissingFileIsAnEmptyStoreWithoutComplaint) {
    eng::UserDefaults store(storePath());
    EXPECT_EQ(store.size(), 0u);
    EXPECT_TRUE(store.movedAsidePath().empty());
    // A first start is normal, so not a single log line is allowed.
    EXPECT_TRUE(lines_.empty());
    EXPECT_EQ(store.filePath(), storePath());
}

// No temporary file stays: only the store and, once it has been replaced, its recovery copy.
TEST_F(UserDefaultsTest, FlushLeavesOnlyTheStoreFileAndItsRecoveryCopy) {
    eng::UserDefaults store(storePath());
    store.set("a", "b");
    ASSERT_TRUE(store.flush());
    // There was no file to replace yet, hence no recovery copy.
    EXPECT_EQ(dirEntries(dir_.path()), std::vector<std::string>{"store.bin"});
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(dirEntries(dir_.path()), (std::vector<std::string>{"store.bin", "store.bin.last-good"}));
}

TEST_F(UserDefaultsTest, EqualContentsGiveEqualFiles) {
    std::string first, second;
    {
        eng::UserDefaults store(storePath());
        // The keys go in as b, a here and as a, b below; the files must match byte for byte, so
        // the order of insertion may not show.
        store.set("b", "2");
        store.set("a", "1");
        ASSERT_TRUE(store.flush());
        first = slurp(storePath());
    }
    // Without this the second store would load the first one's entries and its set calls would
    // change nothing. After a single flush there is no recovery copy to load either.
    fs::remove(storePath());
    {
        eng::UserDefaults store(storePath());
        store.set("a", "1");
        store.set("b", "2");
        ASSERT_TRUE(store.flush());
        second = slurp(storePath());
    }
    EXPECT_EQ(first, second);
}

// Every way a file can be damaged must be caught at load: moved aside, logged, store empty.
struct Damage {
    // It also becomes the ending of the test name, so it must be unique and may hold only letters,
    // digits and underscores.
    const char* name;
    // Takes the bytes of a good file and returns the damaged ones; it may ignore its input, as the
    // first two cases do.
    std::string (*apply)(std::string bytes);
};

// Joins the store fixture with a damage parameter, so the test below runs once for each entry in
// the list after it.
class UserDefaultsDamageTest : public UserDefaultsTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(UserDefaultsDamageTest, BadFileIsMovedAsideAndStoreStartsEmpty) {
    {
        eng::UserDefaults store(storePath());
        store.set("PlayerMoney", "1234");
        store.set("Other", std::string("\0\1\2", 3));
        // One flush only: a second would leave a recovery copy, and the damaged store would load
        // that instead of starting empty.
        ASSERT_TRUE(store.flush());
    }
    std::string damaged = GetParam().apply(slurp(storePath()));
    spit(storePath(), damaged);

    eng::UserDefaults again(storePath());
    EXPECT_EQ(again.size(), 0u);
    ASSERT_FALSE(again.movedAsidePath().empty());
    EXPECT_EQ(slurp(again.movedAsidePath()), damaged) << "the bad file must be kept byte for byte";
    // The file was moved and not copied, which leaves the path free for the flush further down.
    EXPECT_FALSE(fs::exists(storePath()));
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_NE(lines_[0].find(again.movedAsidePath()), std::string::npos) << lines_[0];

    // The store works normally afterwards and does not touch the moved file.
    again.set("fresh", "1");
    ASSERT_TRUE(again.flush());
    EXPECT_EQ(eng::UserDefaults(storePath()).get("fresh"), "1");
    EXPECT_EQ(slurp(again.movedAsidePath()), damaged);
}

// The last lambda names each run after its damage. In the glued case both halves are good files by
// themselves, so it passes only if the bytes after the first one are refused as well.
INSTANTIATE_TEST_SUITE_P(
    Damages, UserDefaultsDamageTest,
    ::testing::Values(Damage{"Empty", [](std::string) { return std::string(); }},
                      Damage{"TextFile", [](std::string) { return std::string("PlayerMoney=1234\n"); }},
                      Damage{"TruncatedByOne", [](std::string b) { return b.substr(0, b.size() - 1); }},
                      Damage{"HeaderOnly", [](std::string b) { return b.substr(0, 12); }},
                      Damage{"FlippedValueBit",
                             [](std::string b) {
                                 // Changes a single bit near the middle and keeps the length, so a
                                 // check of sizes alone would not notice.
                                 b[b.size() / 2] ^= 0x01;
                                 return b;
                             }},
                      Damage{"BadMagic",
                             [](std::string b) {
                                 b[0] = 'X';
                                 return b;
                             }},
                      Damage{"ExtraBytes", [](std::string b) { return b + "junk"; }},
                      Damage{"TwoFilesGlued", [](std::string b) { return b + b; }}),
    [](const ::testing::TestParamInfo<Damage>& p) { return std::string(p.param.name); });

TEST_F(UserDefaultsTest, EveryTruncationIsDetected) {
    std::string full;
    {
        eng::UserDefaults store(storePath());
        store.set("key+/=", std::string(40, '\x7f'));
        store.set("second", "value");
        ASSERT_TRUE(store.flush());
        full = slurp(storePath());
    }
    // Covers every cut from 0 bytes up to one short of the whole, and calls the decoder directly
    // so that no files are moved about.
    for (size_t len = 0; len < full.size(); ++len) {
        eng::StoreEntries entries;
        std::string reason;
        EXPECT_FALSE(eng::decodeStore(std::string_view(full).substr(0, len), entries, reason)) << len;
    }
    eng::StoreEntries entries;
    std::string reason;
    // The uncut bytes must still decode, or the loop above would also pass with a decoder that
    // refuses everything.
    EXPECT_TRUE(eng::decodeStore(full, entries, reason)) << reason;
    EXPECT_EQ(entries.size(), 2u);
}

TEST_F(UserDefaultsTest, ChecksumValidButLengthsLyingIsRejected) {
    // A hand-built file whose checksum is right but whose entry claims more bytes than there are.
    std::string body = std::string("IHUD") + std::string("\1\0\0\0", 4) + std::string("\1\0\0\0", 4) +
                       std::string("\1\0\0\0", 4) + std::string("\xff\0\0\0", 4) + "k";
    // Taken before the four checksum bytes are appended, since the sum covers only what stands
    // before it.
    uint32_t crc = eng::crc32(body);
    // Lowest byte first: a sum of 0x11223344 is appended as 44 33 22 11.
    for (int i = 0; i < 4; ++i) body.push_back(static_cast<char>((crc >> (8 * i)) & 0xFF));
    eng::StoreEntries entries;
    std::string reason;
    EXPECT_FALSE(eng::decodeStore(body, entries, reason));
    // A refusal must come with a reason.
    EXPECT_FALSE(reason.empty());
}

TEST_F(UserDefaultsTest, RepeatedDamageGetsDistinctAsideNames) {
    spit(storePath(), "first bad");
    // The store is a temporary that ends with this statement, so its path is kept in a string of
    // its own.
    std::string firstAside = eng::UserDefaults(storePath()).movedAsidePath();
    // The first load moved the bad file away, so this writes a new one and leaves the one set
    // aside alone.
    spit(storePath(), "second bad");
    std::string secondAside = eng::UserDefaults(storePath()).movedAsidePath();
    ASSERT_FALSE(firstAside.empty());
    ASSERT_FALSE(secondAside.empty());
    EXPECT_NE(firstAside, secondAside);
    EXPECT_EQ(slurp(firstAside), "first bad");
    EXPECT_EQ(slurp(secondAside), "second bad");
}

TEST_F(UserDefaultsTest, UnreadableFileIsMovedAside) {
    // A directory where the file should be cannot be read as a store.
    fs::create_directory(storePath());
    eng::UserDefaults store(storePath());
    EXPECT_EQ(store.size(), 0u);
    ASSERT_FALSE(store.movedAsidePath().empty());
    // The folder is moved whole, just as a damaged file would be.
    EXPECT_TRUE(fs::is_directory(store.movedAsidePath()));
    store.set("a", "b");
    // With the folder out of the way, a normal file can take the path.
    EXPECT_TRUE(store.flush());
}

TEST_F(UserDefaultsTest, SharedStoreLivesInTheWritableDirectory) {
    auto& files = eng::FileUtils::shared();
    // The folder is set before the reopen because the shared store takes its path from the
    // writable path.
    ASSERT_TRUE(files.setWritablePath(dir_.file("nested/save")));
    eng::UserDefaults::reopenShared();
    auto& store = eng::UserDefaults::shared();
    EXPECT_EQ(store.filePath(), files.writablePath() + eng::UserDefaults::kFileName);
    store.set("k", "v");
    ASSERT_TRUE(store.flush());
    // Reopening between the flush and the read makes the value come back through the file.
    eng::UserDefaults::reopenShared();
    EXPECT_EQ(eng::UserDefaults::shared().get("k"), "v");
    eng::UserDefaults::reopenShared();
}

}  // namespace
