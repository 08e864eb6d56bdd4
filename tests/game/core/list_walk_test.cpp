#include "game/core/list_walk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Item : eng::Ref {
    explicit Item(char n) : name(n) {}
    char name;
};

using List = std::vector<eng::RefPtr<Item>>;

// A list of named entries; the list and `made` each hold one reference.
struct Fixture {
    List list;
    std::vector<eng::RefPtr<Item>> made;
    explicit Fixture(const std::string& names) {
        for (char n : names) add(n);
    }
    Item* add(char n) {
        auto* item = new Item(n);
        made.emplace_back(item);
        item->release();
        list.emplace_back(item);
        return item;
    }
    void remove(char n) {
        for (auto it = list.begin(); it != list.end(); ++it)
            if ((*it)->name == n) {
                list.erase(it);
                return;
            }
    }
    std::string names() const {
        std::string s;
        for (auto& i : list) s += i->name;
        return s;
    }
};

TEST(ListWalkTest, VisitsFromTheLastEntryToTheFirstWithEachOnesIndex) {
    Fixture f("abcd");
    std::string seen;
    std::vector<int> indices;
    walkBackwards(f.list, [&](Item* i, int at) {
        seen += i->name;
        indices.push_back(at);
        EXPECT_EQ(f.list[size_t(at)].get(), i);
    });
    EXPECT_EQ(seen, "dcba");
    EXPECT_EQ(indices, (std::vector<int>{3, 2, 1, 0}));
}

// What a visit does to the list, and what the walk must still see.
TEST(ListWalkTest, RemovalsDuringTheWalkNeitherSkipNorRevisit) {
    struct Case {
        const char* what;
        char at;           // the visit that changes the list
        const char* gone;  // entries it removes
        const char* seen;
        const char* left;
    };
    const Case cases[] = {
        {"itself", 'c', "c", "dcba", "abd"},
        {"one below it", 'c', "a", "dcb", "bcd"},
        {"itself and one below", 'c', "cb", "dca", "ad"},
        {"one above it, already visited", 'b', "d", "dcba", "abc"},
        {"every other entry", 'd', "abc", "d", "d"},
        {"everything", 'b', "abcd", "dcb", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f("abcd");
        std::string seen;
        walkBackwards(f.list, [&](Item* i, int at) {
            EXPECT_EQ(f.list[size_t(at)].get(), i) << "the index is where it stands now";
            seen += i->name;
            if (i->name == c.at)
                for (const char* g = c.gone; *g; ++g) f.remove(*g);
        });
        EXPECT_EQ(seen, c.seen);
        EXPECT_EQ(f.names(), c.left);
    }
}

TEST(ListWalkTest, EntriesAddedDuringTheWalkWaitForTheNextOne) {
    Fixture f("ab");
    std::string seen;
    walkBackwards(f.list, [&](Item* i, int) {
        seen += i->name;
        if (i->name == 'b') f.add('x');
    });
    EXPECT_EQ(seen, "ba");
    seen.clear();
    walkBackwards(f.list, [&](Item* i, int) { seen += i->name; });
    EXPECT_EQ(seen, "xba");
}

TEST(ListWalkTest, AVisitReturningFalseEndsTheWalk) {
    Fixture f("abcd");
    std::string seen;
    walkBackwards(f.list, [&](Item* i, int) {
        seen += i->name;
        return i->name != 'c';
    });
    EXPECT_EQ(seen, "dc");
}

TEST(ListWalkTest, AnEntryRemovedDuringItsVisitLivesUntilTheWalkEnds) {
    Fixture f("ab");
    eng::WeakPtr<Item> b(f.list[1].get());
    f.made.clear();  // the list holds the only references now
    bool aliveAfterRemoval = false;
    walkBackwards(f.list, [&](Item* i, int at) {
        if (i->name != 'b') return;
        f.list.erase(f.list.begin() + at);
        aliveAfterRemoval = b.get() == i && i->name == 'b';
    });
    EXPECT_TRUE(aliveAfterRemoval);
    EXPECT_EQ(b.get(), nullptr) << "released with the walk";
}

TEST(ListWalkTest, IndexFromFindsAnEntryThatMovedDownAndMissesOneThatLeft) {
    Fixture f("abcd");
    Item* c = f.list[2].get();
    f.remove('a');
    EXPECT_EQ(indexFrom(f.list, c, 2), 1);
    f.remove('c');
    EXPECT_EQ(indexFrom(f.list, c, 1), -1);
    EXPECT_EQ(indexFrom(List{}, c, 3), -1);
}

// An entry that remembers where it was seen, as the managers' objects do.
struct Hinted : eng::Ref {
    explicit Hinted(char n) : name(n) {}
    char name;
    int listHint = -1;
};

using HintedList = std::vector<eng::RefPtr<Hinted>>;

struct HintedFixture {
    HintedList list;
    std::vector<eng::RefPtr<Hinted>> made;
    explicit HintedFixture(const std::string& names) {
        for (char n : names) {
            auto* h = new Hinted(n);
            made.emplace_back(h);
            h->release();
            list.emplace_back(h);
            h->listHint = int(list.size()) - 1;
        }
    }
    Hinted* named(char n) const {
        for (auto& h : made)
            if (h->name == n) return h.get();
        return nullptr;
    }
    std::string names() const {
        std::string s;
        for (auto& h : list) s += h->name;
        return s;
    }
};

// Whatever the hint says, the answer is where the entry stands, and the hint is left there.
TEST(ListWalkTest, FindListedAnswersWhereTheEntryStandsWhateverItsHint) {
    struct Case {
        const char* what;
        int hint;
        char sought;
        int expected;
    };
    // List "abcdef" with 'a' and 'b' removed: "cdef".
    const Case cases[] = {
        {"exact", 2, 'e', 2},
        {"stale above after removals below", 4, 'e', 2},
        {"never seen", -1, 'e', 2},
        {"past the end", 99, 'f', 3},
        {"below (put back by hand)", 0, 'f', 3},
        {"first entry", 3, 'c', 0},
        {"gone", 1, 'a', -1},
    };
    for (const Case& c : cases) {
        HintedFixture f("abcdef");
        f.list.erase(f.list.begin(), f.list.begin() + 2);
        Hinted* h = f.named(c.sought);
        h->listHint = c.hint;
        EXPECT_EQ(findListed(f.list, h), c.expected) << c.what;
        if (c.expected >= 0) {
            EXPECT_EQ(h->listHint, c.expected) << c.what;
        }
    }
}

TEST(ListWalkTest, FindListedWorksWithoutHints) {
    Fixture f("abc");
    EXPECT_EQ(findListed(f.list, f.made[1].get()), 1);
    f.remove('b');
    EXPECT_EQ(findListed(f.list, f.made[1].get()), -1);
    EXPECT_EQ(findListed(f.list, f.made[2].get()), 1);
}

// The shift moves raw pointers: the order of the rest and every reference count must come out as if the
// entry had been erased the ordinary way.
TEST(ListWalkTest, EraseListedKeepsTheOrderAndTheCounts) {
    struct Case {
        int index;
        const char* left;
    };
    const Case cases[] = {{0, "bcde"}, {2, "abde"}, {4, "abcd"}};
    for (const Case& c : cases) {
        HintedFixture f("abcde");
        Hinted* gone = f.list[size_t(c.index)].get();
        eraseListed(f.list, c.index);
        EXPECT_EQ(f.names(), c.left) << c.index;
        EXPECT_EQ(gone->refCount(), 1) << "only the fixture's reference is left";
        for (auto& h : f.list) EXPECT_EQ(h->refCount(), 2) << h->name;
    }
    HintedFixture one("a");
    eraseListed(one.list, 0);
    EXPECT_TRUE(one.list.empty());
    EXPECT_EQ(one.made[0]->refCount(), 1);
}

// The walk leaves each visited entry's hint at its index, so a removal by pointer during the walk finds
// it where it is even after others below it went.
TEST(ListWalkTest, TheWalkKeepsHintsCurrentThroughRemovalsBelow) {
    HintedFixture f("abcdef");
    for (auto& h : f.made) h->listHint = 0;  // all stale
    std::string seen;
    walkBackwards(f.list, [&](Hinted* h, int at) {
        EXPECT_EQ(h->listHint, at) << h->name;
        seen += h->name;
        if (h->name == 'e') {
            // Takes out 'b' below and itself by pointer.
            eraseListed(f.list, findListed(f.list, f.named('b')));
            int self = findListed(f.list, h);
            EXPECT_EQ(self, 3);
            eraseListed(f.list, self);
        }
    });
    EXPECT_EQ(seen, "fedca");
    EXPECT_EQ(f.names(), "acdf");
    EXPECT_EQ(f.named('f')->listHint, 5) << "seen before the removals";
    EXPECT_EQ(findListed(f.list, f.named('f')), 3);
}

}  // namespace
