/*
 * Holds one function pointer that newGameScene calls, so setGameSceneMaker must run first; a later
 * install replaces the earlier one.
 */
#include "screens/scene_links.h"

#include "engine/base/log.h"

namespace SceneLinks {
namespace {
Maker g_gameScene = nullptr;
}  // namespace

void setGameSceneMaker(Maker maker) {
    g_gameScene = maker;
}

eng::Scene* newGameScene() {
    if (!g_gameScene) {
        eng::log("SceneLinks: no game scene maker installed");
        return nullptr;
    }
    return g_gameScene();
}

}  // namespace SceneLinks
