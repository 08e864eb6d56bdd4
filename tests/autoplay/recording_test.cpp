/*
 * Checks that a recording survives being turned into text or a file and read back, and that
 * malformed text is refused. One sample filled with awkward values goes through both round trips
 * and is compared field by field. The refusals start from small texts with a single fault and look
 * for the reason in the error.
 */
#include "autoplay/recording.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "tests/engine/storage/temp_dir.h"

namespace {

using autoplay::InputEvent;
using autoplay::Recording;

Recording sample() {
    Recording r;
    // 2^32 + 5: a seed cut to 32 bits anywhere on the way would come back as 5.
    r.seed = 4294967301ull;
    r.stage = 5;
    r.profile.money = 123456;
    r.profile.progress = 6;
    r.profile.topMoney = 77;
    r.profile.newPlayer = 1;
    r.profile.selectTank = 2;
    // Gives 0, 1, 2, 3, 0, 1, 2, 3, 0, so levels read back one place off do not match.
    for (int i = 0; i < 9; ++i) r.profile.weaponLevels[i] = i % 4;
    r.profile.skillCounts[1] = 3;
    r.profile.tankUnlock[0] = r.profile.tankUnlock[2] = 1;
    // Values that a decimal text form would round.
    r.events = {{0, InputEvent::Began, 0, {0.1f, 683.3333f}},
                {0, InputEvent::Began, 1, {-0.0f, 1e-30f}},
                {59, InputEvent::Moved, 0, {1364.99994f, std::nextafter(400.0f, 401.0f)}},
                {60, InputEvent::Ended, 1, {3, 4}},
                {61, InputEvent::Back, 0, {}},
                {900, InputEvent::Cancelled, 0, {-1e6f, 2}}};
    // The hashes cover a leading zero digit, all 64 bits set, and zero itself.
    r.checks = {{60, 0x0123456789abcdefull}, {120, 0xffffffffffffffffull}, {901, 0}};
    r.ticks = 901;
    r.finalState = "gsPlaying";
    return r;
}

// A differing event count returns from this helper at once, which keeps the loop from indexing
// past the shorter list. The caller carries on after that, with the failure recorded.
void expectSame(const Recording& a, const Recording& b) {
    EXPECT_EQ(a.seed, b.seed);
    EXPECT_EQ(a.stage, b.stage);
    EXPECT_EQ(a.unlimited, b.unlimited);
    EXPECT_TRUE(a.profile == b.profile);
    EXPECT_EQ(a.ticks, b.ticks);
    EXPECT_EQ(a.finalState, b.finalState);
    ASSERT_EQ(a.events.size(), b.events.size());
    for (size_t i = 0; i < a.events.size(); ++i) {
        EXPECT_EQ(a.events[i].tick, b.events[i].tick) << i;
        EXPECT_EQ(a.events[i].kind, b.events[i].kind) << i;
        EXPECT_EQ(a.events[i].id, b.events[i].id) << i;
        // Bit for bit, sign of zero included.
        EXPECT_EQ(std::signbit(a.events[i].at.x), std::signbit(b.events[i].at.x)) << i;
        EXPECT_EQ(a.events[i].at.x, b.events[i].at.x) << i;
        EXPECT_EQ(a.events[i].at.y, b.events[i].at.y) << i;
    }
    EXPECT_TRUE(a.checks == b.checks);
}

TEST(Recording, TextRoundTripKeepsEveryValueExactly) {
    Recording r = sample();
    std::string error;
    auto back = Recording::fromText(r.toText(), &error);
    ASSERT_TRUE(back) << error;
    expectSame(r, *back);

    // The mode line names either a stage or unlimited, so only the flag is compared this time.
    r.unlimited = true;
    back = Recording::fromText(r.toText(), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_TRUE(back->unlimited);
}

TEST(Recording, FileRoundTripAndUnreadableFiles) {
    ih_test::TempDir dir;
    ASSERT_TRUE(dir.ok());
    std::string error;
    ASSERT_TRUE(sample().save(dir.file("run.replay"), &error)) << error;
    auto back = Recording::load(dir.file("run.replay"), &error);
    ASSERT_TRUE(back) << error;
    expectSame(sample(), *back);

    EXPECT_FALSE(Recording::load(dir.file("none.replay"), &error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
    // Saving does not create the folders on the way, so a path through absent ones has to fail
    // with a message.
    EXPECT_FALSE(sample().save(dir.file("no/such/folder/run.replay"), &error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

struct BadText {
    const char* name;
    std::string text;
    const char* reason;
};

TEST(Recording, MalformedTextIsRefusedWithTheLineAndTheReason) {
    // Complete by itself, so a row that appends to it is refused for the added line and not for a
    // missing entry.
    const std::string head =
        "ironhail-replay 1\nseed 3\nmode stage 2\nprofile 0 1 0 0 0 0 0 0 0 0 0 0 0 0 1 1 1 1 0 1\n";
    // Checks need strictly rising ticks: a second one at 60 is refused. Events may share a tick,
    // as the sample's two at tick 0 do, and are refused only when they go back, as from 5 to 4.
    const BadText cases[] = {
        {"empty", "", "empty replay file"},
        {"another format", "hello\n", "not a replay file"},
        {"future version", "ironhail-replay 2\n", "version 2"},
        {"no profile", "ironhail-replay 1\nseed 3\nmode stage 2\n", "missing"},
        {"stage out of range", "ironhail-replay 1\nseed 3\nmode stage 17\n", "bad mode"},
        {"negative seed", "ironhail-replay 1\nseed -3\n", "bad seed"},
        {"short profile", "ironhail-replay 1\nprofile 1 2 3\n", "20 numbers"},
        {"unknown event", head + "e 5 x 0 0x1p+0 0x1p+0\n", "bad input event"},
        {"event without position", head + "e 5 b 0 0x1p+0\n", "bad input event"},
        {"events backwards", head + "e 5 b 0 1 1\ne 4 m 0 1 1\n", "out of tick order"},
        {"check backwards", head + "h 60 ab\nh 60 cd\n", "out of tick order"},
        {"hash not hex", head + "h 60 xyz\n", "bad state check"},
        {"unknown line", head + "speed 3\n", "unknown entry"},
    };
    for (const BadText& c : cases) {
        std::string error;
        EXPECT_FALSE(Recording::fromText(c.text, &error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        // Searching backwards from position 0 can match only at the very start, so this tests the
        // prefix. Even the empty text has to name a line.
        EXPECT_EQ(error.rfind("line ", 0), 0u) << c.name << ": " << error;
    }
}

}  // namespace
