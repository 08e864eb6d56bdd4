/*
 * Checks how Node keeps its children: drawing order by z and then arrival, counts, parents and tag
 * lookup, through changes made between looks and through changes made while the list is being
 * walked. The expected order comes from a model sorted on its own or from sequences written out by
 * hand. Drawn children log their names during visit and can run a hook in the middle of it, and
 * exit hooks and walk callbacks alter the list in the same way. Logs and references are held
 * outside the tree, so a removed node can still be named, compared and added again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "tests/engine/scene/test_support.h"

namespace eng {
namespace {

// Logs its name when drawn and runs a hook from inside the draw (the walk over its parent's children
// is under way then).
class Drawn : public Node {
  public:
    // The log is kept as a bare pointer, so it has to outlive every draw of the node.
    static Drawn* make(std::vector<std::string>* log, std::string name) {
        auto* d = createWith<Drawn>();
        d->log_ = log;
        d->setName(std::move(name));
        return d;
    }
    void draw(Renderer&, const Affine&) override {
        log_->push_back(name());
        if (hook) {
            // The hook is moved to a local and cleared before it runs: it fires in one frame only,
            // and what it captured lives until the call returns, whatever the call does to the
            // node's hook.
            auto h = std::move(hook);
            hook = nullptr;
            h();
        }
    }
    std::function<void()> hook;

  private:
    std::vector<std::string>* log_ = nullptr;
};

std::vector<std::string> names(const std::vector<Node*>& nodes) {
    std::vector<std::string> out;
    for (Node* n : nodes) out.push_back(n->name());
    return out;
}

// The children in drawing order match a model that sorts everything by (z, insertion) after every
// step, through any mix of adds, removals (one, many, from the middle, the last), z changes and
// re-adds, whether or not the order is looked at between the steps.
TEST(NodeChildren, OrderFollowsZThenArrivalThroughAddsRemovalsAndZChanges) {
    struct Case {
        unsigned seed;
        int steps;
        int zRange;  // 1: every child at the same depth
        // The order is compared on steps divisible by this: 1 looks after every step, 400 lets 400
        // steps of changes pile up between two looks.
        int peekEvery;
    };
    const Case cases[] = {
        {1, 3000, 1, 1}, {2, 3000, 3, 1}, {3, 3000, 7, 17}, {4, 6000, 2, 400}, {5, 3000, 5, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "seed " << c.seed);
        // std::mt19937 gives the same sequence everywhere for one seed, so the traced seed is
        // enough to replay a failing run.
        std::mt19937 rng(c.seed);
        RefPtr<Node> parent(Node::create());
        struct Model {
            RefPtr<Node> node;
            int z;
            // Breaks ties between equal z. A child that is added again gets a new number and goes
            // behind its equals; a z change keeps the old one.
            long arrival;
        };
        std::vector<Model> model;         // live children
        std::vector<RefPtr<Node>> loose;  // removed ones, kept to be added again
        long arrivals = 0;
        int made = 0;
        auto add = [&](Node* n) {
            // Centres the depths around 0: a zRange of 7 gives -3..3, 2 gives -1..0, and 1 gives 0
            // every time.
            int z = int(rng() % unsigned(c.zRange)) - c.zRange / 2;
            parent->addChild(n, z);
            model.push_back({RefPtr<Node>(n), z, ++arrivals});
        };
        auto expected = [&] {
            // The sort runs on a copy. The model itself stays in order of arrival, so the back
            // that the burst below takes from is the newest child, not the one drawn last.
            std::vector<Model> m = model;
            std::stable_sort(m.begin(), m.end(), [](const Model& a, const Model& b) {
                return a.z != b.z ? a.z < b.z : a.arrival < b.arrival;
            });
            std::vector<Node*> out;
            for (auto& e : m) out.push_back(e.node.get());
            return out;
        };
        for (int step = 0; step < c.steps; ++step) {
            unsigned op = rng() % 10;
            // An empty model forces an add, which also keeps the later branches from taking rng()
            // modulo zero.
            if (op < 4 || model.empty()) {
                Node* n = Node::create();
                n->setTag(made++);
                add(n);
            } else if (op < 7) {
                size_t k = rng() % model.size();
                // The reference goes into loose before the model's entry is erased, so the node
                // lives on after its parent lets go of it.
                loose.push_back(model[k].node);
                parent->removeChild(model[k].node.get());
                model.erase(model.begin() + std::ptrdiff_t(k));
            } else if (op == 7 && !loose.empty()) {
                size_t k = rng() % loose.size();
                // This local reference bridges the gap between the erase and add; without it the
                // erase could drop the last one.
                RefPtr<Node> back = loose[k];
                loose.erase(loose.begin() + std::ptrdiff_t(k));
                add(back.get());
            } else if (op == 8) {
                size_t k = rng() % model.size();
                int z = int(rng() % unsigned(c.zRange)) - c.zRange / 2;
                model[k].node->setLocalZ(z);
                model[k].z = z;
            } else {
                // A burst: many go at once, from the back.
                size_t n = std::min(model.size(), size_t(rng() % 40));
                for (size_t i = 0; i < n; ++i) {
                    loose.push_back(model.back().node);
                    parent->removeChild(model.back().node.get());
                    model.pop_back();
                }
            }
            ASSERT_EQ(parent->childCount(), model.size());
            if (step % c.peekEvery == 0) {
                ASSERT_EQ(parent->children(), expected()) << "step " << step;
            }
        }
        // Covers the steps after the last look: with 6000 steps and a look every 400, that one was
        // at step 5600 and 399 steps followed.
        EXPECT_EQ(parent->children(), expected());
        for (auto& m : model) EXPECT_EQ(m.node->parent(), parent.get());
        for (auto& l : loose) EXPECT_EQ(l->parent(), nullptr);
    }
}

TEST(NodeChildren, RemovingManyFromAThousandsStrongLayerKeepsTheRestInOrder) {
    RefPtr<Node> layer(Node::create());
    std::vector<RefPtr<Node>> all;
    for (int i = 0; i < 5000; ++i) {
        Node* n = Node::create();
        n->setTag(i);
        // Multiples of three lie one layer higher, so removals and returns hit two depths that are
        // interleaved by arrival.
        layer->addChild(n, i % 3 == 0 ? 1 : 0);
        all.emplace_back(n);
    }
    // Every other one goes, and a few of them come back.
    for (int i = 0; i < 5000; i += 2) all[size_t(i)]->removeFromParent();
    // 0, 2, 4, 6 and 8 return at depth 0, although 0 and 6 were at depth 1 before. With the 2500
    // odd ones that makes 2505.
    for (int i = 0; i < 10; i += 2) layer->addChild(all[size_t(i)].get(), 0);
    ASSERT_EQ(layer->childCount(), 2505u);
    // Three runs: odd numbers at depth 0, then the five that came back, as the latest arrivals at
    // that depth, then the odd multiples of three at depth 1.
    std::vector<int> expected;
    for (int i = 1; i < 5000; i += 2)
        if (i % 3 != 0) expected.push_back(i);
    for (int i = 0; i < 10; i += 2) expected.push_back(i);
    for (int i = 1; i < 5000; i += 2)
        if (i % 3 == 0) expected.push_back(i);
    std::vector<int> got;
    for (Node* n : layer->children()) got.push_back(n->tag());
    EXPECT_EQ(got, expected);
    EXPECT_EQ(layer->getChildByTag(4), all[4].get());
    // Node 12 still exists, since all holds it, but the lookup must not find it in its former
    // parent.
    EXPECT_EQ(layer->getChildByTag(12), nullptr);
    // Removing what is not a child (any more) changes nothing.
    layer->removeChild(all[12].get());
    layer->removeChild(nullptr);
    EXPECT_EQ(layer->childCount(), 2505u);
}

TEST(NodeChildren, ADrawThatRemovesOrAddsSiblingsVisitsEveryOtherChildOnce) {
    struct Case {
        const char* name;
        // What the draw of child 2 (of 0..5, drawn in that order) does to the others.
        std::function<void(Node* parent, std::vector<Drawn*>& kids, std::vector<std::string>* log)> act;
        // Names logged by the frame in which the hook runs, and by the one after it. The second
        // list's length also serves as the expected child count, so it has to name each remaining
        // child once.
        std::vector<std::string> firstFrame, secondFrame;
    };
    const Case cases[] = {
        {"removes a later sibling",
         [](Node*, std::vector<Drawn*>& k, std::vector<std::string>*) { k[4]->removeFromParent(); },
         {"0", "1", "2", "3", "5"},
         {"0", "1", "2", "3", "5"}},
        {"removes itself and an earlier one",
         [](Node*, std::vector<Drawn*>& k, std::vector<std::string>*) {
             // Both are already logged, so the first frame still has six names. What matters is
             // that 3 and 4 follow: in a list shrunk to 1 3 4 5, a bare index going from 2 to 3
             // would land on 5.
             k[0]->removeFromParent();
             k[2]->removeFromParent();
         },
         {"0", "1", "2", "3", "4", "5"},
         {"1", "3", "4", "5"}},
        {"removes every child",
         [](Node* p, std::vector<Drawn*>&, std::vector<std::string>*) { p->removeAllChildren(); },
         {"0", "1", "2"},
         {}},
        {"adds one over and one under, then removes the next",
         [](Node* p, std::vector<Drawn*>& k, std::vector<std::string>* log) {
             // Newcomers wait for the next frame. There "low" comes first, although it was added
             // second, because its z of 0 is below the 1 of "top".
             p->addChild(Drawn::make(log, "top"), 1);
             p->addChild(Drawn::make(log, "low"), 0);
             k[3]->removeFromParent();
         },
         {"0", "1", "2", "4", "5"},
         {"0", "1", "2", "4", "5", "low", "top"}},
        {"reads the children meanwhile",
         [](Node* p, std::vector<Drawn*>& k, std::vector<std::string>* log) {
             // The removal shows at once in the count and in the list, and reading both from
             // inside the draw must not disturb the walk, which goes on with 3, 4 and 5.
             k[1]->removeFromParent();
             log->push_back(std::to_string(p->childCount()) + " left");
             for (Node* n : p->children()) log->push_back("sees " + n->name());
         },
         {"0", "1", "2", "5 left", "sees 0", "sees 2", "sees 3", "sees 4", "sees 5", "3", "4", "5"},
         {"0", "2", "3", "4", "5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::World w;
        std::vector<std::string> log;
        RefPtr<Node> parent(Node::create());
        std::vector<Drawn*> kids;
        for (int i = 0; i < 6; ++i) {
            kids.push_back(Drawn::make(&log, std::to_string(i)));
            parent->addChild(kids.back(), 0);
        }
        // The hooks work on the bare pointers in kids. These references keep removed children
        // alive, above all child 2, which removes itself while its own draw is still running.
        std::vector<RefPtr<Drawn>> keep(kids.begin(), kids.end());
        kids[2]->hook = [&] { c.act(parent.get(), kids, &log); };
        Renderer r(nullptr);
        parent->visit(r, Affine{});
        EXPECT_EQ(log, c.firstFrame);
        log.clear();
        parent->visit(r, Affine{});
        EXPECT_EQ(log, c.secondFrame);
        EXPECT_EQ(parent->childCount(), c.secondFrame.size());
    }
}

TEST(NodeChildren, AWalkInDrawOrderThatRemovesNodesSkipsOnlyThose) {
    RefPtr<Node> root(Node::create());
    root->setName("root");
    std::vector<RefPtr<Node>> kids;
    for (int i = 0; i < 8; ++i) {
        Node* n = Node::create();
        n->setName(std::to_string(i));
        // Three children under the root and five over it, so that removals happen on both sides of
        // the root's own turn.
        root->addChild(n, i < 3 ? -1 : 0);
        kids.emplace_back(n);
    }
    std::vector<std::string> seen;
    root->walkInDrawOrder([&](Node* n) {
        seen.push_back(n->name());
        // Under the parent: 0 takes out 1; over it: 4 takes out 3 (already seen), 6 and 7.
        if (n->name() == "0") kids[1]->removeFromParent();
        if (n->name() == "4") {
            kids[3]->removeFromParent();
            kids[6]->removeFromParent();
            kids[7]->removeFromParent();
        }
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"0", "2", "root", "3", "4", "5"}));
    EXPECT_EQ(names(root->children()), (std::vector<std::string>{"0", "2", "4", "5"}));
}

TEST(NodeChildren, RemoveAllGoesLastFirstAndTakesWhatTheExitHooksAdd) {
    struct Exiting : Node {
        std::vector<std::string>* log = nullptr;
        std::function<void()> onGone;
        void onExit() override {
            log->push_back(name());
            // The hook is emptied before it is called, so it runs once, and it runs before
            // Node::onExit, while this node is still on its way out.
            if (onGone) std::exchange(onGone, nullptr)();
            Node::onExit();
        }
    };
    std::vector<std::string> log;  // outlives the scene, whose end exits what is left
    test::World w;
    Node* parent = Node::create();
    w.scene->addChild(parent);
    auto make = [&](const std::string& name, int z) {
        auto* e = createWith<Exiting>();
        e->log = &log;
        e->setName(name);
        parent->addChild(e, z);
        return e;
    };
    make("a", 1);
    Exiting* b = make("b", 0);
    make("c", 0);
    (void)parent->children();  // sorted: b c a
    b->removeFromParent();     // leaves a hole
    // Drops the "b" that its own removal has just logged.
    log.clear();
    make("d", 2)->onGone = [&] { make("late", 0); };
    parent->removeAllChildren();
    // In drawing order the list is c a d when the removal starts. The hook of d adds "late" at z
    // 0, and it goes next, ahead of a with its higher z: the newest arrival is taken first, not
    // the topmost.
    EXPECT_EQ(log, (std::vector<std::string>{"d", "late", "a", "c"}));
    EXPECT_EQ(parent->childCount(), 0u);
    EXPECT_TRUE(parent->children().empty());
    // The emptied parent has to take children again as a fresh one would.
    make("again", 0);
    EXPECT_EQ(names(parent->children()), (std::vector<std::string>{"again"}));
}

}  // namespace
}  // namespace eng
