/*
 * Drives a CollisionGrid and a plain list through the same random adds, erasures, moves and
 * toggles, and compares their answers to the same queries. Each change to the list is passed on by
 * the call that fits it: sync after an append and before a query, removed after an erasure, moved
 * after a change of place or of hittable. The backward walk in lastMeetingInList is the reference.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/base/ref.h"
#include "game/core/collision_pass_grid.h"

namespace {

struct Dot : eng::Ref {
    bool init() { return true; }
    eng::Vec2 at;
    float radius = 0;
    bool hittable = true;
};

using DotGrid = CollisionGrid<Dot>;

Dot* lastMeetingInList(const DotGrid::List& list, eng::Vec2 at, float r) {
    // The test comes before the decrement, so the unsigned index stops at 0 without wrapping, and
    // an empty list gives null.
    for (size_t i = list.size(); i-- > 0;) {
        Dot* d = list[i].get();
        if (d->hittable && at.distance(d->at) < r + d->radius) return d;
    }
    return nullptr;
}

// The grid follows a list that grows from nothing to thousands, loses entries anywhere, and whose
// entries move or stop being hittable, without rebuilding, and answers every query as walking the list
// from the back does.
TEST(CollisionGridModel, FollowsAGrowingChangingListAndAnswersAsTheWalk) {
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> x(-50, 1415), y(-50, 818), size(0, 30), reach(1, 60);
        DotGrid::List list;
        DotGrid grid({[](Dot* d) { return d->hittable ? DotGrid::Role::Cell : DotGrid::Role::Skip; },
                      [](Dot* d) { return d->at; }});
        grid.build(list);
        int queries = 0, hits = 0;
        for (int step = 0; step < 6000; ++step) {
            // Four in ten steps add and two in ten remove, so 6000 steps leave about 2400 - 1200 =
            // 1200 dots, enough for the size check at the end.
            unsigned op = rng() % 10;
            if (op < 4 || list.empty()) {
                Dot* d = eng::createWith<Dot>();
                d->at = {x(rng), y(rng)};
                d->radius = size(rng);
                list.emplace_back(d);
                grid.sync(list);
            } else if (op < 6) {
                size_t k = rng() % list.size();
                // Holds a reference past the erasure, which drops the list's own, so removed()
                // still gets a valid pointer.
                eng::RefPtr<Dot> gone = list[k];
                list.erase(list.begin() + std::ptrdiff_t(k));
                grid.removed(gone.get());
                grid.removed(gone.get());  // told twice: no harm
            } else if (op < 8) {
                Dot* d = list[rng() % list.size()].get();
                if (op == 6)
                    d->at = {x(rng), y(rng)};
                else
                    d->hittable = !d->hittable;
                grid.moved(d);
            } else {
                eng::Vec2 at{x(rng), y(rng)};
                float r = reach(rng);
                grid.sync(list);
                Dot* expected = lastMeetingInList(list, at, r);
                Dot* got = grid.lastMeeting(
                    at, r, [&](Dot* d) { return d->hittable && at.distance(d->at) < r + d->radius; });
                ASSERT_EQ(got, expected) << "step " << step;
                ++queries;
                hits += expected != nullptr;
            }
        }
        EXPECT_GT(list.size(), 1000u);
        EXPECT_GT(hits, queries / 10);  // the queries found things, not only nothing
        // The one rebuild is the build() on the empty list.
        EXPECT_EQ(grid.rebuilds(), 1);
        eng::AutoreleasePool::drain();
    }
}

}  // namespace
