#pragma once
#include "engine/base/ref.h"
#include "engine/scene/scene.h"
#include "screens/upgrade/ui_weapon_upgrade_layer.h"

// The scene shown before every game: it holds only the weapon upgrade layer.
class UIWeaponUpgradeScene : public eng::Scene {
  public:
    static constexpr const char* kName = "UIWeaponUpgradeScene";

    static UIWeaponUpgradeScene* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    eng::RefPtr<UIWeaponUpgradeLayer> layer;
};
