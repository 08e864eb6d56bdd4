#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/ironhail_app.h"
#include "common/random_engine.h"
#include "desktop/options.h"
#include "engine/audio/audio_engine.h"
#include "engine/app/headless.h"
#include "engine/app/window_app.h"
#include "engine/base/log.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/storage/file_utils.h"
#include "engine/storage/save_dir.h"
#include "game/game_random.h"

namespace {

// The asset root says how many texels its art spends per point.
float readDensity(const std::string& root) {
    std::ifstream f(root + "/density");
    float d = 1;
    if (!(f >> d) || (d != 1 && d != 2)) d = 1;
    return d;
}

int runHeadless(eng::AppDelegate& app, const desktop::Options& o) {
    eng::HeadlessDriver driver;
    if (!driver.ok()) return 1;
    if (!app.didFinishLaunching()) return 1;
    int frames = o.frames >= 0 ? o.frames : 600;
    int code = 0;
    for (int f = 0; f <= frames; ++f) {
        if (f > 0) driver.step(1);
        for (const auto& s : o.screenshots) {
            if (s.frame != f) continue;
            driver.render();
            if (!driver.savePng(s.file)) code = 1;
        }
    }
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto opts = desktop::parseOptions(args, &error);
    if (!opts) {
        std::fprintf(stderr, "ironhail: %s\n%s", error.c_str(), desktop::usage());
        return 2;
    }
    if (opts->help) {
        std::fputs(desktop::usage(), stdout);
        return 0;
    }
    std::string root = eng::FileUtils::chooseAssetRoot(opts->assets, IRONHAIL_DEFAULT_ASSETS);
    eng::FileUtils::shared().setAssetRoot(root);
    eng::setContentScale(readDensity(root));
    eng::applySaveDir(opts->saveDir);
    if (opts->seed) {
        Common::RandomEngine::SetSeed(static_cast<uint32_t>(*opts->seed));
        SetGameSeed(static_cast<long>(*opts->seed));
    }
    eng::AudioEngine& audio = eng::AudioEngine::shared();
    audio.start(opts->headless ? eng::AudioMode::Silent : eng::AudioMode::Device);
    if (opts->mute) {
        audio.setMusicMuted(true);
        audio.setEffectsMuted(true);
    }

    IronhailApp app({opts->stage, opts->unlimited});
    int code = 0;
    if (opts->headless) {
        code = runHeadless(app, *opts);
    } else {
        eng::WindowOptions w;
        w.fullscreen = opts->fullscreen;
        w.maxFrames = opts->frames;
        code = eng::runWindowed(app, w);
    }
    audio.shutdown();
    return code;
}
