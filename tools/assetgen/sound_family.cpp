/*
 * Lists the music tracks and effects as path, bitrate and render function, and registers them with
 * the catalogue. Building the list synthesises nothing: `addSoundFiles` hands over closures, and
 * calling one renders the audio and passes it to `encodeMp3`.
 */
#include "tools/assetgen/sound_family.h"

#include "tools/assetgen/sound_mp3.h"
#include "tools/assetgen/sound_music.h"

namespace assetgen {

std::vector<SoundDef> effectDefs() {
    return {
        {"wav/click.mp3", 80, clickSound},
        {"wav/ball1.mp3", 80, spreadShotSound},
        {"wav/rocket.mp3", 80, rocketSound},
        {"wav/laser.mp3", 80, laserSound},
        {"wav/expl_medium.mp3", 96, explosionSound},
        {"wav/destroy.mp3", 96, destroySound},
        {"wav/warning.mp3", 80, warningSound},
        {"wav/up.mp3", 80, upgradeSound},
        {"wav/getAward.mp3", 80, coinSound},
        {"wav/machine_jia.mp3", 80, machineArmSound},
        {"wav/lottery_circling.mp3", 80, lotteryTickSound},
        {"wav/lottery_win.mp3", 80, lotteryWinSound},
    };
}

std::vector<SoundDef> musicDefs() {
    // Turns a track builder into a render function. The inner lambda holds its own copy of the
    // function pointer, so it works after this function has returned, and each call composes the
    // song afresh.
    auto song = [](Song (*make)()) { return [make] { return renderSong(make()); }; };
    return {
        {"music/home.mp3", 112, song(homeSong)},           {"music/start.mp3", 112, song(startSong)},
        {"music/scene_city.mp3", 112, song(citySong)},     {"music/scene_war.mp3", 112, song(warSong)},
        {"music/scene_senlin.mp3", 112, song(forestSong)}, {"music/boss2.mp3", 112, song(bossSong)},
        {"music/gameWin.mp3", 112, song(winSong)},         {"music/gameLoss.mp3", 112, song(lossSong)},
    };
}

std::vector<SoundDef> soundDefs() {
    std::vector<SoundDef> all = musicDefs();  // the long ones first, so the threads finish together
    for (SoundDef& d : effectDefs()) all.push_back(std::move(d));
    return all;
}

void addSoundFiles(Catalogue& c) {
    for (SoundDef& d : soundDefs()) {
        // The closure may run after the temporary list is gone, so it captures copies of the
        // bitrate and render function; a reference to `d` would dangle.
        int kbps = d.kbps;
        std::function<Audio()> render = d.render;
        c.addFile({d.path, [kbps, render](int) { return encodeMp3(render(), kbps); }});
    }
}

}  // namespace assetgen
