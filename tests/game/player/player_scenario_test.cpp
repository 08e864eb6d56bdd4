/*
 * Plays a real game through the headless driver for each of the three tanks, with touches steering
 * and aiming. After the drive-in it counts the live bullets by type, checks that they hang under
 * the scene, and saves a rendered picture.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/app/headless.h"
#include "game/bullets/bullet_con.h"
#include "game/bullets/bullet_laser.h"
#include "game/player/player.h"
#include "tests/game/player/player_test_support.h"

namespace {

using PlayerFireScenario = ih_test::TankWorld;

// Types with no live bullet have no entry; reading one through operator[] yields 0, so the checks
// below fail cleanly instead of throwing.
std::map<int, int> countByType() {
    std::map<int, int> n;
    for (auto& b : BulletCon::bullets) ++n[b->type];
    return n;
}

// A fully upgraded tank drives in, fires everything it has, and the picture is saved for a look.
TEST_F(PlayerFireScenario, FullyUpgradedTankFiresEveryWeaponIntoTheScreenshot) {
    struct Case {
        int tank;
        int secondType;
    };
    // The second weapon depends on the tank, while the ball and the laser are expected from all
    // three.
    const Case cases[] = {{0, tbulletRocket}, {1, tbulletTrack}, {2, tbulletCannon}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tank " << c.tank + 1);
        eng::HeadlessDriver driver;
        ASSERT_TRUE(driver.ok());
        buyTank(c.tank, 3, 3, 3);
        GameScene* g = startGame(1);
        ASSERT_NE(g, nullptr);
        Player* tank = Player::current();
        ASSERT_NE(tank, nullptr);
        EXPECT_EQ(tank->tankId, c.tank);
        EXPECT_EQ(tank->entering, 1);
        playUntilPlaying();
        ASSERT_EQ(gameState, gsPlaying);
        EXPECT_EQ(tank->entering, 0);
        // A finger low on the right: the tank drives toward it, stops short and aims up-right.
        driver.touchBegan({900, 400});
        driver.step(10);
        driver.touchMoved({1100, 180});
        driver.step(170);
        // The range allows for where the tank happens to stop, yet rules out a barrel lying nearly
        // flat or pointing straight up.
        EXPECT_GT(tank->tankAngle, 20);
        EXPECT_LT(tank->tankAngle, 85);
        std::map<int, int> n = countByType();
        EXPECT_GT(n[tbulletBall], 0);
        EXPECT_GT(n[c.secondType], 0);
        // The laser is expected as a single bullet, unlike the other weapons, which just need one
        // or more in flight.
        EXPECT_EQ(n[tbulletLaser], 1);
        for (auto& b : BulletCon::bullets) EXPECT_EQ(b->parent(), g);
        driver.render();
        std::string path =
            std::string(IRONHAIL_BINARY_DIR) + "/tank_fire_tank" + std::to_string(c.tank + 1) + ".png";
        EXPECT_TRUE(driver.savePng(path)) << path;
        // Ends this game before the next case buys another tank and starts over.
        GameScene::clear();
    }
}

}  // namespace
