#pragma once
#include <memory>

#include "data/player_info_data.h"
#include "data/player_weapon_data.h"
#include "engine/scene/director.h"
#include "engine/storage/user_defaults.h"
#include "screens/upgrade/ui_weapon_upgrade_scene.h"
#include "tests/screens/hud/hud_test_support.h"

namespace ih_test {

// The hud world with the upgrade screen to hand and the records as the disk holds them.
class UpgradeWorld : public HudWorld {
  protected:
    // The upgrade screen for a 0-based stage (99: unlimited), past its opening animation.
    UIWeaponUpgradeLayer* openUpgrade(int stage = 0, bool waitForIt = true) {
        flags()->m_CurrentStage = stage;
        eng::Director::get().runWithScene(UIWeaponUpgradeScene::create());
        ticks(1);
        auto* scene = dynamic_cast<UIWeaponUpgradeScene*>(eng::Director::get().runningScene());
        if (!scene) return nullptr;
        if (waitForIt) seconds(UIWeaponUpgradeLayer::kOpeningTime + 0.1f);
        return scene->layer.get();
    }
    // Past a tank swap.
    void afterSwap() { seconds(UIWeaponUpgradeLayer::kSwapTime + 0.1f); }
    void setMoney(int coins) {
        profile()->m_Money = coins;
        profile()->SaveMoney();
    }
    void setLevels(int tank, int a, int b, int c) {
        weapons()->SetWeaponLevel(tank * 3, PlayerWeaponData::SafeInt(a));
        weapons()->SetWeaponLevel(tank * 3 + 1, PlayerWeaponData::SafeInt(b));
        weapons()->SetWeaponLevel(tank * 3 + 2, PlayerWeaponData::SafeInt(c));
    }
    // What a restarted program would read once the tick under way has ended (its end commits what
    // was saved): the store is opened from its file again.
    static std::unique_ptr<PlayerInfoData> profileOnDisk() {
        eng::Director::get().tick();
        eng::UserDefaults::reopenShared();
        auto fresh = std::make_unique<PlayerInfoData>();
        EXPECT_TRUE(fresh->Load()) << "the profile on disk is whole";
        return fresh;
    }
    static std::unique_ptr<PlayerWeaponData> weaponsOnDisk() {
        eng::Director::get().tick();
        eng::UserDefaults::reopenShared();
        auto fresh = std::make_unique<PlayerWeaponData>();
        EXPECT_TRUE(fresh->Load()) << "the weapon record on disk is whole";
        return fresh;
    }
};

}  // namespace ih_test
