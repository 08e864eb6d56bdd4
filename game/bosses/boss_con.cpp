/*
 * Keeps the current world's list of bosses together with the one hit bar they share. spawnBoss
 * builds the class for a type code, lists it, puts it on the bound layer and builds a fresh bar.
 * update then redraws the bar from each boss's HP, runs that boss's own frame and finishes with
 * the hit pass. Removal by index goes through erase(BossBase*), which detaches the boss from
 * bullets, layer and list. The layer has to be bound, by init or the first shared call, before a
 * boss can appear on screen.
 */
#include "game/bosses/boss_con.h"

#include <algorithm>
#include <map>
#include <string>

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/skeleton/skeleton_json.h"
#include "engine/storage/file_utils.h"
#include "game/bosses/boss_chengshi.h"
#include "game/bosses/boss_conglin.h"
#include "game/bosses/boss_gongchang.h"
#include "game/bosses/boss_haibian.h"
#include "game/bosses/boss_huoshan.h"
#include "game/bosses/boss_pingyuan.h"
#include "game/bosses/boss_shamo.h"
#include "game/bosses/boss_xueshan.h"
#include "game/bullets/bullet_con.h"
#include "game/bullets/target_lists.h"
#include "game/core/list_walk.h"
#include "game/core/play_field.h"
#include "game/player/player.h"
#include "ui/kit/qal_plist_loader.h"
#include "ui/kit/qal_sprite.h"

WorldList<BossBase, &GameWorld::bosses> BossCon::bosses;
WorldField<eng::Node*, &GameWorld::bossLayer> BossCon::_layer;
WorldWeak<eng::Sprite, &GameWorld::bloodBottom> BossCon::m_bloodBottom;
WorldWeak<eng::Sprite, &GameWorld::bloodMiddle> BossCon::m_bloodMiddle;
WorldWeak<eng::Sprite, &GameWorld::bloodSurface> BossCon::m_bloodSurface;
WorldWeak<eng::Sprite, &GameWorld::bloodFrame> BossCon::m_bloodFrame;
WorldField<float, &GameWorld::bloodBarLength> BossCon::bloodBarLength;

namespace {
// The sheet each boss builds its parts from; the city giant is a skeleton instead.
const char* bossSheet(int type) {
    switch (type) {
        case tBossConglin:
            return "game/conglin.plist";
        case tBossXueShan:
            return "game/XueShan.plist";
        case tBossHaiBian:
            return "game/haibian.plist";
        case tBossPingyuan:
            return "game/PingYuan.plist";
        case tBossShaMo:
            return "game/ShaMo.plist";
        case tBossGongChang:
            return "game/gongchang.plist";
        case tBossHuoShan:
            return "game/huoshan.plist";
        default:
            return nullptr;
    }
}

// What every boss shows: the warning on its arrival and the hit bar.
constexpr const char* kSharedImages[] = {
    "game/gaming_scene_boss_warning.png.webp",      "game/gaming_scene_boss_warning_belt.png.webp",
    "game/gaming_scene_boss_blood1.png.webp",       "game/gaming_scene_boss_blood2.png.webp",
    "game/gaming_scene_boss_blood_middle.png.webp", "game/gaming_scene_boss_blood3.png.webp",
};

// The bar stands this far below the top of the screen.
constexpr float kBarDrop = 130;
constexpr float kMiddleLag = 0.3f;

// The pointers are borrowed and the vector is a snapshot, so a caller has to use it before a boss
// is erased. init hands over the function itself, so each call lists the bosses of that moment.
std::vector<ObjBase*> bossTargets() {
    std::vector<ObjBase*> list;
    list.reserve(BossCon::bosses.size());
    for (auto& b : BossCon::bosses) list.push_back(b.get());
    return list;
}
}  // namespace

void BossCon::preload(int type) {
    auto* loader = Common::QalPlistLoader::GetInstance();
    loader->AddPlist("game/bullet.plist", true);
    if (const char* sheet = bossSheet(type)) loader->AddPlist(sheet, true);
    if (type == tBossChengShi) skeletonData(BossChengShi::kSkeletonFile, BossChengShi::kAtlasFile);
    for (const char* image : kSharedImages) eng::TextureCache::shared().add(image);
}

eng::SkeletonDataPtr BossCon::skeletonData(const char* jsonFile, const char* atlasFile) {
    // Keyed by resolved path: a change of asset folder reads the other folder's files.
    static std::map<std::string, eng::SkeletonDataPtr> loaded;
    std::string key =
        eng::FileUtils::shared().resolve(jsonFile) + "|" + eng::FileUtils::shared().resolve(atlasFile);
    auto it = loaded.find(key);
    if (it != loaded.end()) return it->second;
    eng::SkeletonDataPtr data = eng::SkeletonJson::load(jsonFile, atlasFile, 1);  // logs and counts failures
    // A failed load is tried again next time, as it always was.
    if (data) loaded.emplace(key, data);
    return data;
}

BossCon* BossCon::shared() {
    static BossCon token;
    // The first call in a world binds that world's manager to the running game's layer, unless the
    // game has bound it already.
    if (GameWorld* w = GameWorld::current(); !w->bossTokenBound) {
        // Raised before the layer is looked up, so the lookup happens once per world: if no play
        // field is up at that moment, later calls do not try again and init has to be called
        // directly.
        w->bossTokenBound = true;
        if (!w->bossLayer) init(PlayField::current() ? PlayField::current()->fieldNode() : nullptr);
    }
    return &token;
}

bool BossCon::init(eng::Node* layer) {
    if (!layer) return false;
    // Before the layer is stored, because reset sets _layer back to null.
    reset();
    _layer = layer;
    TargetLists::bosses = &bossTargets;
    return true;
}

void BossCon::reset() {
    _layer = nullptr;
    bosses.clear();
}

BossBase* BossCon::create(int type) {
    switch (type) {
        case tBossGongChang:
            return BossGongChang::create();
        case tBossPingyuan:
            return BossPingYuan::create();
        case tBossChengShi:
            return BossChengShi::create();
        case tBossXueShan:
            return BossXueShan::create();
        case tBossShaMo:
            return BossShaMo::create();
        case tBossConglin:
            return BossConglin::create();
        case tBossHaiBian:
            return BossHaiBian::create();
        case tBossHuoShan:
            return BossHuoShan::create();
        default:
            return nullptr;
    }
}

BossBase* BossCon::spawnBoss(int type, float heading, Vec2 position) {
    if (type < tBossGongChang || type > tBossHuoShan) {
        eng::log("BossCon::spawnBoss: %d is not a boss type", type);
        return nullptr;
    }
    BossBase* boss = create(type);
    if (!boss) {
        eng::log("BossCon::spawnBoss: no boss class for type %d (%s)", type, objTypeName(type));
        return nullptr;
    }
    // Listed before the layer is checked, so a boss without a layer still gets its updates; it is
    // only missing from the scene tree.
    bosses.emplace_back(boss);
    if (_layer)
        _layer->addChild(boss, 1);
    else
        eng::log("BossCon::spawnBoss: no layer to put boss type %d on", type);
    boss->type = type;
    boss->angle = heading;
    boss->setPosition(position);
    buildBloodBar();
    return boss;
}

void BossCon::buildBloodBar() {
    // A second boss gets a fresh bar, not a second one over the first.
    removeBloodBar();
    eng::Sprite* bottom = QalSprite::create("game/gaming_scene_boss_blood1.png.webp");
    eng::Sprite* surface = QalSprite::create("game/gaming_scene_boss_blood2.png.webp");
    eng::Sprite* middle = QalSprite::create("game/gaming_scene_boss_blood_middle.png.webp");
    eng::Sprite* frame = QalSprite::create("game/gaming_scene_boss_blood3.png.webp");
    eng::Size win = eng::Director::get().visibleSize();
    float y = win.height - kBarDrop;
    // Anchored on their left ends, so they shrink from the right.
    for (eng::Sprite* s : {surface, middle}) {
        s->setAnchor({0, 0.5f});
        s->setPosition(win.width / 2 - s->contentSize().width / 2, y);
    }
    for (eng::Sprite* s : {bottom, frame}) s->setPosition(win.width / 2, y);
    // The uncut width of the surface strip stands for full HP; both moving strips are later cut to
    // a fraction of it.
    bloodBarLength = surface->contentSize().width;
    if (_layer) {
        // The middle strip lies under the surface strip, so it shows only where the surface has
        // already been cut back.
        _layer->addChild(bottom, 9);
        _layer->addChild(middle, 45);
        _layer->addChild(surface, 70);
        _layer->addChild(frame, 99);
    }
    m_bloodBottom = bottom;
    m_bloodMiddle = middle;
    m_bloodSurface = surface;
    m_bloodFrame = frame;
}

void BossCon::removeBloodBar() {
    // The four m_blood members are different template instances and cannot share one array, so the
    // loop goes to the world's weak pointers behind them.
    GameWorld* w = GameWorld::current();
    for (eng::WeakPtr<eng::Sprite>* s :
         {&w->bloodBottom, &w->bloodMiddle, &w->bloodSurface, &w->bloodFrame}) {
        if (eng::Sprite* sprite = s->get()) sprite->removeFromParent(true);
        s->reset();
    }
}

void BossCon::booldDelayEffect(float fraction) {
    eng::Sprite* middle = m_bloodMiddle.get();
    if (!middle) return;
    middle->setTextureRect({0, 0, fraction * bloodBarLength, middle->textureRect().size.height});
}

void BossCon::update(float dt) {
    if (bosses.empty()) return;
    // Without a tank the bosses still run, with angle 0 and a default position to aim at.
    float tankAngle = 0;
    Vec2 tankPos;
    if (Player* tank = Player::current(); tank && tank->body()) {
        tankAngle = tank->tankAngle;
        tankPos = tank->body()->position();
    }
    // From last to first, so an entry erased during its own turn does not shift those still to
    // come. With several bosses the bar is written once for each, and the first in the list has
    // the last word.
    walkBackwards(bosses.vec(), [&](BossBase* boss, int) {
        if (eng::Sprite* surface = m_bloodSurface.get()) {
            // A boss hurt past zero (or not yet given HP) draws an empty bar, not a reversed one.
            float f = boss->maxHP > 0 ? std::clamp(boss->HP / boss->maxHP, 0.0f, 1.0f) : 0.0f;
            // With 30 of 120 HP, f is 0.25 and a quarter of bloodBarLength stays visible.
            surface->setTextureRect({0, 0, f * bloodBarLength, surface->textureRect().size.height});
            // One delayed call is queued each frame with its own copy of f, so the middle strip
            // replays the surface's cuts 0.3 s late. booldDelayEffect looks the strip up again
            // when the call comes, in case the bar has gone by then.
            if (eng::Sprite* middle = m_bloodMiddle.get())
                middle->runAction(eng::Sequence::create(
                    {eng::Delay::create(kMiddleLag), eng::Call::create([f] { booldDelayEffect(f); })}));
        }
        boss->update(dt, tankAngle, tankPos);
    });
    // After the updates, so hits are tested against where the bosses stand this frame.
    hitPass(dt);
}

void BossCon::clearBulletTarget(BossBase* boss) {
    for (auto& b : BulletCon::bullets)
        if (b->getTarget() == boss) b->setTarget(nullptr);
}

void BossCon::erase(BossBase* boss) {
    if (!boss) return;
    // Holds the boss until the function returns: leaving the layer and the list may release the
    // other references, and the pointer is still compared in the search below.
    eng::RefPtr<BossBase> keep(boss);
    clearBulletTarget(boss);
    boss->destory();
    boss->removeFromParent(true);
    auto it = std::find(bosses.begin(), bosses.end(), boss);
    if (it != bosses.end()) bosses.erase(it);
}

void BossCon::eraseAt(int index, bool withBar) {
    if (index < 0 || index >= int(bosses.size())) {
        eng::log("BossCon::erase: index %d outside the list of %zu", index, bosses.size());
        return;
    }
    erase(bosses[size_t(index)].get());
    if (withBar) removeBloodBar();
}

void BossCon::erase(int index) {
    eraseAt(index, true);
}

void BossCon::erase2(int index) {
    eraseAt(index, true);
}

void BossCon::clearAll() {
    // Backwards, so erasing entry i leaves the lower indexes valid. This is the int overload, so
    // the bar goes along with the first boss erased.
    walkBackwards(bosses.vec(), [](BossBase*, int i) { erase(i); });
}
