/*
 * Puts one upgrade layer on screen and reports entry and exit to SDKCall under kName, each after
 * the base Scene's own handling.
 */
#include "screens/upgrade/ui_weapon_upgrade_scene.h"

#include "platform/sdk_call.h"

UIWeaponUpgradeScene* UIWeaponUpgradeScene::create() {
    return eng::createWith<UIWeaponUpgradeScene>();
}

bool UIWeaponUpgradeScene::init() {
    if (!Scene::init()) return false;
    layer.reset(UIWeaponUpgradeLayer::create());
    // A null layer fails init here, before addChild can receive it.
    if (!layer) return false;
    addChild(layer.get());
    return true;
}

void UIWeaponUpgradeScene::onEnter() {
    Scene::onEnter();
    SDKCall::SceneEnter(kName);
}

void UIWeaponUpgradeScene::onExit() {
    Scene::onExit();
    SDKCall::SceneExit(kName);
}
