/*
 * Checks how the projectile manager spawns, moves, retargets and removes shots. The tests call the
 * static functions of BulletCon, then look at its list, at the layer and at the shots themselves.
 * StubShot replaces the real class for a few type codes and counts its calls, which tells a quiet
 * removal from a death. The list, the layer and the factory table are static and outlive a test,
 * so the fixtures restore them. An erased shot may be freed, so a test that reads one afterwards
 * takes its own reference first.
 */
#include "game/bullets/bullet_con.h"

#include <gtest/gtest.h>

#include <functional>

#include "game/bullets/bullet_ball.h"
#include "game/bullets/bullet_cannon.h"
#include "game/bullets/bullet_laser.h"
#include "game/bullets/bullet_light.h"
#include "game/bullets/bullet_rocket.h"
#include "game/bullets/bullet_track.h"
#include "tests/game/bullets/bullet_test_support.h"

namespace {

// Stands in for the enemy projectiles that come later: counts its updates and removals.
class StubShot : public BulletBase {
  public:
    // Has the shape BulletCon::setFactory expects. The owner is set before init so that init
    // already sees it, and a failed init frees the half-built object and reports null.
    static BulletBase* make(int owner) {
        auto* s = new StubShot();
        s->owner = owner;
        if (!s->init()) {
            delete s;
            return nullptr;
        }
        // The creation reference goes to the autorelease pool, so the caller gets a pointer it
        // does not own.
        s->autorelease();
        return s;
    }
    // Counts first and then runs the hook, which lets a test erase other shots in the middle of a
    // frame pass.
    void update(float, float, Vec2) override {
        ++updates;
        if (onUpdate) onUpdate();
    }
    // Both overrides leave out the base version, so a stub only records which of the two ways out
    // the manager took.
    void destory() override { ++destroyed; }
    void die() override { ++deaths; }
    int updates = 0, destroyed = 0, deaths = 0;
    // Empty unless a test sets it; update checks for that because calling an empty std::function
    // throws.
    std::function<void()> onUpdate;
};

class BulletConTest : public ih_test::BulletWorld {
  protected:
    // These are the three codes the tests hand to stub(). A test that stubs another code must add
    // it here, or StubShot stays registered for whatever runs later in the process.
    void TearDown() override {
        for (int t : {tbulletEnemyLaser, tbulletOrgiBall, tbulletBomb}) BulletCon::setFactory(t, nullptr);
        BulletWorld::TearDown();
    }
    // The cast holds because the factory set just before builds nothing but StubShot for this
    // code. The factory stays in place after the call.
    StubShot* stub(int type, Vec2 at, int owner = oEnemy) {
        BulletCon::setFactory(type, &StubShot::make);
        return static_cast<StubShot*>(BulletCon::spawnBullet(type, at, 0, owner));
    }
};

TEST_F(BulletConTest, SpawnBuildsEachTankProjectileOnTheLayerAtItsDepth) {
    struct Case {
        int type;
        int depth;
        // False for the two types that start at heading 0 whatever heading spawnBullet is given.
        bool keepsHeading;
    };
    // The order matters: the class checks at the end find each shot by its index in this table.
    const Case cases[] = {{tbulletBall, 10, true},   {tbulletRocket, 5, true},   {tbulletLaser, 4, true},
                          {tbulletTrack, -1, false}, {tbulletCannon, 30, false}, {tbulletLight, -1, true}};
    size_t n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(objTypeName(c.type));
        BulletBase* b = BulletCon::spawnBullet(c.type, {200, 300}, 25, oPlayer);
        ASSERT_NE(b, nullptr);
        ++n;
        // Stops the test here on a mismatch, since back() on an empty list is undefined.
        ASSERT_EQ(BulletCon::bullets.size(), n);
        EXPECT_EQ(BulletCon::bullets.back(), b);
        EXPECT_EQ(b->type, c.type);
        EXPECT_EQ(b->owner, oPlayer);
        EXPECT_EQ(b->parent(), layer);
        EXPECT_EQ(b->localZ(), c.depth);
        EXPECT_EQ(b->position(), Vec2(200, 300));
        float heading = c.keepsHeading ? 25.0f : 0.0f;
        EXPECT_FLOAT_EQ(b->rotation(), heading);
        EXPECT_FLOAT_EQ(b->angle, heading);
        EXPECT_TRUE(b->isAlive);
        EXPECT_TRUE(b->isBlood);
        EXPECT_EQ(b->getTarget(), nullptr);
    }
    EXPECT_NE(dynamic_cast<BulletBall*>(BulletCon::bullets[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<BulletRocket*>(BulletCon::bullets[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<BulletLaser*>(BulletCon::bullets[2].get()), nullptr);
    EXPECT_NE(dynamic_cast<BulletTrack*>(BulletCon::bullets[3].get()), nullptr);
    EXPECT_NE(dynamic_cast<BulletCannon*>(BulletCon::bullets[4].get()), nullptr);
    EXPECT_NE(dynamic_cast<BulletLight*>(BulletCon::bullets[5].get()), nullptr);
}

TEST_F(BulletConTest, CodesWithoutAClassYieldNullWithALogLine) {
    for (int type : {0, 1, 21, 41, 99, -3}) {
        SCOPED_TRACE(type);
        // Emptied each round so that the line logged for an earlier code cannot pass for this one.
        lines.clear();
        EXPECT_EQ(BulletCon::spawnBullet(type, {10, 10}, 0, oEnemy), nullptr);
        EXPECT_TRUE(logged("spawnBullet"));
    }
    // A refused code leaves nothing half added, neither in the list nor on the layer.
    EXPECT_TRUE(BulletCon::bullets.empty());
    EXPECT_EQ(layer->childCount(), 0u);
}

TEST_F(BulletConTest, InitWithoutALayerFailsAndChangesNothing) {
    BulletCon::spawnBullet(tbulletBall, {10, 10}, 0, oPlayer);
    // A refused init must leave the earlier binding working, so both the old layer and the shot
    // already listed are checked.
    EXPECT_FALSE(BulletCon::init(nullptr));
    EXPECT_EQ(BulletCon::_layer, layer);
    EXPECT_EQ(BulletCon::bullets.size(), 1u);
}

TEST_F(BulletConTest, ResetForgetsTheLayerAndTheListButLeavesTheNodes) {
    eng::RefPtr<BulletBase> b = BulletCon::spawnBullet(tbulletBall, {10, 10}, 0, oPlayer);
    BulletCon::reset();
    EXPECT_EQ(BulletCon::_layer, nullptr);
    EXPECT_TRUE(BulletCon::bullets.empty());
    EXPECT_EQ(b->parent(), layer);
    // Binds the layer again so that the fixture's teardown starts from a working manager.
    ASSERT_TRUE(BulletCon::init(layer));
}

TEST_F(BulletConTest, EraseByPointerRemovesTheNodeItsSideObjectsAndItsChasers) {
    auto* rocket = static_cast<BulletRocket*>(BulletCon::spawnBullet(tbulletRocket, {100, 100}, 0, oPlayer));
    BulletBase* ball = BulletCon::spawnBullet(tbulletBall, {300, 300}, 0, oPlayer);
    BulletBase* chaser = BulletCon::spawnBullet(tbulletTrack, {50, 50}, 0, oPlayer);
    // A shot can be the target of another shot, so erasing it has to clear that link as well.
    chaser->setTarget(rocket);
    // The trail hangs on the layer beside the rocket, not under it, so removing the rocket's node
    // alone would leave it behind. The reference keeps it readable after the erase.
    eng::RefPtr<eng::ParticleSystem> trail = rocket->trail;
    ASSERT_TRUE(trail);
    EXPECT_EQ(trail->parent(), layer);
    // Watches the rocket without keeping it alive.
    eng::WeakPtr<BulletBase> gone(rocket);
    BulletCon::erase(rocket);
    EXPECT_EQ(chaser->getTarget(), nullptr);
    EXPECT_EQ(trail->parent(), nullptr);
    ASSERT_EQ(BulletCon::bullets.size(), 2u);
    EXPECT_EQ(BulletCon::bullets[0], ball);
    EXPECT_EQ(BulletCon::bullets[1], chaser);
    // A frame lets the pool drop its pending reference; if the rocket still exists after that,
    // something else is holding on to it.
    world.ticks(1);
    EXPECT_EQ(gone.get(), nullptr);
}

TEST_F(BulletConTest, EraseByIndexKeepsTheOthersInOrder) {
    BulletBase* a = BulletCon::spawnBullet(tbulletBall, {1, 1}, 0, oPlayer);
    BulletBase* b = BulletCon::spawnBullet(tbulletBall, {2, 2}, 0, oPlayer);
    BulletBase* c = BulletCon::spawnBullet(tbulletBall, {3, 3}, 0, oPlayer);
    eng::RefPtr<BulletBase> keep(b);
    // An int picks the index overload: [a, b, c] becomes [a, c].
    BulletCon::erase(1);
    ASSERT_EQ(BulletCon::bullets.size(), 2u);
    EXPECT_EQ(BulletCon::bullets[0], a);
    EXPECT_EQ(BulletCon::bullets[1], c);
    EXPECT_EQ(b->parent(), nullptr);
    // Walking from the end and erasing the last entry keeps the lower indices valid.
    for (int i = int(BulletCon::bullets.size()) - 1; i >= 0; --i) BulletCon::erase(i);
    EXPECT_TRUE(BulletCon::bullets.empty());
    lines.clear();
    // The list is empty by now, so index 0 is out of range: the call logs a line and removes
    // nothing.
    BulletCon::erase(0);
    EXPECT_TRUE(logged("erase"));
}

TEST_F(BulletConTest, ErasingAnEnemyBeamTellsItsShooter) {
    ObjBase* shooter = makeTarget({500, 600});
    StubShot* beam = stub(tbulletEnemyLaser, {500, 500});
    ASSERT_NE(beam, nullptr);
    EXPECT_EQ(beam->localZ(), 6);
    // For an enemy beam the target is its shooter, the object told through setIsLaserDie when the
    // beam goes.
    beam->setTarget(shooter);
    eng::RefPtr<BulletBase> keep(beam);
    BulletCon::erase(beam);
    EXPECT_TRUE(shooter->getIsLaserDie());
    // Erasing runs destory once and never die, so removal does not count as the beam's death.
    EXPECT_EQ(beam->destroyed, 1);
    EXPECT_EQ(beam->deaths, 0);
    // A beam without a shooter is erased without telling anyone.
    shooter->setIsLaserDie(false);
    // Held because its counter is read after the erase.
    eng::RefPtr<StubShot> orphan(stub(tbulletEnemyLaser, {400, 400}));
    BulletCon::erase(0);
    EXPECT_TRUE(BulletCon::bullets.empty());
    EXPECT_EQ(orphan->destroyed, 1);
    EXPECT_FALSE(shooter->getIsLaserDie());
}

TEST_F(BulletConTest, ClearAllParksEnemyBeamsForTheNextPassAndErasesTheRest) {
    ObjBase* shooter = makeTarget({500, 600});
    StubShot* beam = stub(tbulletEnemyLaser, {500, 500});
    beam->setTarget(shooter);
    eng::RefPtr<BulletBase> ball = BulletCon::spawnBullet(tbulletBall, {10, 10}, 0, oPlayer);
    BulletCon::spawnBullet(tbulletRocket, {20, 20}, 0, oPlayer);
    BulletCon::clearAll();
    ASSERT_EQ(BulletCon::bullets.size(), 1u);
    EXPECT_EQ(BulletCon::bullets[0], beam);
    // Parked far beyond the wide rectangle that beams are culled by, which is why the next pass
    // removes it. The shooter is told at once, not when that pass comes.
    EXPECT_EQ(beam->position(), Vec2(9999, 9999));
    EXPECT_TRUE(shooter->getIsLaserDie());
    EXPECT_FALSE(ball->isAlive);
    EXPECT_EQ(ball->parent(), nullptr);
    BulletCon::updateAll(1.0f / 60, 0, {});
    EXPECT_TRUE(BulletCon::bullets.empty());
}

TEST_F(BulletConTest, TheFramePassErasesSpentAndOffScreenShotsWithoutTheirDeath) {
    const eng::Size s = OrvGlobal::shared()->visibleSize;
    StubShot* inside = stub(tbulletBomb, {100, 100});
    // One point past the right edge is already outside, while the shot placed exactly on the far
    // corner below still counts as inside.
    StubShot* outside = stub(tbulletBomb, {s.width + 1, 100});
    StubShot* spent = stub(tbulletBomb, {200, 200});
    spent->isAlive = false;
    StubShot* edge = stub(tbulletBomb, {s.width, s.height});
    eng::RefPtr<BulletBase> keepOutside(outside), keepSpent(spent);
    BulletCon::updateAll(1.0f / 60, 0, {});
    ASSERT_EQ(BulletCon::bullets.size(), 2u);
    EXPECT_EQ(BulletCon::bullets[0], inside);
    EXPECT_EQ(BulletCon::bullets[1], edge);
    EXPECT_EQ(inside->updates, 1);
    EXPECT_EQ(edge->updates, 1);
    // Culling comes before moving, so a shot found outside does not get a last update.
    EXPECT_EQ(outside->updates, 0);
    EXPECT_EQ(outside->deaths + spent->deaths, 0);
    EXPECT_EQ(outside->destroyed + spent->destroyed, 2);
}

// One projectile's move takes out others below it in the list (a cluster bursting, a beam's shooter
// going): the pass still moves every other projectile exactly once.
TEST_F(BulletConTest, ErasingOthersDuringTheFramePassNeitherSkipsNorMovesAnyTwice) {
    StubShot* a = stub(tbulletBomb, {100, 100});
    StubShot* b = stub(tbulletBomb, {200, 100});
    StubShot* c = stub(tbulletBomb, {300, 100});
    StubShot* d = stub(tbulletBomb, {400, 100});
    eng::RefPtr<BulletBase> keepA(a), keepC(c);
    // The pass runs from the end of the list, so d at index 3 moves first. Its hook shrinks [a, b,
    // c, d] to [b, d] and d slides to index 1, where a plain countdown would meet it again.
    d->onUpdate = [a, c] {
        BulletCon::erase(a);
        BulletCon::erase(c);
    };
    BulletCon::updateAll(1.0f / 60, 0, {});
    ASSERT_EQ(BulletCon::bullets.size(), 2u);
    EXPECT_EQ(BulletCon::bullets[0], b);
    EXPECT_EQ(BulletCon::bullets[1], d);
    EXPECT_EQ(d->updates, 1) << "not moved again after the list shrank under it";
    EXPECT_EQ(b->updates, 1) << "not skipped";
    EXPECT_EQ(a->updates + c->updates, 0) << "erased before their turn";
}

// Erasing by pointer starts from where a projectile was last seen; that place goes stale as others
// below it go, and one put back in the list by hand stands above it. Each erase must still take out
// exactly the projectile named, and leave the rest in creation order.
TEST_F(BulletConTest, ErasingByPointerFindsTheProjectileWhereverItsLastKnownPlaceHasGone) {
    std::vector<StubShot*> s;
    std::vector<eng::RefPtr<BulletBase>> keep;
    // The extra references keep the pointers in s valid after each erase, since later steps
    // compare them and erase some a second time.
    for (int i = 0; i < 6; ++i) {
        s.push_back(stub(tbulletBomb, {100.0f + 50 * float(i), 100}));
        keep.emplace_back(s.back());
    }
    // A snapshot of the list in its current order; the cast is fine as this test lists nothing but
    // stubs.
    auto order = [&] {
        std::vector<StubShot*> now;
        for (auto& b : BulletCon::bullets) now.push_back(static_cast<StubShot*>(b.get()));
        return now;
    };
    BulletCon::erase(s[0]);
    BulletCon::erase(s[1]);
    BulletCon::erase(s[4]);  // last seen at 4, now at 2
    EXPECT_EQ(order(), (std::vector<StubShot*>{s[2], s[3], s[5]}));
    // Put back by hand: listed above where it was last seen.
    BulletCon::bullets.push_back(eng::RefPtr<BulletBase>(s[0]));
    // s[0] was last known at index 0 and now stands at index 3, so a search that only goes down
    // from the known place would miss it.
    BulletCon::erase(s[0]);
    EXPECT_EQ(order(), (std::vector<StubShot*>{s[2], s[3], s[5]}));
    // Erasing one that already left changes nothing in the list.
    BulletCon::erase(s[4]);
    EXPECT_EQ(order(), (std::vector<StubShot*>{s[2], s[3], s[5]}));
    // Joins at index 3 and slides to 2 once s[2] goes, so a newcomer's place goes stale as well.
    StubShot* late = stub(tbulletBomb, {500, 200});
    keep.emplace_back(late);
    BulletCon::erase(s[2]);
    BulletCon::erase(late);
    EXPECT_EQ(order(), (std::vector<StubShot*>{s[3], s[5]}));
    for (StubShot* gone : {s[0], s[1], s[2], s[4], late}) EXPECT_EQ(gone->parent(), nullptr);
    // Once the pool lets go, only the test's reference is left to each erased one.
    eng::AutoreleasePool::drain();
    for (StubShot* gone : {s[1], s[2], s[4], late}) EXPECT_EQ(gone->refCount(), 1);
}

// During the frame pass a projectile's move erases by pointer others above and below it, whose places
// were learnt in the previous pass.
TEST_F(BulletConTest, ErasingOthersByPointerAcrossPassesKeepsTheOrder) {
    std::vector<StubShot*> s;
    std::vector<eng::RefPtr<BulletBase>> keep;
    for (int i = 0; i < 8; ++i) {
        s.push_back(stub(tbulletBomb, {100.0f + 50 * float(i), 100}));
        keep.emplace_back(s.back());
    }
    // The first pass moves all eight once and lets the manager learn their places.
    BulletCon::updateAll(1.0f / 60, 0, {});
    // Runs after s[7] and s[6] have moved, so one erase hits a shot that is done and two hit shots
    // still waiting.
    s[5]->onUpdate = [&] {
        BulletCon::erase(s[7]);  // moved already
        BulletCon::erase(s[1]);
        BulletCon::erase(s[3]);
    };
    s[2]->onUpdate = [&] { BulletCon::erase(s[6]); };
    BulletCon::updateAll(1.0f / 60, 0, {});
    std::vector<StubShot*> now;
    for (auto& b : BulletCon::bullets) now.push_back(static_cast<StubShot*>(b.get()));
    EXPECT_EQ(now, (std::vector<StubShot*>{s[0], s[2], s[4], s[5]}));
    // Only s[1] and s[3] stay at 1, erased by s[5] before their turn. s[7] and s[6] had already
    // moved when they were erased, so they show 2.
    const int updates[] = {2, 1, 2, 1, 2, 2, 2, 2};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(s[size_t(i)]->updates, updates[i]) << i;
}

TEST_F(BulletConTest, AnEnemyBeamIsKeptUntilItLeavesTheWideRectangle) {
    const eng::Size s = OrvGlobal::shared()->visibleSize;
    StubShot* beam = stub(tbulletEnemyLaser, {400, 300});
    // An ordinary shot that is no longer alive is culled by the next pass; a beam stays listed as
    // long as its position is near enough.
    beam->isAlive = false;
    BulletCon::updateAll(1.0f / 60, 0, {});
    ASSERT_EQ(BulletCon::bullets.size(), 1u);
    EXPECT_EQ(beam->updates, 0) << "a spent beam is not moved";
    beam->isAlive = true;
    // Off the screen but within 300 points of it on both axes: the beam is kept, though not moved,
    // even while alive.
    beam->setPosition(s.width + 299, -299);
    BulletCon::updateAll(1.0f / 60, 0, {});
    ASSERT_EQ(BulletCon::bullets.size(), 1u);
    EXPECT_EQ(beam->updates, 0);
    // One point beyond the margin of 300 is enough for the beam to go.
    beam->setPosition(s.width + 301, 100);
    BulletCon::updateAll(1.0f / 60, 0, {});
    EXPECT_TRUE(BulletCon::bullets.empty());
}

TEST_F(BulletConTest, ClusterChildrenStayOffTheLayerAndAreNeverCulled) {
    StubShot* child = stub(tbulletOrgiBall, {0, 0});
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(layer->childCount(), 0u);
    // Its own parent carries it: the test position is the parent's place on the screen.
    eng::Node* cluster = eng::Node::create();
    cluster->setPosition(600, 400);
    layer->addChild(cluster);
    cluster->addChild(child);
    BulletCon::updateAll(1.0f / 60, 0, {});
    EXPECT_EQ(child->updates, 1);
    // Now the cluster is far off the screen and the child is spent. Either would cull an ordinary
    // shot; the child is merely not moved and stays listed.
    cluster->setPosition(-500, 400);
    child->isAlive = false;
    BulletCon::updateAll(1.0f / 60, 0, {});
    EXPECT_EQ(BulletCon::bullets.size(), 1u);
    EXPECT_EQ(child->updates, 1);
}

TEST_F(BulletConTest, ClearBulletTargetComparesAddressesOnly) {
    ObjBase* enemy = makeTarget({100, 600});
    ObjBase* other = makeTarget({200, 600});
    BulletBase* a = BulletCon::spawnBullet(tbulletTrack, {1, 1}, 0, oPlayer);
    BulletBase* b = BulletCon::spawnBullet(tbulletLight, {2, 2}, 0, oPlayer);
    BulletBase* c = BulletCon::spawnBullet(tbulletTrack, {3, 3}, 0, oPlayer);
    a->setTarget(enemy);
    b->setTarget(enemy);
    c->setTarget(other);
    // Goes through the whole list whatever the shot's type, and leaves alone a shot that chases
    // another object.
    BulletCon::clearBulletTarget(enemy);
    EXPECT_EQ(a->getTarget(), nullptr);
    EXPECT_EQ(b->getTarget(), nullptr);
    EXPECT_EQ(c->getTarget(), other);
}

TEST_F(BulletConTest, ATargetThatIsDestroyedWithoutBeingClearedReadsAsNone) {
    BulletBase* a = BulletCon::spawnBullet(tbulletTrack, {1, 1}, 0, oPlayer);
    {
        // Made directly and not with makeTarget, which would keep two more owners: the layer and
        // the held list.
        eng::RefPtr<ObjBase> enemy(eng::createWith<PlaneBase>());
        a->setTarget(enemy.get());
        EXPECT_EQ(a->getTarget(), enemy.get());
        // Takes away the pool's reference, so the end of this block destroys the enemy. The shot
        // must then read null and not a dangling pointer, which means it holds its target weakly.
        eng::AutoreleasePool::drain();
    }
    EXPECT_EQ(a->getTarget(), nullptr);
}

}  // namespace
