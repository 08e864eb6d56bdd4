#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_scene.h"
#include "engine/base/log.h"
#include "engine/render/sprite_frame.h"
#include "engine/storage/file_utils.h"
#include "game/bullets/bullet_con.h"
#include "game/bullets/target_lists.h"
#include "game/core/orv_global.h"
#include "game/fx/effect_con.h"
#include "tests/engine/scene/test_support.h"
#include "ui/kit/qal_plist_loader.h"

namespace ih_test {

// A play field for projectiles: a running scene with a layer bound to the manager, nothing to chase
// unless a test puts it in `enemies` or `bosses`, and every log line kept.
class BulletWorld : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::FileUtils::shared().setAssetRoot(IRONHAIL_TEST_ASSETS);
        eng::setLogQuiet(true);
        eng::setLogSink([this](const std::string& line) { lines.push_back(line); });
        srand48(77);
        // Another suite may have emptied the frame cache behind the loader's back: load afresh.
        Common::QalPlistLoader::GetInstance()->RemoveAll();
        Common::QalPlistLoader::GetInstance()->AddPlist("game/bullet.plist", true);
        EffectCon::shared()->init();
        layer = eng::Node::create();
        world.scene->addChild(layer);
        ASSERT_TRUE(BulletCon::init(layer));
        enemies().clear();
        bosses().clear();
        TargetLists::enemies = [] { return enemies(); };
        TargetLists::bosses = [] { return bosses(); };
        EffectCon::shared()->clear();
    }
    void TearDown() override {
        BulletCon::clearAll();
        BulletCon::reset();
        TargetLists::enemies = nullptr;
        TargetLists::bosses = nullptr;
        enemies().clear();
        bosses().clear();
        held.clear();
        EffectCon::shared()->clear();
        GameScene::clear();
        eng::setLogSink(nullptr);
        eng::setLogQuiet(false);
    }
    static std::vector<ObjBase*>& enemies() {
        static std::vector<ObjBase*> list;
        return list;
    }
    static std::vector<ObjBase*>& bosses() {
        static std::vector<ObjBase*> list;
        return list;
    }
    // A stand-in enemy or boss of the given type at a place on the field.
    ObjBase* makeTarget(Vec2 at, int type = tEnemyZDJ) {
        ObjBase* o = eng::createWith<PlaneBase>();
        o->setPosition(at);
        o->type = type;
        o->owner = oEnemy;
        layer->addChild(o);
        held.emplace_back(o);
        return o;
    }
    // (w + h) / div of a frame's size.
    static float frameRadius(const std::string& frame, float div) {
        eng::SpriteFrame* f = eng::SpriteFrameCache::shared().find(frame);
        if (!f) return -1;
        return (f->originalSize().width + f->originalSize().height) / div;
    }
    bool logged(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    eng::test::World world;
    eng::Node* layer = nullptr;
    std::vector<eng::RefPtr<ObjBase>> held;
    std::vector<std::string> lines;
};

}  // namespace ih_test
