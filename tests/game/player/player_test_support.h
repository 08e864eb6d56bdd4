#pragma once
#include <array>

#include "common/data_pool.h"
#include "data/player_weapon_data.h"
#include "engine/audio/audio_engine.h"
#include "game/player/player.h"
#include "tests/app/game_fixture.h"
#include "ui/kit/qal_plist_loader.h"

namespace ih_test {

// A game world whose weapon record is set up as purchases would leave it, restored afterwards.
class TankWorld : public GameWorld {
  protected:
    void SetUp() override {
        GameWorld::SetUp();
        // Another suite may have emptied the frame cache behind the loader's back: load afresh.
        Common::QalPlistLoader::GetInstance()->RemoveAll();
        eng::AudioEngine::shared().start(eng::AudioMode::Silent);
        PlayerWeaponData* r = record();
        ASSERT_NE(r, nullptr);
        savedTank_ = r->m_SelectTank;
        for (int w = 0; w < PlayerWeaponData::kWeapons; ++w) savedLevels_[size_t(w)] = r->GetWeaponLevel(w);
    }
    void TearDown() override {
        GameScene::clear();
        Player::resetShared();
        PlayerWeaponData* r = record();
        for (int w = 0; w < PlayerWeaponData::kWeapons; ++w)
            r->SetWeaponLevel(
                w, PlayerWeaponData::SafeInt(savedLevels_[size_t(w)] < 0 ? 0 : savedLevels_[size_t(w)]));
        r->m_SelectTank = savedTank_;
        r->SaveSelectTank();
        OrvGlobal::shared()->isUnlimited = false;
        OrvGlobal::shared()->difficulty = 1;
        Player::isPowerKill = false;
        GameWorld::TearDown();
    }
    static PlayerWeaponData* record() {
        return dynamic_cast<PlayerWeaponData*>(Common::DataPool::GetInstance()->GetData("PlayerWeaponData"));
    }
    // Selects tank t (0..2) with its three weapons at the given levels, written to the store.
    static void buyTank(int t, int ball, int second, int laser) {
        PlayerWeaponData* r = record();
        r->m_SelectTank = t;
        r->SaveSelectTank();
        r->SetWeaponLevel(3 * t, PlayerWeaponData::SafeInt(ball));
        r->SetWeaponLevel(3 * t + 1, PlayerWeaponData::SafeInt(second));
        r->SetWeaponLevel(3 * t + 2, PlayerWeaponData::SafeInt(laser));
    }
    // Runs the start banner out: the first tick of play.
    void playUntilPlaying() {
        ticksWhile(gsStart);
        ticksWhile(gsIntro);
    }
    const eng::AudioRecord& sounds() const { return *eng::AudioEngine::shared().silentRecord(); }

  private:
    int savedTank_ = 0;
    std::array<int, PlayerWeaponData::kWeapons> savedLevels_{};
};

}  // namespace ih_test
