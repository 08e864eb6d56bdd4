#pragma once
#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/sound_audio.h"

namespace assetgen {

// One generated audio file: where it goes, its bitrate and how to render its PCM.
struct SoundDef {
    std::string path;
    int kbps = 96;
    std::function<Audio()> render;
};

// Weapons and hits.
Audio spreadShotSound();  // wav/ball1: fires every 0.07-0.14 s, so it is very short
Audio rocketSound();
Audio laserSound();
Audio explosionSound();  // wav/expl_medium: deep boom
Audio destroySound();    // wav/destroy: metallic crunch with flying debris
// Screens and rewards.
Audio clickSound();
Audio warningSound();  // boss alarm, repeated every 1.5 s
Audio upgradeSound();
Audio coinSound();
Audio machineArmSound();
Audio lotteryTickSound();  // restarted every 0.166 s while the wheel spins
Audio lotteryWinSound();

// The game's twelve effects (mono).
std::vector<SoundDef> effectDefs();

}  // namespace assetgen
