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

}  // namespace
