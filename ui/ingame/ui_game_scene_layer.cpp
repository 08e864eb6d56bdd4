/*
 * Builds the HUD layer and tallies finished games along with the latest result.
 */
#include "ui/ingame/ui_game_scene_layer.h"

UIGameSceneLayer* UIGameSceneLayer::create() { return eng::createWith<UIGameSceneLayer>(); }

bool UIGameSceneLayer::init() { return Layer::init(); }

void UIGameSceneLayer::GameOver(bool win) {
    ++m_GameOverCount;
    m_LastGameWon = win;
}
