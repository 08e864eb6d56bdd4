/*
 * Turns the game's state into touches, once per tick. Each call of beforeTick() first rebuilds a
 * picture of the field: shots, beams burning now or soon to come, foes, free boxes and the tank.
 * Then one of three things acts on it: tapping through a dialog, tapping a skill, or sliding the
 * steering finger. Speeds come from comparing positions with those of the tick before, so the
 * track lists outlive a tick while the picture is thrown away. The danger found by the last
 * steering decision feeds the later choice of a skill.
 */
#include "autoplay/bot.h"

#include <algorithm>
#include <cmath>

#include "app/game_scene.h"
#include "autoplay/modal_finder.h"
#include "common/data_pool.h"
#include "data/player_weapon_data.h"
#include "engine/base/det_math.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/bosses/boss_com_hj_laser.h"
#include "game/bosses/boss_com_laser.h"
#include "game/bosses/boss_com_minor_cannon.h"
#include "game/bosses/boss_con.h"
#include "game/bosses/boss_gongchang.h"
#include "game/bosses/boss_shamo.h"
#include "game/bosses/boss_xueshan.h"
#include "game/bullets/bullet_con.h"
#include "game/bullets/bullet_enemy_laser.h"
#include "game/bullets/bullet_enemy_track.h"
#include "game/core/game_state.h"
#include "game/enemies/enemy_con.h"
#include "game/pickups/box_con.h"
#include "game/player/player.h"
#include "screens/hud/ui_game_scene_layer.h"
#include "ui/kit/qal_button.h"

namespace autoplay {
namespace {

// The tank's spread shot flies at this speed; aiming leads by its flight time.
constexpr float kShotSpeed = 1300;

// Danger of the best place left above which a boss fight calls for a skill: about one sure hit.
constexpr float kCornered = 0.15f;

// How long each charge glows before its beams come, and how long they burn. A person learns these
// by watching a boss a few times.
constexpr float kVCharge = 1.3f;
constexpr float kFanCharge = 0.3f;
constexpr float kAimedCharge = 0.5f;
constexpr float kCannonCharge = 0.3f;
// Added to the boss's own countdown, while the charge times above are measured from the tick the
// glow was first seen.
constexpr float kCannonDrop = 0.2f;
// The default burn time; the crawling pair and the prism put their own in its place.
constexpr float kBeamTime = 1;
// Missile paths are worked out a little beyond what the dodging looks at.
constexpr float kLookAhead = 1.3f;

// The margin of 300 keeps beams whose start lies a little outside the screen.
bool onField(Vec2 p, Size screen) {
    return p.x > -300 && p.x < screen.width + 300 && p.y > -300 && p.y < screen.height + 300;
}

// A node's position is relative to its parent, so nodes under different parents can be compared
// only after this conversion. A node without a parent keeps its position as it is.
Vec2 worldPos(const eng::Node* n) {
    const eng::Node* p = n->parent();
    return p ? p->convertToWorldSpace(n->position()) : n->position();
}

// Angle 0 points up and 90 to the right: angle 90 at speed 200 gives about (200, 0).
Vec2 headingVelocity(const ObjBase* o) {
    float a = eng::degToRad(o->angle);
    return Vec2(eng::detSin(a), eng::detCos(a)) * o->speed;
}

// Null when the record is absent or of another type, so callers test the result.
PlayerWeaponData* weaponRecord() {
    return dynamic_cast<PlayerWeaponData*>(Common::DataPool::GetInstance()->GetData("PlayerWeaponData"));
}

}  // namespace

// Rebuilds the list so that entry i belongs to now[i]; callers index it that way. Objects no
// longer in `now` drop out. With old tracks A, B, C and now B, C, D, B matches at 1, C at 2, and
// D, found nowhere, enters as fresh.
void Bot::track(std::vector<Track>& tracks, const std::vector<ObjBase*>& now) {
    // The managers keep creation order, so old and new lists are merged in one pass.
    std::vector<Track> next;
    next.reserve(now.size());
    size_t j = 0;
    for (ObjBase* o : now) {
        Vec2 pos = worldPos(o);
        // The search starts behind the last match. A miss leaves j alone, so a newcomer does not
        // hide the old objects that follow it.
        size_t k = j;
        while (k < tracks.size() && tracks[k].object.get() != o) ++k;
        Track t;
        t.object = o;
        t.last = pos;
        if (k < tracks.size()) {
            const Track& old = tracks[k];
            // Units per tick become units per second at 60 ticks: a move of 2 gives 120. The
            // second sighting replaces the heading guess outright; later ones average, so 100
            // followed by a measured 200 gives 150.
            Vec2 moved = (pos - old.last) * 60.0f;
            // Smoothed, so one jolt (a bounce, a parent change) does not swing the estimate.
            t.vel = old.fresh ? moved : old.vel * 0.5f + moved * 0.5f;
            t.fresh = false;
            j = k + 1;
        } else {
            // There is no earlier position to measure from, so the object's own angle and speed
            // stand in for one tick.
            t.vel = headingVelocity(o);
            t.fresh = true;
        }
        next.push_back(t);
    }
    tracks.swap(next);
}

// The order matters: the tank comes first because missiles and charges aim at it, the shot tracks
// before seeBeams() and the foe tracks before foreseeBeams(), which read them.
void Bot::see() {
    shots_.clear();
    beams_.clear();
    foes_.clear();
    foeObjects_.clear();
    boxes_.clear();
    const Size screen = eng::Director::get().visibleSize();

    Player* tank = Player::current();
    // Without a living tank, tank_ keeps its last values, so whoever acts on it must check
    // haveTank_ first.
    haveTank_ = tank && tank->body() && tank->isAlive;
    if (haveTank_) {
        tank_.body = worldPos(tank->body());
        tank_.hitOffset = tank->radiusOffset;
        tank_.hitRadius = tank->radius;
        tank_.speed = tank->speed;
        tank_.minX = 100;
        tank_.maxX = screen.width - 100;
        tankFoot_ = tank_.body.y - tank->body()->contentSize().height / 2;
    }

    std::vector<ObjBase*> shotObjects;
    for (auto& b : BulletCon::bullets)
        if (b && b->isAlive && b->owner == oEnemy) shotObjects.push_back(b.get());
    track(shotTracks_, shotObjects);
    seeBeams(shotObjects);

    std::vector<ObjBase*> foeList;
    for (auto& e : EnemyCon::enemys)
        if (e && e->isAlive) foeList.push_back(e.get());
    // Marks where the bosses begin: with 4 regular enemies, indexes 4 and up are boss entries.
    const size_t regular = foeList.size();
    for (auto& boss : BossCon::bosses) {
        if (!boss || !boss->isAlive) continue;
        // A boss is represented by its living parts that have HP left, each as a foe of its own.
        // The boss itself enters only when no such part remains.
        bool partLeft = false;
        for (auto& part : boss->parts)
            if (part && part->isAlive && part->HP > 0) {
                foeList.push_back(part.get());
                partLeft = true;
            }
        if (!partLeft) foeList.push_back(boss.get());
    }
    track(foeTracks_, foeList);
    for (size_t i = 0; i < foeList.size(); ++i) {
        ObjBase* o = foeList[i];
        Foe f;
        f.pos = foeTracks_[i].last;
        f.vel = foeTracks_[i].vel;
        f.radius = o->radius;
        f.hp = o->HP;
        f.type = o->type;
        f.ground = o->type == tEnemyZJC || o->type == tEnemyTK;
        f.diver = o->type == tEnemySFJ;
        f.boss = i >= regular;
        // A part is aimed at by its partPoint(), though its velocity still comes from the tracked
        // node position.
        if (f.boss)
            if (auto* part = dynamic_cast<BossComponentBase*>(o)) f.pos = part->partPoint();
        foes_.push_back(f);
        // Kept in step with foes_, so that the index pickTarget() returns also finds the object.
        foeObjects_.push_back(o);
    }

    foreseeBeams();

    if (BoxCon* boxes = BoxCon::shared())
        for (auto& box : boxes->boxes)
            if (box && !box->getTarget()) boxes_.push_back(worldPos(box.get()));
}

// Sorts enemy fire into shots_ and beams_. The list must be the one track() has just been given,
// because both are read with the same index.
void Bot::seeBeams(const std::vector<ObjBase*>& shotObjects) {
    const Size screen = eng::Director::get().visibleSize();
    for (size_t i = 0; i < shotObjects.size(); ++i) {
        ObjBase* o = shotObjects[i];
        const Track& seen = shotTracks_[i];
        if (o->type != tbulletEnemyLaser) {
            // A radius below 8 counts as 8, and a damage below 1 as 1.
            Shot shot{seen.last, seen.vel, std::max(o->radius, 8.0f)};
            shot.damage = std::max(1.0f, o->damage);
            if (auto* missile = dynamic_cast<BulletEnemyTrack*>(o)) {
                // Its steering is plain to see; a path beats a straight line for anything turning.
                Missile m;
                m.pos = seen.last;
                m.heading = missile->rotation();
                m.speed = missile->speed;
                m.accel = missile->accel;
                m.turnRate = missile->turnRate;
                m.delay = missile->getDelayTime();
                m.turnsRight = missile->getDir();
                Vec2 des = missile->getDes();
                // A missile without a destination is taken to head for where the tank is now.
                m.aim = des == BulletEnemyTrack::noDes() ? tank_.body : des;
                shot.path = missilePath(m, kLookAhead, shot.pathStep);
            }
            shots_.push_back(shot);
            continue;
        }
        // The type tag checked above is what makes this static cast valid.
        auto* beam = static_cast<BulletEnemyLaser*>(o);
        // A spent beam is parked far away until the manager drops it.
        if (!onField(seen.last, screen) || beam->life <= 0) continue;
        // A beam seen for the first time is taken as standing still, because its track holds only
        // the heading guess and no measured sweep.
        Beam b;
        b.start = seen.last;
        b.dir = headingDir(beam->angle);
        // A beam that gives no full length is taken to be as long as the screen is wide.
        b.length = beam->fullLength > 0 ? beam->fullLength : screen.width;
        // Held beams ride on their emitter, so they sweep as the boss moves.
        b.vel = seen.fresh ? Vec2() : seen.vel;
        b.until = beam->life;
        b.dps = beam->damage;
        beams_.push_back(b);
    }
}

// Zero for a part seen for the first time and for one not tracked, such as a living part with no
// HP left.
Vec2 Bot::driftOf(const ObjBase* part) const {
    for (const Track& t : foeTracks_)
        if (t.object.get() == part) return t.fresh ? Vec2() : t.vel;
    return {};
}

// Estimates when each glowing or armed emitter will fire and adds the beams to those already
// burning. The glow's age is not read from the game but counted from the tick it was first seen,
// so charges_ must carry over from tick to tick.
void Bot::foreseeBeams() {
    std::vector<ChargeSeen> still;
    // Carries a known charge over, or starts one with the present tick and the tank's place. The
    // reference points into `still` and holds only until the next push_back, so it is used up
    // before the next part is looked at.
    auto seenSince = [&](BossComponentBase* part) -> ChargeSeen& {
        for (ChargeSeen& c : charges_)
            if (c.part.get() == part) {
                still.push_back(c);
                return still.back();
            }
        ChargeSeen c;
        c.part = part;
        c.since = ticks_;
        c.aim = tank_.body;
        still.push_back(c);
        return still.back();
    };
    auto add = [&](const ChargeView& c) {
        for (const Beam& b : forecast(c, tankFoot_)) beams_.push_back(b);
    };
    for (auto& boss : BossCon::bosses) {
        if (!boss || !boss->isAlive) continue;
        // The same laser part charges differently on different bosses, so the boss's type decides
        // the pattern.
        auto* shamo = dynamic_cast<BossShaMo*>(boss.get());
        auto* xueshan = dynamic_cast<BossXueShan*>(boss.get());
        auto* gongchang = dynamic_cast<BossGongChang*>(boss.get());
        for (auto& partRef : boss->parts) {
            BossComponentBase* part = partRef.get();
            if (!part || !part->isAlive) continue;
            ChargeView c;
            c.muzzle = part->muzzle();
            c.vel = driftOf(part);
            c.lasts = kBeamTime;
            if (auto* laser = dynamic_cast<BossComLaser*>(part)) {
                // A part that does not glow never reaches seenSince(), so its charge is forgotten
                // and the next glow counts from zero.
                if (!laser->beanSprite || !laser->beanSprite->isVisible()) continue;
                const ChargeSeen& seen = seenSince(part);
                // First seen at tick 100 and now at 130, the glow is 0.5 seconds old, which leaves
                // a V 0.8 seconds. The remainder falls below zero when the glow outlasts its
                // expected time.
                float glowing = float(ticks_ - seen.since) / 60;
                if (shamo) {
                    bool fan = shamo->getState() == BossShaMo::ShaMoLaserFan;
                    c.kind = fan ? Charge::Fan : Charge::V;
                    c.firesIn = (fan ? kFanCharge : kVCharge) - glowing;
                    if (fan) c.vel = {};
                } else if (xueshan) {
                    c.kind = Charge::Aimed;
                    // The aim is where the tank stood when the glow came up, not where it is now,
                    // so moving away from that place counts.
                    c.aim = seen.aim;
                    c.firesIn = kAimedCharge - glowing;
                    c.vel = {};
                } else {
                    continue;
                }
                add(c);
            } else if (auto* cannon = dynamic_cast<BossComMinorCannon*>(part)) {
                if (!cannon->beanSprite || !cannon->beanSprite->isVisible()) continue;
                const ChargeSeen& seen = seenSince(part);
                float glowing = float(ticks_ - seen.since) / 60;
                c.kind = Charge::Down;
                // In this state the boss's own timer tells the moment, and the age of the glow is
                // not used.
                if (gongchang && gongchang->getState() == BossGongChang::GongChangLaser) {
                    // The long pair: the boss then crawls toward the tank behind its beams.
                    c.firesIn = gongchang->LaserWaitTime + kCannonDrop;
                    c.lasts = BossGongChang::kLaserBeamTime;
                    float toward = tank_.body.x < gongchang->position().x ? -1.0f : 1.0f;
                    c.vel = {toward * BossGongChang::kSpeed, 0};
                } else {
                    c.firesIn = kCannonCharge - glowing;
                }
                add(c);
            } else if (auto* hj = dynamic_cast<BossComHJLaser*>(part)) {
                // An armed emitter's straight beam turns into the prism's fan when it ends.
                BulletEnemyLaser* main = hj->mainLaser.get();
                // Nothing is forecast without a living main beam, or once prismLaser1 exists.
                if (!hj->getIsPrism() || !main || !main->isAlive || hj->prismLaser1) continue;
                c.kind = Charge::Prism;
                c.firesIn = std::max(0.0f, hj->ShootTime);
                c.lasts = BossComHJLaser::kPrismTime;
                add(c);
            }
        }
    }
    // Charges not seen again this tick are dropped here.
    charges_.swap(still);
}

// Returns true as long as a modal button is found, which holds back skills and steering. The same
// button must be found for kDialogDelay ticks in a row, 0.75 seconds, before it is tapped.
bool Bot::handleModal() {
    GameScene* game = GameScene::current();
    eng::Scene* scene = eng::Director::get().runningScene();
    QalButton* button = findModalButton(scene, game ? game->hud : nullptr);
    if (!button) {
        modalSeen_ = 0;
        modalButton_.reset();
        return false;
    }
    // Steering ends before the tap; once the dialog is gone, steer() puts the finger down anew.
    liftFinger();
    if (modalButton_.get() != button) {
        modalButton_ = button;
        modalSeen_ = 0;
    }
    // The count restarts after a tap, so a dialog that stays open is tapped again after another
    // full wait.
    if (++modalSeen_ >= kDialogDelay) {
        feed_.tap(kTapFinger, buttonCentre(button));
        ++dialogsTapped_;
        modalSeen_ = 0;
    }
    return true;
}

// Taps at most one skill and returns true if it did. danger_ is the value steer() left on an
// earlier tick, since steering comes after this.
bool Bot::useSkill() {
    GameScene* game = GameScene::current();
    UIGameSceneLayer* hud = game ? game->hud : nullptr;
    PlayerWeaponData* w = weaponRecord();
    if (!hud || !w || !haveTank_ || gameState != gsPlaying || hud->m_SkillLocked) return false;
    // Zero means no skill was used yet; ticks_ is at least 1 here, so a real use never looks like
    // that. After a use at tick 1000 the next can come at 1240, four seconds later.
    if (lastSkill_ != 0 && ticks_ - lastSkill_ < uint64_t(kSkillGap)) return false;
    const Size screen = eng::Director::get().visibleSize();
    int inView = 0;
    bool boss = false;
    for (const Foe& f : foes_) {
        if (f.boss) boss = true;
        // Boss entries and foes that pose no threat do not make the field busy.
        if (!f.boss && threatOf(f, tank_, screen) > 0) ++inView;
    }
    Player* tank = Player::current();
    // The test of maxHP guards the division. Low health alone is not enough: there must be shots
    // in the air to clear.
    bool hurting = tank && tank->maxHP > 0 && tank->HP / tank->maxHP < 0.35f && !shots_.empty();
    // Against a boss the skills wait for the moments the dodging cannot get out of: clearing the
    // field then saves more than their damage does. A busy field of the waves gets what is not kept
    // for the boss.
    bool cornered = boss && danger_ > kCornered;
    bool urgent = cornered || hurting;
    int wanted[3] = {-1, -1, -1};
    int n = 0;
    if (cornered) {
        // The order is the preference: the first skill with a charge and a button is tapped.
        wanted[n++] = 2;
        wanted[n++] = 1;
        wanted[n++] = 0;
    } else if (hurting) {
        // The bomb clears the field best.
        wanted[n++] = 2;
    } else if (!boss) {
        // Four foes in view try skill 1, then 0; five try all three, starting with 2; a single one
        // calls for nothing.
        if (inView >= 5) wanted[n++] = 2;
        if (inView >= 3) wanted[n++] = 1;
        if (inView >= 2) wanted[n++] = 0;
    }
    for (int i = 0; i < n; ++i) {
        int s = wanted[i];
        int left = w->GetSkillCount(s);
        if (left <= 0 || !hud->m_SkillButtons[s]) continue;
        // Being cornered or hurting overrides what is saved for the boss.
        if (!urgent && keptForBoss_[size_t(s)]) continue;
        feed_.tap(kTapFinger, buttonCentre(hud->m_SkillButtons[s].get()));
        lastSkill_ = ticks_;
        ++skillsUsed_;
        return true;
    }
    return false;
}

// Steps down from the wanted point until no button contains it, at most 12 times, and then falls
// back on the middle of the screen.
Vec2 Bot::freeSpot(Vec2 wanted) const {
    std::vector<QalButton*> buttons;
    collectButtons(eng::Director::get().runningScene(), buttons);
    Vec2 p = wanted;
    for (int tries = 0; tries < 12; ++tries) {
        bool clear = std::none_of(buttons.begin(), buttons.end(),
                                  [&](const QalButton* b) { return buttonContains(b, p); });
        if (clear) return p;
        // From y 230 a step leads to 170, which is below 200, so the search goes on from 600.
        p.y -= 60;
        if (p.y < 200) p.y = 600;
    }
    const Size screen = eng::Director::get().visibleSize();
    return {screen.width * 0.5f, screen.height * 0.5f};
}

// Does nothing when the finger is up, so each touch that began ends once, at its last position.
void Bot::liftFinger() {
    if (!fingerDown_) return;
    feed_.ended(kSteerFinger, finger_);
    fingerDown_ = false;
}

void Bot::steer() {
    const Size screen = eng::Director::get().visibleSize();
    bool play = gameState == gsIntro || gameState == gsPlaying || gameState == gsBossDown;
    if (!haveTank_ || !play) {
        liftFinger();
        return;
    }
    // A raised finger forces a fresh decision, because the goal may date from before a dialog.
    if (ticks_ % kThinkEvery == 0 || !fingerDown_) {
        // The target is kept as an object and looked up again here, as foe indexes change between
        // ticks. It stays -1 when the target is gone.
        int current = -1;
        for (size_t i = 0; i < foeObjects_.size(); ++i)
            if (target_.get() == foeObjects_[i]) current = int(i);
        int t = pickTarget(foes_, current, tank_, screen);
        target_ = t >= 0 ? foeObjects_[size_t(t)] : nullptr;

        float aimFloor = tank_.body.y + 160;
        float wantedX = screen.width * 0.5f;
        float aimY = screen.height * 0.6f;
        float threat = 0;
        if (t >= 0) {
            const Foe& f = foes_[size_t(t)];
            Vec2 aim = leadPoint(f, tank_.body, kShotSpeed);
            wantedX = aim.x;
            aimY = aim.y;
            threat = threatOf(f, tank_, screen);
        }
        // A free box on the way is worth a detour when nothing presses.
        if (!boxes_.empty() && threat < 3) {
            // Nearness is judged by x alone, whatever the height.
            Vec2 best = boxes_.front();
            for (Vec2 b : boxes_)
                if (std::fabs(b.x - tank_.body.x) < std::fabs(best.x - tank_.body.x)) best = b;
            if (best.y < screen.height * 0.5f) wantedX = best.x;
        }
        // With the finger down the last choice is handed over; after a lift there is none to hold
        // on to, so the tank's own place serves.
        chosenX_ = chooseX(wantedX, fingerDown_ ? chosenX_ : tank_.body.x, tank_, shots_, beams_, foes_);
        danger_ = dangerOf(chosenX_, tank_, shots_, beams_, foes_);
        // The aim stays at least 160 above the tank and 40 below the top edge. std::clamp needs
        // its lower bound not to exceed the upper, so the tank must stand at least 200 below the
        // top.
        goal_ = {chosenX_, std::clamp(aimY, aimFloor, screen.height - 40)};
    }
    if (!fingerDown_) {
        // The touch begins at a free spot, which may differ from the goal. Sliding starts on the
        // next tick.
        finger_ = freeSpot(goal_);
        feed_.began(kSteerFinger, finger_);
        fingerDown_ = true;
        return;
    }
    // The finger covers at most kFingerStep per tick: 500 units away at (300, 400), it moves by
    // (27, 36). Less than half a unit sends no event.
    Vec2 d = goal_ - finger_;
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    if (len < 0.5f) return;
    finger_ = len <= kFingerStep ? goal_ : finger_ + d * (kFingerStep / len);
    feed_.moved(kSteerFinger, finger_);
}

// Runs the whole cycle. A change of tank is handled before see(), so that the new game is not
// measured against old tracks, and each early return leaves at most one of the three actions per
// tick.
void Bot::beforeTick() {
    ++ticks_;
    Player* tank = Player::current();
    if (tankObject_.get() != tank) {
        // A new game built a new tank: the old finger belongs to nothing any more.
        if (fingerDown_) liftFinger();
        tankObject_ = tank;
        target_.reset();
        danger_ = 0;
        // A lone charge of a skill goes to a busy field of the waves; a stock, and whatever boxes add
        // to it, waits for the boss.
        PlayerWeaponData* w = weaponRecord();
        // Settled once per tank: a skill that started with 2 charges stays reserved when 1 is
        // left.
        for (int s = 0; s < 3; ++s) keptForBoss_[size_t(s)] = w && w->GetSkillCount(s) > 1;
        shotTracks_.clear();
        foeTracks_.clear();
    }
    see();
    if (handleModal()) return;
    if (useSkill()) return;
    steer();
}

}  // namespace autoplay
