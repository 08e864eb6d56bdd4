/*
 * Folds the state of a running game, or of the campaign around it, into one 64-bit FNV-1a number,
 * so two runs can be compared by a single value. stateHash walks the tank, the object lists and
 * the coins; campaignHash takes that result in while a game runs, tags which kind of screen is up
 * and adds the saved records. Values go in as raw bytes in a fixed order, so adding, dropping or
 * moving a field changes the result and hashes recorded earlier stop matching.
 */
#include "autoplay/state_hash.h"

#include <cstring>

#include "app/game_scene.h"
#include "common/data_pool.h"
#include "data/player_info_data.h"
#include "data/player_weapon_data.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "game/bosses/boss_con.h"
#include "game/bullets/bullet_con.h"
#include "game/core/game_state.h"
#include "game/enemies/enemy_con.h"
#include "game/pickups/box_con.h"
#include "game/player/player.h"
#include "screens/map/ui_map_info_layer.h"
#include "screens/map/ui_map_scene.h"
#include "screens/upgrade/ui_weapon_upgrade_scene.h"

namespace autoplay {

// The hash carries over between calls, so byte order matters but the split does not: one call with
// eight bytes equals two calls with four. A length of 0 leaves it as it was.
void Fnv64::bytes(const void* data, unsigned long n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (unsigned long i = 0; i < n; ++i) {
        h_ ^= p[i];
        h_ *= 0x100000001b3ull;
    }
}

void Fnv64::f32(float v) {
    // +0 and -0 compare equal and must hash equal.
    if (v == 0) v = 0;
    // The exact bit pattern is hashed without rounding, so even a last-bit difference between two
    // runs shows.
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    u32(bits);
}

namespace {

void object(Fnv64& h, ObjBase* o) {
    h.i32(o->type);
    h.i32(o->isAlive ? 1 : 0);
    h.f32(o->position().x);
    h.f32(o->position().y);
    h.f32(o->HP);
}

}  // namespace

uint64_t stateHash() {
    Fnv64 h;
    h.i32(gameState);
    if (Player* tank = Player::current()) {
        h.u32(1);
        if (eng::Sprite* body = tank->body()) {
            h.f32(body->position().x);
            h.f32(body->position().y);
        }
        h.f32(tank->HP);
        h.f32(tank->energy);
        h.f32(tank->tankAngle);
    }
    // The size counts empty slots, which the loop then skips: three slots with one empty feed a 3
    // and two objects. The same holds for the lists below.
    h.u32(uint32_t(EnemyCon::enemys.size()));
    for (auto& e : EnemyCon::enemys)
        if (e) object(h, e.get());
    h.u32(uint32_t(BulletCon::bullets.size()));
    for (auto& b : BulletCon::bullets)
        if (b) object(h, b.get());
    h.u32(uint32_t(BossCon::bosses.size()));
    for (auto& boss : BossCon::bosses) {
        if (!boss) continue;
        object(h, boss.get());
        for (auto& part : boss->parts)
            if (part) h.f32(part->HP);
    }
    if (BoxCon* boxes = BoxCon::shared()) {
        h.u32(uint32_t(boxes->boxes.size()));
        for (auto& box : boxes->boxes)
            if (box) {
                h.i32(box->kind);
                h.f32(box->position().x);
                h.f32(box->position().y);
            }
    }
    // The cast gives null when the record is absent or of another type; the coins are then left
    // out.
    auto* info = dynamic_cast<PlayerInfoData*>(Common::DataPool::GetInstance()->GetData("PlayerInfoData"));
    if (info) {
        h.i32(info->m_Money.GetValue());
        h.i32(info->m_GameMoney.GetValue());
    }
    return h.value();
}

uint64_t campaignHash() {
    Fnv64 h;
    eng::Scene* scene = eng::Director::get().runningScene();
    // Stays 0 when no scene runs; 4 stands for a scene that none of the tests recognises. A
    // running game is tested first, so it wins over the director's scene.
    int kind = 0;
    if (GameScene* g = GameScene::current(); g && g->isRunning()) {
        // Only a running game's lists are read: between games they may still hold the last one's.
        kind = 1;
        const uint64_t game = stateHash();
        h.bytes(&game, sizeof game);
    } else if (dynamic_cast<UIWeaponUpgradeScene*>(scene)) {
        kind = 2;
    } else if (UIMapScene* map = UIMapScene::inScene(scene)) {
        kind = 3;
        h.i32(map->currentPage);
        h.i32(map->isBusy ? 1 : 0);
        // Without an open info layer a 0 is hashed, so the field count stays the same.
        h.i32(map->infoLayer ? map->infoLayer->stage : 0);
    } else if (scene) {
        kind = 4;
    }
    h.i32(kind);
    auto* info = dynamic_cast<PlayerInfoData*>(Common::DataPool::GetInstance()->GetData("PlayerInfoData"));
    if (info) {
        h.i32(info->m_Progress.GetValue());
        h.i32(info->m_NewPlayer.GetValue());
        h.i32(info->m_TotalSignTimes.GetValue());
        h.i32(info->GetLotteryTime());
        h.i32(info->GetFreeLottery());
    }
    if (auto* w =
            dynamic_cast<PlayerWeaponData*>(Common::DataPool::GetInstance()->GetData("PlayerWeaponData"))) {
        h.i32(w->m_SelectTank);
        for (int i = 0; i < PlayerWeaponData::kWeapons; ++i) h.i32(w->GetWeaponLevel(i));
        for (int i = 0; i < PlayerWeaponData::kTanks; ++i) h.i32(w->GetTankUnlock(i) ? 1 : 0);
        for (int i = 0; i < 3; ++i) h.i32(w->GetSkillCount(i));
    }
    return h.value();
}

// Returns string literals, so the caller never frees the result and never gets null.
const char* gameStateName(int state) {
    switch (state) {
        case gsStart:
            return "gsStart";
        case gsIntro:
            return "gsIntro";
        case gsPlaying:
            return "gsPlaying";
        case gsPaused:
            return "gsPaused";
        case gsBossDown:
            return "gsBossDown";
        case gsClearing:
            return "gsClearing";
        case gsPassed:
            return "gsPassed";
        case gsTankDown:
            return "gsTankDown";
        case gsLost:
            return "gsLost";
        default:
            return "unknown";
    }
}

}  // namespace autoplay
