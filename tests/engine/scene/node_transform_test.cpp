/*
 * Pins down a node's transform, its drawing order and its lookup by tag, with results worked out
 * by hand. The transform tests go from one node's mapping into its parent to a round trip through
 * a turned and scaled ancestor. Drawing order is read twice, from visit through DrawMarker nodes
 * that log into a shared vector and from walkInDrawOrder, and both must agree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "tests/engine/scene/test_support.h"

namespace eng {
namespace {

// Sines, cosines and products in float leave small errors on coordinates in the hundreds, hence a
// tolerance instead of equality.
void expectNear(Vec2 a, Vec2 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

// A point is taken relative to the anchor, scaled, turned and then moved to the position. In the
// third case the anchor is at (50, 25), so (100, 50) becomes (50, 25), scaled (100, 25), and ends
// at (300, 325).
TEST(NodeTransform, AnchorRotationScaleMapCorners) {
    struct Case {
        Vec2 anchor;
        float rotation;
        float sx, sy;
        Vec2 local;     // a point in the node
        Vec2 expected;  // the same point in the parent
    };
    // A 100 x 50 node placed at (200, 300).
    const Case cases[] = {
        {{0, 0}, 0, 1, 1, {0, 0}, {200, 300}},
        {{0.5f, 0.5f}, 0, 1, 1, {0, 0}, {150, 275}},
        {{0.5f, 0.5f}, 0, 2, 1, {100, 50}, {300, 325}},
        // Clockwise: the node's +y axis turns towards +x.
        {{0, 0}, 90, 1, 1, {0, 10}, {210, 300}},
        {{0, 0}, 90, 1, 1, {10, 0}, {200, 290}},
        {{0.5f, 0.5f}, 180, 1, 1, {100, 50}, {150, 275}},
        {{0, 0}, 0, 0, 1, {100, 50}, {200, 350}},  // scale 0 collapses, but stays a valid transform
        {{0, 0}, -450, 1, 1, {0, 10}, {190, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "anchor " << c.anchor.x << "," << c.anchor.y << " rot " << c.rotation);
        RefPtr<Node> n(Node::create());
        n->setContentSize({100, 50});
        n->setPosition(200, 300);
        n->setAnchor(c.anchor);
        // Angles may exceed a full turn: -450 acts as -90, counter-clockwise, so (0, 10) turns to
        // (-10, 0) and lands on (190, 300).
        n->setRotation(c.rotation);
        n->setScale(c.sx, c.sy);
        expectNear(n->nodeToParentTransform().apply(c.local), c.expected);
    }
}

TEST(NodeTransform, WorldRoundTripUnderRotatedScaledParent) {
    RefPtr<Node> root(Node::create());
    Node* parent = Node::create();
    parent->setContentSize({80, 40});
    parent->setAnchor({0.5f, 0.5f});
    parent->setPosition(400, 200);
    parent->setRotation(37);
    // Unequal scales above a rotated child produce a shear, which a summed angle and a multiplied
    // scale could not express.
    parent->setScale(1.5f, 0.75f);
    root->addChild(parent);
    Node* child = Node::create();
    child->setPosition(20, -10);
    child->setRotation(-80);
    child->setScale(2);
    parent->addChild(child);

    // A round trip only shows that the two conversions undo each other; the checks after it tie
    // them to real positions.
    for (Vec2 p : {Vec2{0, 0}, Vec2{13, 7}, Vec2{-40, 90}}) {
        Vec2 world = child->convertToWorldSpace(p);
        expectNear(child->convertToNodeSpace(world), p);
    }
    // The child's origin sits at its position inside the parent's space.
    expectNear(child->convertToWorldSpace({0, 0}), parent->convertToWorldSpace({20, -10}));
    // A shifted ancestor moves everything under it.
    Vec2 before = child->convertToWorldSpace({5, 5});
    // The world point was read before this move, so a stale transform would show here. The root is
    // neither turned nor scaled, so the shift arrives unchanged.
    root->setPosition(10, -4);
    expectNear(child->convertToWorldSpace({5, 5}), before + Vec2{10, -4});
}

// Notes its name in a shared list each time it is drawn.
class DrawMarker : public Node {
  public:
    using Node::init;
    // This overload would hide Node::init but for the using line above. The vector is kept by
    // pointer and must outlive the draws.
    bool init(std::vector<std::string>* drawn) {
        drawn_ = drawn;
        return true;
    }
    void draw(Renderer&, const Affine&) override { drawn_->push_back(name()); }

  private:
    std::vector<std::string>* drawn_ = nullptr;
};

// Through visit, the loop that draws; the input dispatcher's walk must see the same order.
TEST(NodeOrder, ZThenInsertionWithNegativeZUnderParent) {
    test::World w;
    std::vector<std::string> drawn;
    auto add = [&](Node* to, int z, const char* name) {
        auto* n = createWith<DrawMarker>(&drawn);
        n->setName(name);
        if (to) to->addChild(n, z);
        return n;
    };
    Node* parent = add(nullptr, 0, "parent");
    w.scene->addChild(parent);
    add(parent, 2, "c");
    add(parent, -1, "under");
    add(parent, 0, "a");
    Node* b = add(parent, 0, "b");
    add(parent, 2, "d");
    Renderer r(nullptr);
    auto order = [&] {
        drawn.clear();
        parent->visit(r, Affine());
        std::vector<std::string> walked;
        parent->walkInDrawOrder([&](Node* n) { walked.push_back(n->name()); });
        // The ASSERT macros need a function that returns void, so this lambda uses EXPECT_EQ and
        // still returns the drawn order.
        EXPECT_EQ(walked, drawn) << "hit testing and drawing disagree";
        return drawn;
    };
    EXPECT_EQ(order(), (std::vector<std::string>{"under", "parent", "a", "b", "c", "d"}));

    // At z 3 b passes both c and d, although it arrived before d.
    b->setLocalZ(3);
    EXPECT_EQ(order(), (std::vector<std::string>{"under", "parent", "a", "c", "d", "b"}));
}

TEST(NodeTree, TagsLookupAndRemoval) {
    test::World w;
    Node* p = Node::create();
    w.scene->addChild(p);
    Node* a = Node::create();
    Node* b = Node::create();
    p->addChild(a, 0, 7);
    p->addChild(b, 0, 7);
    EXPECT_EQ(p->getChildByTag(7), a);  // first match
    // Removes the first match only: b carries the same tag and is found next.
    p->removeChildByTag(7);
    EXPECT_EQ(p->getChildByTag(7), b);
    EXPECT_EQ(p->getChildByTag(99), nullptr);
    p->removeAllChildren();
    EXPECT_EQ(p->childCount(), 0u);
}

}  // namespace
}  // namespace eng
