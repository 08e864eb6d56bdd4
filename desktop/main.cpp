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
#include "platform/desktop_host.h"
#include "platform/sdk_call.h"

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

// The host's quit prompt, asked in the game window.
bool askInWindow(const char* question) {
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
    };
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.window = SDL_GetKeyboardFocus();
    box.title = "Ironhail";
    box.message = question;
    box.numbuttons = 2;
    box.buttons = buttons;
    int pressed = 0;
    return SDL_ShowMessageBox(&box, &pressed) == 0 && pressed == 1;
}

// M switches the music the way the host's music commands do; SDL pumps events on this thread.
int SDLCALL watchMusicKey(void*, SDL_Event* e) {
    if (e->type == SDL_KEYUP && e->key.keysym.sym == SDLK_m && !e->key.repeat) {
        platform::DesktopHost::toggleMusic();
    }
    return 0;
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

    platform::DesktopHost host;
    SDKCall::setHost(&host);

    IronhailApp app({opts->stage, opts->unlimited});
    int code = 0;
    if (opts->headless) {
        code = runHeadless(app, *opts);
    } else {
        host.setConfirm(askInWindow);
        // The event system is started here so the key watch outlives the window loop's own start.
        SDL_InitSubSystem(SDL_INIT_EVENTS);
        SDL_AddEventWatch(watchMusicKey, nullptr);
        eng::WindowOptions w;
        w.fullscreen = opts->fullscreen;
        w.maxFrames = opts->frames;
        code = eng::runWindowed(app, w);
    }
    SDKCall::setHost(nullptr);
    audio.shutdown();
    return code;
}
