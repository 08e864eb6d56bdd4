/*
 * Keeps the list of supply boxes in play: spwanBox builds one and puts it on the play layer,
 * update moves each, and erase takes it off both list and scene. In update a box that touches the
 * tank applies its effect and goes; otherwise one that leaves a wide margin around the screen is
 * dropped without effect. Effects act through the current PlayField, turning a box kind into a
 * weapon boost, coins, a charge or a timed shield.
 */
#include "game/pickups/box_con.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/sprite.h"
#include "game/core/list_walk.h"
#include "game/core/orv_global.h"
#include "game/core/play_field.h"
#include "game/core/world.h"
#include "game/enemies/enemy_base.h"
#include "game/player/player.h"
#include "ui/kit/qal_plist_loader.h"

namespace {
constexpr int kBoostCoins = 400;
constexpr int kChestCoins = 1000;
// Weapon kinds of the tank (spread shot, rocket, laser, homing, cannon).
constexpr int kSpread = 0;
constexpr int kRocket = 2;
constexpr int kLaser = 3;
constexpr int kHoming = 4;
constexpr int kCannon = 5;

// A weapon already at the top pays coins instead.
void boost(PlayField* game, Player* tank, int weaponKind) {
    // Levels up to 2 still gain the skill; 3 and above pay 400 coins. Without a tank there is no
    // level to read, so the skill is added.
    if (tank && tank->weaponLevel[weaponKind] > 2)
        game->addMoney(kBoostCoins);
    else
        game->addSkill(weaponKind);
}
}  // namespace

BoxCon* BoxCon::shared() {
    GameWorld* w = GameWorld::current();
    if (!w->boxes) w->boxes.reset(new BoxCon());
    Common::QalPlistLoader::GetInstance()->AddPlist("game/dropbox.plist", true);
    return w->boxes.get();
}

Box* BoxCon::spwanBox(int kind, Vec2 position) {
    const char* frame = Box::frameName(kind);
    if (!frame) {
        eng::log("BoxCon::spwanBox: no box kind %d", kind);
        return nullptr;
    }
    Box* box = eng::createWith<Box>();
    if (!box) return nullptr;
    box->kind = kind;
    eng::Sprite* body = eng::Sprite::createWithFrameName(frame);
    box->addChild(body, 0);
    box->sprite = body;
    box->setPosition(position);
    box->radius = kBoxRadius;
    boxes.emplace_back(box);
    PlayField::layer()->addChild(box, 0);
    return box;
}

void BoxCon::applyEffect(int kind) {
    PlayField* game = PlayField::current();
    if (!game) return;
    Player* tank = Player::current();
    // Box kinds and weapon kinds are numbered differently, so each must be mapped: boxRocket is 0
    // but its weapon is 2, boxSpread is 5 but its weapon is 0.
    switch (kind) {
        case boxRocket:
            boost(game, tank, kRocket);
            break;
        case boxHoming:
            boost(game, tank, kHoming);
            break;
        case boxCannon:
            boost(game, tank, kCannon);
            break;
        case boxLightning:
            game->addSuper(1);
            break;
        case boxShortShield:
            game->changeToSuper(3);
            break;
        case boxSpread:
            boost(game, tank, kSpread);
            break;
        case boxLongShield:
            game->changeToSuper(10);
            break;
        case boxBomb:
            game->addSuper(2);
            break;
        case boxCoinChest:
            game->addMoney(kChestCoins);
            break;
        case boxLaser:
            boost(game, tank, kLaser);
            break;
        default:
            break;
    }
}

void BoxCon::update(float dt) {
    Player* tank = Player::current();
    OrvGlobal* g = OrvGlobal::shared();
    // The margin is 500 at each side and 300 above and below: a 960 by 640 view keeps x from -500
    // to 1460 and y from -300 to 940.
    const eng::Rect keep(-500, -300, g->visibleSize.width + 1000, g->visibleSize.height + 600);
    walkBackwards(boxes, [&](Box* box, int) {
        box->step(dt);
        if (tank && tank->body() &&
            box->position().distance(tank->body()->position()) < box->radius + tank->radius) {
            applyEffect(box->kind);
            erase(box);
            // erase may have released the last reference, so the bounds test below must not touch
            // this box.
            return;
        }
        if (!keep.contains(box->position())) {
            // The carrier points back at its box, so that pointer is cleared before the box goes;
            // a box without a carrier yields null here and skips this.
            if (auto* carrier = dynamic_cast<EnemyBase*>(box->getTarget())) carrier->carriedBox = nullptr;
            erase(box);
        }
    });
}

void BoxCon::erase(Box* box) {
    if (!box) return;
    // The list may hold the last reference, so this one keeps the box alive until the function
    // ends.
    eng::RefPtr<Box> keep(box);
    box->removeFromParent(true);
    auto it = std::find(boxes.begin(), boxes.end(), box);
    if (it != boxes.end()) boxes.erase(it);
}

void BoxCon::erase(int index) {
    if (index < 0 || index >= int(boxes.size())) return;
    erase(boxes[size_t(index)].get());
}

void BoxCon::clear() {
    walkBackwards(boxes, [this](Box*, int i) { erase(i); });
}
