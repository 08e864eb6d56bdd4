#pragma once
#include "engine/base/ref.h"
#include "engine/scene/sprite.h"
#include "game/bosses/boss_component_base.h"

class BulletEnemyLaser;

// A laser emitter: it holds up to two beams, keeps them on its muzzle while its shot time lasts and
// lets go of them afterwards. Each held beam is a counted reference, so it stays valid after the
// projectile manager has erased it.
class BossComLaser : public BossComponentBase {
  public:
    static BossComLaser* create();
    bool init() override;

    // A breaking hit takes the intact look and every beam still out with it.
    bool hurt(int amount) override;
    // Keeps the held beams on the muzzle while ShootTime lasts; a wreck only hides its charge sprite.
    void update(float dt, float tankAngle, Vec2 tankPos) override;

    // A beam along `heading` into the first slot, letting a beam already there run on by itself.
    void shootLaserScatter(float heading, float time);
    // A beam at `target` into the first free slot; nothing when both are taken.
    void shootLaser(Vec2 target, float time);
    // A beam along `heading`: the second slot when the first is taken, replacing a live second beam.
    void shootLaserForAngle(float heading, float time);

    virtual float getShootTime() { return ShootTime; }
    virtual void setShootTime(float v) { ShootTime = v; }

    // Parks every held beam that still runs off the field, so the manager removes it, and lets go of
    // both slots.
    void dropBeams();

    // Shows the charge glow under the muzzle and grows it to `scale` over `seconds`.
    void chargeBean(float seconds, float scale);

    // The length that makes a beam from `from` along `heading` reach the tank's foot.
    static float beamLengthFor(Vec2 from, float heading);

    float ShootTime = 0;
    eng::Sprite* beanSprite = nullptr;
    eng::RefPtr<BulletEnemyLaser> laser1;
    eng::RefPtr<BulletEnemyLaser> laser2;

  private:
    // Spawns a beam at the muzzle that names this part as its shooter; null when it cannot be built.
    BulletEnemyLaser* setUpBeam(float heading, float time);
    // Keeps a held beam on the muzzle, or lets go of it once it is spent or has left the field.
    void follow(eng::RefPtr<BulletEnemyLaser>& slot);
    // Lets go of a held beam; it no longer names this part, so its end does not mark the part.
    void forget(eng::RefPtr<BulletEnemyLaser>& slot);
    // Lets go of held beams the manager has already erased, so no slot stays taken by a beam that is
    // gone.
    void forgetErased();
    // The damage of a shot-kind name, written only when the carrier is `bossType`.
    void applyDamage(BulletEnemyLaser* beam, int bossType, const char* name) const;
};
