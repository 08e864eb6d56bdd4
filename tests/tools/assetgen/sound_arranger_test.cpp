/*
 * Checks how arrange() turns a band and a list of sections into a song's parts and notes. The
 * tests build small sections on the shared testBand(), pick parts out of the result with partOf(),
 * and compare step positions with stepsOf() or a local equivalent. A bar is 16 steps, so a range
 * such as 16 to 32 means the second bar.
 */
#include "tools/assetgen/sound_arranger.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace assetgen {
namespace {

Band testBand() {
    Band b;
    b.bpm = 120, b.tonic = 9, b.mode = "minor";
    b.lead = softLead(), b.bass = triangleBass(), b.arp = arpPluck(0.5f), b.pad = padChord();
    b.bassRhythm = "R . 5 .";
    b.arpRhythm = "R 3 5 8";
    // One character is one step, 16 to the bar. The tests count on these positions: kicks on 0, 4,
    // 8 and 12, snares on 4 and 12.
    b.kick = "x...x...x...x...", b.snare = "....x.......x...", b.hat = "x.x.x.x.x.x.x.x.";
    return b;
}

// Identifies a part by its instrument's layer count, pitched flag and first layer. `like` must
// have at least one layer. The result points into `s`, so the song has to outlive it; null means
// no part matched.
const Part* partOf(const Song& s, const Instrument& like) {
    for (const Part& p : s.parts)
        if (p.inst.layers.size() == like.layers.size() && p.inst.pitched == like.pitched &&
            p.inst.layers[0].wave == like.layers[0].wave && p.inst.layers[0].freq == like.layers[0].freq &&
            p.inst.layers[0].filter == like.layers[0].filter &&
            p.inst.layers[0].cutoff == like.layers[0].cutoff)
            return &p;
    return nullptr;
}

// Takes `from` but not `to`, and counts from `from`, so different bars can be compared directly.
std::vector<double> stepsOf(const Part& p, double from, double to) {
    std::vector<double> v;
    for (const Note& n : p.notes)
        if (n.step >= from && n.step < to) v.push_back(n.step - from);
    return v;
}

TEST(SoundArranger, SectionsFollowOneAnother) {
    Section a{{{"Am", "F", "C", "G"}}, 8, {"x.x.x---x.x.x---", "x---x.x.x-------"}, 3};
    Section b{{{"Dm", "Am"}}, 4, {}, 4};
    b.drums = false, b.pad = true;
    Song s = arrange(testBand(), {a, b});
    EXPECT_EQ(s.steps, 16 * 12);
    EXPECT_EQ(s.bpm, 120);
    const Part* lead = partOf(s, softLead());
    const Part* pad = partOf(s, padChord());
    const Part* crash = partOf(s, crashCymbal());
    const Part* kick = partOf(s, kickDrum());
    ASSERT_TRUE(lead && pad && crash && kick);
    // The tune plays in the first section only, the pad in the second only.
    for (const Note& n : lead->notes) EXPECT_LT(n.step, 128);
    for (const Note& n : pad->notes) EXPECT_GE(n.step, 128);
    // Four bars with one three-note chord each.
    EXPECT_EQ(pad->notes.size(), 4u * 3u);
    // Drums only where asked: one crash on the first section's downbeat, four kicks a bar.
    ASSERT_EQ(crash->notes.size(), 1u);
    EXPECT_EQ(crash->notes[0].step, 0);
    EXPECT_EQ(kick->notes.size(), 8u * 4u);
}

TEST(SoundArranger, TunesRepeatTheirMotifAndAnswerIt) {
    Section a{{{"Am", "F", "C", "G"}}, 8, {"x.x.x---x.x.x---", "x---x.x.x-------"}, 3};
    Song s = arrange(testBand(), {a});
    const Part* lead = partOf(s, softLead());
    ASSERT_NE(lead, nullptr);
    auto phrase = [&](int bar) {
        std::vector<std::pair<double, double>> v;
        for (const Note& n : lead->notes)
            if (n.step >= 16 * bar && n.step < 16 * (bar + 2)) v.push_back({n.step - 16 * bar, n.midi});
        return v;
    };
    // Bars 1-2 and 5-6 lie over the same chords with the same motif: note for note the same.
    EXPECT_EQ(phrase(0), phrase(4));
    // The closing phrase keeps the rhythm but, over the same chords as bars 3-4, answers with other notes.
    EXPECT_EQ(stepsOf(*lead, 32, 64), stepsOf(*lead, 96, 128));
    // The rhythms matched just above, so the difference has to be in the pitches.
    EXPECT_NE(phrase(2), phrase(6));
}

TEST(SoundArranger, LastBarOfASectionRunsASnareFill) {
    Section a{{{"Am"}}, 2, {}, 1};
    Section quiet = a;
    quiet.fill = false;
    Song filled = arrange(testBand(), {a});
    Song plain = arrange(testBand(), {quiet});
    const Part* f = partOf(filled, snareDrum());
    const Part* p = partOf(plain, snareDrum());
    ASSERT_TRUE(f && p);
    EXPECT_EQ(stepsOf(*p, 16, 32), (std::vector<double>{4, 12}));
    // The fill adds 8, 10, 13, 14 and 15 around the usual 4 and 12. A second hit laid over step 12
    // would show up twice here and fail.
    EXPECT_EQ(stepsOf(*f, 16, 32), (std::vector<double>{4, 8, 10, 12, 13, 14, 15}));
    EXPECT_EQ(stepsOf(*f, 0, 16), stepsOf(*p, 0, 16));
}

TEST(SoundArranger, CrashCanBeLeftOut) {
    Band b = testBand();
    b.crash = false;
    Song s = arrange(b, {Section{{{"Am"}}, 2, {}, 1}});
    EXPECT_EQ(partOf(s, crashCymbal()), nullptr);
    // The kick proves the drums did play, so the crash alone was dropped.
    EXPECT_NE(partOf(s, kickDrum()), nullptr);
}

}  // namespace
}  // namespace assetgen
