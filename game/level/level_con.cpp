/*
 * Drives a level from timers. setSceneLeve() loads the wave figures, lane types and drop schedule
 * and restarts the level clock; update() then advances `elapsed` and picks one path: the power
 * swarm, the waves while time remains, or the end of the waves. A wave turns into spawn decisions,
 * each drawing a type, a group size and entry points. Drops won in the schedule wait in
 * pendingBoxes, counted by pendingCount, until a carrier brings them in. phaseFlag tells running
 * waves from a called boss.
 */
#include "game/level/level_con.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "common/random_engine.h"
#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/storage/file_utils.h"
#include "game/audio/voice_con.h"
#include "game/background/game_bg_layer.h"
#include "game/bosses/boss_con.h"
#include "game/core/game_state.h"
#include "game/core/orv_global.h"
#include "game/core/play_field.h"
#include "game/core/world.h"
#include "game/enemies/enemy_con.h"
#include "game/level/level_data_con.h"
#include "game/pickups/box_con.h"
#include "game/player/player.h"
#include "platform/sdk_call.h"

// A plain function pointer, so the way a boss is built can be swapped. endOfWaves() treats a null
// result as a failure that ends the level.
LevelCon::BossSpawner LevelCon::bossSpawner = &BossCon::spawnBoss;

namespace {

using Common::RandomEngine;

// Twelve lanes at 0.1 add up to 1.2 and eight power entries to 0.8; the ranges in drawLane() and
// drawPowerType() are cut to these sums, so change them together.
constexpr float kLaneChance = 0.1f;
constexpr float kScheduleStart = 20;
constexpr float kGroundY = 110;
constexpr float kBoxBelowCarrier = 50;
constexpr float kWarningShow = 1.0f;
constexpr float kWarningBlink = 0.5f;
constexpr float kWarningInset = 100;
constexpr float kWarningAboveGround = 50;
// A placement that keeps colliding this often gives up moving (it cannot happen with real radii).
constexpr int kPlacementTries = 1000;
// Lane draws that keep landing on a ground vehicle already out give up rather than spin.
constexpr int kLaneTries = 100;

const int kPowerTypes[LevelCon::kPowerEntries] = {tEnemyJJJ,  tEnemyJJJ,   tEnemyWZZSJ, tEnemyWZZSJ,
                                                  tEnemyPHZJ, tEnemyYXZDJ, tEnemyPHZJ,  tEnemyHZJ};

// Lane types of levels 1 to 7, one row a level; the last row serves level 8 and above.
// clang-format off
const int kLaneTable[8][LevelCon::kLanes] = {
    {tEnemyWZZSJ, tEnemyWZZSJ, tEnemyZDJ,   tEnemyZDJ,   tEnemyZDJ,   tEnemyHYZSJ, tEnemyZDJ,   tEnemyZDJ,   tEnemyWZZSJ, tEnemyZDJ,   tEnemyHYZSJ, tEnemyHYZSJ},
    {tEnemyWZZSJ, tEnemyWZZSJ, tEnemyZDJ,   tEnemyWZZSJ, tEnemyZDJ,   tEnemyTK,    tEnemyZDJ,   tEnemyZDJ,   tEnemyZDJ,   tEnemyZDJ,   tEnemyHZJ,   tEnemyHZJ},
    {tEnemyJJJ,   tEnemyZJC,   tEnemyZJC,   tEnemyJJJ,   tEnemyHYZSJ, tEnemyHYZSJ, tEnemyJJJ,   tEnemyWZZSJ, tEnemyWZZSJ, tEnemyJJJ,   tEnemyPHZJ,  tEnemyPHZJ},
    {tEnemyWZZSJ, tEnemyWZZSJ, tEnemyTK,    tEnemyFT,    tEnemyZDJ,   tEnemyZDJ,   tEnemyZDJ,   tEnemyZDJ,   tEnemyFT,    tEnemyYXZDJ, tEnemyYXZDJ, tEnemyYXZDJ},
    {tEnemyZJC,   tEnemyZJC,   tEnemyJJJ,   tEnemyJJJ,   tEnemyWZZSJ, tEnemyWZZSJ, tEnemyPHZJ,  tEnemyJJJ,   tEnemyYXZDJ, tEnemyYXZDJ, tEnemyHYZSJ, tEnemyHYZSJ},
    {tEnemyTK,    tEnemyTK,    tEnemyJJJ,   tEnemyJJJ,   tEnemyZDJ,   tEnemyZDJ,   tEnemyJG,    tEnemyJG,    tEnemyFT,    tEnemyFT,    tEnemyHZJ,   tEnemyHZJ},
    {tEnemyHYZSJ, tEnemyHYZSJ, tEnemyTK,    tEnemyTK,    tEnemyZJC,   tEnemyZJC,   tEnemyJJJ,   tEnemyJJJ,   tEnemyYXZDJ, tEnemyYXZDJ, tEnemyPHZJ,  tEnemyFT},
    {tEnemyHYZSJ, tEnemyYXZDJ, tEnemyHZJ,   tEnemyPHZJ,  tEnemyZDJ,   tEnemyJJJ,   tEnemyYXZDJ, tEnemyJG,    tEnemyHYZSJ, tEnemyWZZSJ, tEnemyTK,    tEnemyZJC},
};
// clang-format on

struct ScheduledDrop {
    int kind;
    float interval;
    // Compared with a fresh random number at each due time: 0.4 wins about four rolls in ten.
    float chance;
};
// The coin chest may come again; the others once per level. The first two are the tutorial's.
const ScheduledDrop kSchedule[] = {
    {boxSpread, 70, 0.01f}, {boxLaser, 70, 0.01f},       {boxLongShield, 70, 0.01f}, {boxCoinChest, 25, 0.4f},
    {boxBomb, 45, 0.05f},   {boxShortShield, 50, 0.05f}, {boxLightning, 40, 0.05f},
};
constexpr int kRepeatingKind = boxCoinChest;

// Boss type by (sceneId - 1) mod 8.
const int kSceneBoss[8] = {tBossConglin,  tBossChengShi, tBossXueShan,   tBossHaiBian,
                           tBossPingyuan, tBossShaMo,    tBossGongChang, tBossHuoShan};

// The other side of the screen, half of the time.
float maybeMirrored(float x) {
    // Draws of 51 to 99 mirror, 49 values in 100. On a screen 1000 wide, -150 becomes 1150, the
    // same distance outside the right edge.
    if (GameRandom::draw() % 100 > 50) return OrvGlobal::shared()->visibleSize.width - x;
    return x;
}

}  // namespace

LevelCon* LevelCon::shared() {
    GameWorld* w = GameWorld::current();
    if (!w->level) {
        w->level.reset(new LevelCon());
        w->level->init();
    }
    return w->level.get();
}

LevelCon* LevelCon::current() {
    GameWorld* w = GameWorld::active();
    return w ? w->level.get() : nullptr;
}

void LevelCon::clear() {
    GameWorld* w = GameWorld::active();
    if (!w || !w->level) return;
    // Taken out of the world first, so current() gives null while the signs are removed; the
    // manager is deleted on return.
    std::unique_ptr<LevelCon> old = std::move(w->level);
    for (eng::Sprite* sign : {old->warningLeft.get(), old->warningRight.get()})
        if (sign) sign->removeFromParent(true);
}

bool LevelCon::init() {
    eng::Node* scene = PlayField::layer();
    for (eng::RefPtr<eng::Sprite>* sign : {&warningLeft, &warningRight}) {
        eng::Sprite* s = eng::Sprite::create("game/warningsign.png");
        if (!s) {
            eng::log("LevelCon: no warning sign image game/warningsign.png");
            continue;
        }
        s->setVisible(false);
        scene->addChild(s);
        sign->reset(s);
    }
    return true;
}

int LevelCon::bossTypeForScene(int sceneId) {
    // The second modulo keeps the slot in 0 to 7 for ids below 1 as well: id 9 gives slot 0, id 0
    // gives slot 7.
    int slot = ((sceneId - 1) % 8 + 8) % 8;
    return kSceneBoss[slot];
}

LevelData* LevelCon::levelData() const {
    return LevelDataCon::shared()->getLevelData(level);
}

void LevelCon::setSceneLeve(int newLevel, int newParam) {
    level = newLevel;
    levelParam = newParam;
    elapsed = 0;
    waveTimer = 0;
    if (LevelData* record = levelData()) {
        waveInterval = record->waveInterval;
        waveSize = record->waveSize;
    } else {
        eng::log("LevelCon::setSceneLeve: no level record for level %d", newLevel);
    }

    laneCount = kLanes;
    powerCount = kPowerEntries;
    int row = std::clamp(newLevel, 1, 8) - 1;
    for (int i = 0; i < kLanes; ++i) {
        laneChances[i] = kLaneChance;
        laneTypes[i] = kLaneTable[row][i];
    }
    for (int i = 0; i < kPowerEntries; ++i) {
        powerChances[i] = kLaneChance;
        powerTypes[i] = kPowerTypes[i];
    }
    phaseFlag = kWavesRunning;

    boxSchedule.clear();
    for (const ScheduledDrop& d : kSchedule) {
        BoxRandom* r = eng::createWith<BoxRandom>();
        r->kind = d.kind;
        r->interval = d.interval;
        r->chance = d.chance;
        r->done = false;
        r->nextTime = kScheduleStart;
        boxSchedule.emplace_back(r);
    }
    // The waiting drops and their count go together.
    pendingBoxes.clear();
    pendingCount = 0;
    tutorialCount = 0;
    // Starts full, so the first tutorial box is due on the first wave update, not an interval
    // later.
    tutorialTimer = tutorialInterval;
    // The first level hands out the laser and shield boxes itself.
    if (newLevel == 1) {
        // pendingCount stays 0 for these two, so no carrier is sent on their account;
        // placeTutorialBox() takes them from the back, the second entry first.
        pendingBoxes.push_back(boxSchedule[0]);
        pendingBoxes.push_back(boxSchedule[1]);
    }
}

void LevelCon::update(float dt) {
    if (gameState != gsPlaying) return;
    elapsed += dt;
    warningTimeLeft -= dt;
    warningTimeRight -= dt;
    if (warningTimeLeft <= 0 && warningLeft) {
        warningLeft->stopAllActions();
        warningLeft->setVisible(false);
    }
    if (warningTimeRight <= 0 && warningRight) {
        warningRight->stopAllActions();
        warningRight->setVisible(false);
    }

    if (phaseFlag >= 0) runDropSchedule();

    // Power mode replaces the waves: waveTimer stands still and the waves cannot end, while
    // `elapsed` and the drop schedule run on.
    if (Player::isPowerKill) {
        powerSwarm(dt);
        return;
    }
    LevelData* record = levelData();
    if (!record) return;
    if (elapsed <= record->length)
        wavePhase(dt);
    else
        endOfWaves();
}

void LevelCon::runDropSchedule() {
    for (auto& r : boxSchedule) {
        if (!(elapsed > r->nextTime) || r->done) continue;
        // Moves on whether the roll wins or not. An interval of 70 puts the rolls just after 20,
        // 90 and 160 seconds; the coin chest, at 25, rolls after 20, 45 and 70.
        r->nextTime += r->interval;
        if (r->chance > RandomEngine::RandSmallFloat(0, 1)) {
            if (r->kind != kRepeatingKind) r->done = true;
            pendingCount += 1;
            pendingBoxes.push_back(r);
        }
    }
}

void LevelCon::wavePhase(float dt) {
    LevelData* record = levelData();
    if (level == 1 && !OrvGlobal::shared()->isUnlimited) {
        tutorialTimer += dt;
        if (tutorialTimer > tutorialInterval) {
            tutorialTimer = 0;
            tutorialCount += 1;
            if (tutorialCount <= tutorialMax) placeTutorialBox();
        }
    }
    waveTimer += dt;
    if (!(waveTimer > waveInterval)) {
        // Between waves a waiting drop leaves at once, one carrier an update; on a wave tick
        // spawnDecision() sends them along with the enemies.
        if (pendingCount > 0) sendCarrier(kCarrierType);
        return;
    }
    waveTimer = 0;
    spawnWave(record);
}

void LevelCon::placeTutorialBox() {
    if (pendingBoxes.empty()) return;
    BoxCon* boxes = BoxCon::shared();
    eng::Size win = eng::Director::get().winSize();
    float dx = RandomEngine::RandSmallFloat(-100, 100);
    float dy = RandomEngine::RandSmallFloat(-120, 120);
    // Within 100 across and 120 up or down of a point near the upper right: in a 1000 by 600
    // window, x 800 to 1000 and y 280 to 520.
    Vec2 at(win.width - 100 + dx, win.height - 200 + dy);
    for (int tries = 0; tries < kPlacementTries; ++tries) {
        bool clash = false;
        for (auto& b : boxes->boxes)
            if (at.distance(b->position()) < 2 * b->radius) clash = true;
        if (!clash) break;
        // Each clash shifts the box 120 to the right and tests it against all boxes again, since
        // the new place may hit another one.
        dx += 120;
        at = Vec2(win.width - 100 + dx, win.height - 200 + dy);
    }
    int kind = pendingBoxes.back()->kind;
    pendingBoxes.pop_back();
    if (Box* box = boxes->spwanBox(kind, at)) {
        box->setLocalZ(tutorialCount);
        box->setTarget(nullptr);
    }
}

void LevelCon::spawnWave(LevelData* record) {
    if (!record) return;
    bool unlimited = OrvGlobal::shared()->levelId > 98;
    // All or nothing: with 7 enemies out, a wave of 3 and a maximum of 10, the sum reaches the
    // limit and the whole wave is skipped. waveTimer is already back at 0, so the next try comes a
    // full interval later.
    if (!unlimited && int(EnemyCon::enemys.size()) + waveSize >= record->maxEnemies) return;
    for (int i = 0; i < waveSize; ++i) spawnDecision(record);
}

void LevelCon::spawnDecision(LevelData* record) {
    int type = drawLane();
    if (type == 0) return;
    PlaneData* row = LevelDataCon::shared()->getPlaneData(level, type);
    if (!row) return;
    int onScreen = int(EnemyCon::enemys.size());
    int ofType = enemiesOfType(type);
    if (onScreen >= record->maxEnemies || ofType >= row->getTotalMaxNumber()) return;
    int k = RandomEngine::RandSmallInt(row->getMinNumber(), row->getMaxNumber() + 1);
    // Trims the group to the room left for this type: a total of 5 with 3 out leaves at most 2.
    k = std::min(k, row->getTotalMaxNumber() - ofType);
    if (k <= 0) return;
    // The group shares its money, so each member's part shrinks as k grows. The 4 / k below is
    // whole-number division: 4, 2, 1 and 1 for groups of one to four, 0 for larger ones.
    float money =
        record->moneyTotal / (record->length / record->waveInterval) * float(record->waveSize) / float(k);
    float power = float(4 / k);

    OrvGlobal* g = OrvGlobal::shared();
    const float w = g->visibleSize.width;
    for (int j = 0; j < k; ++j) {
        Vec2 at;
        if (ground(type)) {
            // The first three levels bring their vehicles from the right only.
            if (level <= 3)
                at.x = g->visibleOrigin.x + w + w / 10 + Base::RandomFloat(0, w / 10);
            else
                at.x = maybeMirrored(sideEntryX());
            at.y = kGroundY;
        } else {
            at.x = maybeMirrored(sideEntryX());
            at.y = spawnHeight(type);
        }
        EnemyBase* e = spawnClear(type, at);
        if (!e) continue;
        e->setMoney(money);
        e->setPower(power);
        if (ground(type)) raiseWarning(e->position().x < 0);
        // Checked after each enemy, so a group can bring in several waiting drops, one for each
        // member.
        if (pendingCount > 0) sendCarrier(type);
    }
}

EnemyBase* LevelCon::sendCarrier(int heightType) {
    if (pendingCount <= 0) return nullptr;
    // placeTutorialBox() takes from the list without lowering the count, so the list is checked
    // here as well. Zeroing the count keeps wavePhase() from asking again on every update.
    if (pendingBoxes.empty()) {
        eng::log("LevelCon: %d drops counted but none waiting", pendingCount);
        pendingCount = 0;
        return nullptr;
    }
    float x = maybeMirrored(sideEntryX());
    float y = spawnHeight(heightType);
    EnemyBase* carrier = EnemyCon::spawnEnemy(kCarrierType, x < 0 ? 90.0f : -90.0f, Vec2(x, y));
    // Returns before the list and count are touched, so the drop waits for the next try.
    if (!carrier) return nullptr;
    int kind = pendingBoxes.back()->kind;
    Box* box = BoxCon::shared()->spwanBox(kind, carrier->position() + Vec2(0, -kBoxBelowCarrier));
    pendingBoxes.pop_back();
    if (box) {
        carrier->carriedBox = box;
        box->setTarget(carrier);
    }
    pendingCount -= 1;
    return carrier;
}

EnemyBase* LevelCon::spawnClear(int type, Vec2 at) {
    for (int tries = 0; tries < kPlacementTries; ++tries) {
        bool moved = false;
        for (auto& e : EnemyCon::enemys) {
            float gap = 2 * e->radius;
            if (at.distance(e->position()) < gap) {
                // Pushes the point further out on its own side: from -150, an enemy of radius 40
                // in the way moves it to -230. The scan then restarts, as the new point may be
                // near an enemy already passed.
                at.x += at.x < 0 ? -gap : gap;
                moved = true;
                break;
            }
        }
        if (!moved) break;
    }
    return EnemyCon::spawnEnemy(type, at.x < 0 ? 90.0f : -90.0f, at);
}

void LevelCon::raiseWarning(bool left) {
    eng::Sprite* sign = left ? warningLeft.get() : warningRight.get();
    if (!sign) return;
    float y = kWarningAboveGround;
    if (Player* tank = Player::current(); tank && tank->body())
        y = tank->body()->position().y + tank->radiusOffset.y + kWarningAboveGround;
    float x = left ? kWarningInset : eng::Director::get().winSize().width - kWarningInset;
    sign->setPosition(x, y);
    // An earlier blink may have been cut off half faded, so the old action is stopped and full
    // opacity restored before a new one starts.
    sign->stopAllActions();
    sign->setOpacity(255);
    sign->setVisible(true);
    sign->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::FadeOut::create(kWarningBlink), eng::FadeIn::create(kWarningBlink)})));
    (left ? warningTimeLeft : warningTimeRight) = kWarningShow;
}

// Without its boss a level could never end: it ends here, lost, with the reason.
void LevelCon::bossMissing(int type) {
    eng::logError(
        "Stage %d cannot go on: its boss (type %d) could not be built. The art in %s is missing "
        "or damaged; rebuild it (cmake --build) or point --assets at a complete folder",
        OrvGlobal::shared()->levelId, type, eng::FileUtils::shared().assetRoot().c_str());
    if (Player* tank = Player::current()) tank->isAlive = false;
}

void LevelCon::endOfWaves() {
    if (phaseFlag < 0 || !EnemyCon::enemys.empty()) return;
    OrvGlobal* g = OrvGlobal::shared();
    if (!g->isUnlimited) {
        phaseFlag = kBossCalled;
        char event[32];
        std::snprintf(event, sizeof event, "bossenter%d", g->sceneId);
        SDKCall::CountStatistics(event);
        VoiceCon::shared()->playMusic("music/boss2.mp3");
        if (BossCon::bosses.empty() && bossSpawner) {
            eng::Size win = eng::Director::get().winSize();
            int type = bossTypeForScene(g->sceneId);
            if (!bossSpawner(type, 0, Vec2(win.width * 0.5f, win.height + 400))) bossMissing(type);
        }
        return;
    }
    // Unlimited: on to the next scene, twice as hard after each round of all eight.
    if (Player* tank = Player::current()) tank->powerKill();
    // Tested before the id moves on, as 8 % 8 + 1 wraps it to 1; id 3 simply becomes 4.
    if (g->sceneId == 8) g->difficulty *= 2;
    g->sceneId = g->sceneId % 8 + 1;
    setSceneLeve(g->sceneId, 1);
    if (GameBgLayer* bg = GameBgLayer::shared()) bg->changeBg(g->sceneId);
}

void LevelCon::powerSwarm(float dt) {
    powerTimer += dt;
    // Two thirds of the wave interval: 3 seconds between waves makes 2 between swarms. Unlike
    // spawnWave(), nothing here looks at maxEnemies.
    if (!(powerTimer > 2 * (waveInterval / 3))) return;
    powerTimer = 0;
    bool unlimited = OrvGlobal::shared()->isUnlimited;
    for (int i = 0; i < int(powerBatch); ++i) {
        int type = drawPowerType();
        // x first, then y: a call's arguments are drawn in a different order by each compiler.
        float x = maybeMirrored(sideEntryX());
        Vec2 at(x, spawnHeight(type));
        EnemyBase* e = spawnClear(type, at);
        if (!e) continue;
        e->setFireTimes(0);
        if (pendingCount > 0)
            if (EnemyBase* carrier = sendCarrier(type)) carrier->setFireTimes(0);
        e->setMoney(unlimited ? 2.0f : 5.0f);
        e->setMaxHP(10);
        e->setHP(10);
    }
}

int LevelCon::pickFrom(const int* types, const float* chances, int count, float r) {
    // Walks the running sum: with chances of 0.1, r = 0.25 falls between 0.2 and 0.3 and picks
    // entry 2. A value on a border goes to the earlier entry, and one past the sum, by rounding
    // for instance, falls to the last.
    float sum = 0;
    for (int i = 0; i < count; ++i) {
        float before = sum;
        sum += chances[i];
        if (r >= before && r <= sum) return types[i];
    }
    return count > 0 ? types[count - 1] : 0;
}

int LevelCon::drawLane() {
    for (int tries = 0; tries < kLaneTries; ++tries) {
        // Gives 0.00 to 1.19 in steps of 0.01, the span of twelve lanes.
        float r = float(GameRandom::draw() % 120) / 100.0f;
        int type = pickFrom(laneTypes, laneChances, laneCount, r);
        // One ground vehicle of a kind at a time.
        if (ground(type) && enemiesOfType(type) > 0) continue;
        return type;
    }
    return 0;
}

int LevelCon::drawPowerType() {
    float r = float(GameRandom::draw() % 80) / 100.0f;
    return pickFrom(powerTypes, powerChances, powerCount, r);
}

float LevelCon::sideEntryX() {
    OrvGlobal* g = OrvGlobal::shared();
    float w = g->visibleSize.width;
    // Between one and two tenths of the width outside the left edge: 100 to 200 for a width of
    // 1000. Callers mirror it for the right side.
    return g->visibleOrigin.x - (w / 10 + Base::RandomFloat(0, w / 10));
}

float LevelCon::spawnHeight(int type) const {
    OrvGlobal* g = OrvGlobal::shared();
    float h = g->visibleSize.height;
    PlaneData* row = LevelDataCon::shared()->getPlaneData(level, type);
    if (!row) return g->visibleOrigin.y + h / 2;
    int lo = int(row->getHeightMin());
    int hi = int(row->getHeightMax());
    // Heights are given in tenths of the screen: 5 to 8 on a height of 600 gives y from 300 to
    // 480, plus the origin.
    return Base::RandomFloat(h / 10 * float(lo) + g->visibleOrigin.y,
                             h / 10 * float(hi) + g->visibleOrigin.y);
}

int LevelCon::enemiesOfType(int type) {
    int n = 0;
    for (auto& e : EnemyCon::enemys)
        if (e->type == type) ++n;
    return n;
}
