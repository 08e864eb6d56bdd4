/*
 * Writes replay files to a temporary folder and checks which ones loading refuses. Some hold
 * well-formed lines with contradictory or impossible content, others are paths or sizes that
 * cannot be a replay. Each refusal must also explain itself in the error text, which tells the
 * intended reason from an accidental one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "autoplay/recording.h"
#include "tests/engine/storage/temp_dir.h"

namespace {

using autoplay::Recording;

const std::string kHead = "ironhail-replay 1\nseed 3\nmode stage 2\n";
// Twenty numbers: money first, progress second, selected tank fifth, then nine weapon levels,
// three skill counts and three tank unlocks. The bad profiles below change one position each.
const std::string kProfile = "profile 0 1 0 0 0 0 0 0 0 0 0 0 0 0 1 1 1 1 0 1\n";

struct BadFile {
    const char* name;
    std::string text;
    const char* reason;
};

// What the parser alone lets through: lines that say twice how the run starts, and a profile (which
// has no digest) with values no save could hold.
TEST(RecordingLoad, RepeatedStartLinesAndOutOfRangeProfilesAreRefused) {
    // The two extreme money rows fail differently: -2147483648 still fits an int and is refused as
    // a money value, while 99999999999 does not fit and is refused as a number.
    const BadFile cases[] = {
        {"second seed", kHead + kProfile + "seed 4\n", "a second seed"},
        {"second mode", kHead + "mode unlimited\n" + kProfile, "a second mode"},
        {"second profile", kHead + kProfile + kProfile, "a second profile"},
        {"negative money", kHead + "profile -1 1 0 0 0 0 0 0 0 0 0 0 0 0 1 1 1 1 0 1\n", "money -1"},
        {"money at INT_MIN", kHead + "profile -2147483648 1 0 0 0 0 0 0 0 0 0 0 0 0 1 1 1 1 0 1\n", "money"},
        {"money past int", kHead + "profile 99999999999 1 0 0 0 0 0 0 0 0 0 0 0 0 1 1 1 1 0 1\n",
         "out of range"},
        {"progress 99", kHead + "profile 0 99 0 0 0 0 0 0 0 0 0 0 0 0 1 1 1 1 0 1\n", "progress 99"},
        {"huge tank", kHead + "profile 0 1 0 0 1000000 0 0 0 0 0 0 0 0 0 1 1 1 1 0 1\n", "selected tank"},
        {"weapon 1000", kHead + "profile 0 1 0 0 0 1000 0 0 0 0 0 0 0 0 1 1 1 1 0 1\n", "weapon level"},
        {"weapon -7", kHead + "profile 0 1 0 0 0 0 0 0 0 0 0 0 0 -7 1 1 1 1 0 1\n", "weapon level"},
        {"skills -5", kHead + "profile 0 1 0 0 0 0 0 0 0 0 0 0 0 0 -5 1 1 1 0 1\n", "skill count"},
        {"skills INT_MAX", kHead + "profile 0 1 0 0 0 0 0 0 0 0 0 0 0 0 1 2147483647 1 1 0 1\n",
         "skill count"},
        {"unlock 2", kHead + "profile 0 1 0 0 0 0 0 0 0 0 0 0 0 0 1 1 1 1 2 1\n", "tank unlock"},
    };
    ih_test::TempDir dir;
    ASSERT_TRUE(dir.ok());
    for (const BadFile& c : cases) {
        std::string path = dir.file("bad.replay");
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the load opens the same path.
        std::ofstream(path, std::ios::trunc) << c.text;
        std::string error;
        EXPECT_FALSE(Recording::load(path, &error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
    // The shared head and profile must load on their own, or the refusals above would prove
    // nothing about the changed lines.
    std::string good = dir.file("good.replay");
    std::ofstream(good) << kHead << kProfile;
    std::string error;
    EXPECT_TRUE(Recording::load(good, &error)) << error;
}

// An endless device and a folder are not replay files, and are refused without reading them whole.
TEST(RecordingLoad, DevicesFoldersAndHugeFilesAreRefused) {
    ih_test::TempDir dir;
    ASSERT_TRUE(dir.ok());
    std::string error;
    EXPECT_FALSE(Recording::load("/dev/zero", &error));
    EXPECT_NE(error.find("larger than"), std::string::npos) << error;
    EXPECT_FALSE(Recording::load(dir.path(), &error));
    EXPECT_NE(error.find("is a folder"), std::string::npos) << error;

    // A real header followed by more than any run could record.
    std::string big = dir.file("big.replay");
    {
        std::ofstream out(big, std::ios::binary);
        out << kHead << kProfile;
        std::string line = "h 1 0\n";
        std::string block;
        for (int i = 0; i < 65536; ++i) block += line;
        // A block is 6 * 65536 = 393216 bytes, so the loop writes 171 of them, 67239936 bytes,
        // just past 64 MiB (67108864).
        for (size_t written = 0; written <= (64u << 20); written += block.size()) out << block;
    }
    EXPECT_FALSE(Recording::load(big, &error));
    // The repeated tick would be refused as out of order too, so this wording shows that the size
    // was what stopped the load.
    EXPECT_NE(error.find("larger than"), std::string::npos) << error;
}

}  // namespace
