#pragma once
#include "engine/scene/scene.h"

// The in-game HUD. For now it keeps what the scene reports; its bars, buttons and end-of-game dialogs
// grow on this.
class UIGameSceneLayer : public eng::Layer {
public:
    static UIGameSceneLayer* create();
    bool init() override;

    void SetHP(float fraction) { m_HP = fraction; }
    void SetEnergy(float fraction) { m_Energy = fraction; }
    void SetStageProgress(float fraction) { m_StageProgress = fraction; }
    void AddSkill(int count) { m_SkillCharges += count; }
    void ShowPickWeaponDialog(int weaponIndex) { m_PickedWeapon = weaponIndex; }
    // The end of a game: the win or the loss flow.
    void GameOver(bool win);

    float m_HP = 0;
    float m_Energy = 0;
    float m_StageProgress = 0;
    int m_SkillCharges = 0;
    int m_PickedWeapon = -1;
    int m_GameOverCount = 0;
    bool m_LastGameWon = false;
};
