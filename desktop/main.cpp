#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/ironhail_app.h"
#include "autoplay/game_run.h"
#include "autoplay/loadout.h"
#include "autoplay/recording.h"
#include "common/random_engine.h"
#include "data/game_records.h"
#include "desktop/options.h"
#include "engine/app/headless.h"
#include "engine/app/window_app.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/storage/asset_manifest.h"
#include "engine/storage/file_utils.h"
#include "engine/storage/save_dir.h"
#include "engine/storage/user_defaults.h"
#include "game/core/game_random.h"
#include "platform/desktop_host.h"
#include "platform/sdk_call.h"
#include "platform/web/page_prompt.h"

namespace {

// The asset root says how many texels its art spends per point.
float readDensity(const std::string& root) {
    std::ifstream f(root + "/density");
    if (!f) return 1;  // an older folder without the file: its art is at 1
    float d = 0;
    if (f >> d && (d == 1 || d == 2) && (f >> std::ws).eof()) return d;
    eng::logWarning("The asset folder's density file %s/density is not 1 or 2; drawing at 1", root.c_str());
    eng::AssetErrors::addMalformed();
    return 1;
}

// A headless run whose saves failed has lost progress: it says so and fails.
bool savesFailed() {
    int n = eng::UserDefaults::saveFailures();
    if (n == 0) return false;
    std::fprintf(stderr, "ironhail: %d save%s failed, the profile on disk is not up to date\n", n,
                 n == 1 ? "" : "s");
    return true;
}

// The headless target: the design size, or the --size asked for.
eng::HeadlessDriver headlessTarget(const desktop::Options& o) {
    if (o.width > 0) return eng::HeadlessDriver(o.width, o.height);
    return eng::HeadlessDriver();
}

// A headless run of the app's first screen for a number of frames (screenshots of the launch).
int runHeadless(eng::AppDelegate& app, const desktop::Options& o) {
    eng::HeadlessDriver driver = headlessTarget(o);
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
    if (savesFailed()) code = 1;
    return code;
}

bool saveScreenshots(eng::HeadlessDriver& driver, const desktop::Options& o, uint64_t frame) {
    bool ok = true;
    for (const auto& s : o.screenshots) {
        if (uint64_t(s.frame) != frame) continue;
        driver.render();
        if (!driver.savePng(s.file)) ok = false;
    }
    return ok;
}

// A headless game or campaign that ends with its result (or a replay of a recorded one): a line per
// finished game of a campaign as it ends, then the summary line.
int runGame(autoplay::GameRun& run, const desktop::Options& o) {
    eng::HeadlessDriver driver = headlessTarget(o);
    if (!driver.ok()) return 1;
    if (!run.start()) {
        std::fprintf(stderr, "ironhail: %s\n", run.failure().c_str());
        return 1;
    }
    int code = 0;
    if (!saveScreenshots(driver, o, 0)) code = 1;
    size_t printed = 0;
    while (!run.over()) {
        run.step();
        if (!saveScreenshots(driver, o, run.ticks())) code = 1;
        for (; printed < run.games().size(); ++printed) {
            std::printf("%s\n", run.games()[printed].line().c_str());
            std::fflush(stdout);
        }
    }
    if (run.failed()) {
        std::fprintf(stderr, "ironhail: %s\n", run.failure().c_str());
        code = 1;
    }
    if (!o.recordFile.empty()) {
        std::string why;
        if (!run.recording().save(o.recordFile, &why)) {
            std::fprintf(stderr, "ironhail: %s\n", why.c_str());
            code = 1;
        }
    }
    std::printf("%s\n", run.summary().c_str());
    std::fflush(stdout);
    if (savesFailed()) code = 1;
    return code;
}

// A replay must not touch the player's own save: without --save-dir it gets a fresh folder.
std::optional<std::filesystem::path> makeScratchSaveDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ironhail-replay-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return std::nullopt;
    return std::filesystem::path(pattern);
}

#ifndef __EMSCRIPTEN__
// The host's quit prompt, asked in the game window.
bool askInWindow(const char* question) {
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "Cancel"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Quit"},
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
#endif

// M flips the profile's music setting, the one the options switch shows; SDL pumps events on this thread.
int SDLCALL watchMusicKey(void*, SDL_Event* e) {
    if (e->type == SDL_KEYUP && e->key.keysym.sym == SDLK_m && !e->key.repeat) {
        IronhailApp::toggleMusicSetting();
    }
    return 0;
}

// A player's console shows what went wrong only; --verbose shows everything. Headless runs keep the info
// lines their callers read.
void applyLogThreshold(const desktop::Options& o) {
    if (o.verbose)
        eng::setLogThreshold(eng::LogLevel::Debug);
    else if (!o.headless && o.replayFile.empty())
        eng::setLogThreshold(eng::LogLevel::Warning);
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
    applyLogThreshold(*opts);
    std::optional<autoplay::Recording> replay;
    if (!opts->replayFile.empty()) {
        replay = autoplay::Recording::load(opts->replayFile, &error);
        if (!replay) {
            std::fprintf(stderr, "ironhail: unreadable replay %s\n", error.c_str());
            return 2;
        }
        opts->headless = true;
    }
    std::string root = eng::FileUtils::chooseAssetRoot(opts->assets, IRONHAIL_DEFAULT_ASSETS);
    eng::FileUtils::shared().setAssetRoot(root);
    // Said at once: a missing boss or sheet would otherwise show only deep into a stage.
    eng::reportAssetManifest(root, eng::checkAssetManifest(root));
    eng::setContentScale(readDensity(root));
    std::optional<std::filesystem::path> scratch;
    if (replay && opts->saveDir.empty()) {
        scratch = makeScratchSaveDir();
        if (!scratch) {
            std::fprintf(stderr, "ironhail: cannot make a save folder for the replay\n");
            return 1;
        }
        opts->saveDir = scratch->string();
    }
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

    // The loadout is written before the game reads the records.
    if (!opts->loadout.empty()) {
        RegisterGameRecords();
        if (!autoplay::applyMaxLoadout()) {
            std::fprintf(stderr, "ironhail: the loadout could not be written\n");
            SDKCall::setHost(nullptr);
            audio.shutdown();
            return 1;
        }
    }

    autoplay::RunConfig config;
    config.stage = opts->stage;
    config.unlimited = opts->unlimited;
    config.seed = opts->seed;
    config.autoplay = opts->autoplay;
    config.record = !opts->recordFile.empty();
    config.maxTicks = opts->frames;
    config.campaign = opts->campaign;

    int code = 0;
    bool gameRun =
        replay || opts->stageGiven || opts->unlimited || opts->autoplay || config.record || opts->campaign;
    // A player's start opens the home screen; a chosen stage (tests, the bot) starts its game at once.
    IronhailApp app = gameRun ? IronhailApp(LaunchChoice{opts->stage, opts->unlimited}) : IronhailApp();
    if (opts->headless && gameRun) {
        autoplay::GameRun run = replay ? autoplay::GameRun(std::move(*replay)) : autoplay::GameRun(config);
        code = runGame(run, *opts);
    } else if (opts->headless) {
        code = runHeadless(app, *opts);
    } else {
#ifdef __EMSCRIPTEN__
        host.setConfirm(platform::askInPage);
        host.setQuit([] {
            platform::showPageEnded();
            eng::requestQuit();
        });
#else
        host.setConfirm(askInWindow);
#endif
        // The event system is started here so the key watch outlives the window loop's own start.
        SDL_InitSubSystem(SDL_INIT_EVENTS);
        SDL_AddEventWatch(watchMusicKey, nullptr);
        eng::WindowOptions w;
        w.fullscreen = opts->fullscreen;
        if (opts->width > 0) {
            w.width = opts->width;
            w.height = opts->height;
        }
        w.maxFrames = opts->frames;
        // The window keeps playing past the result: the autoplay taps on through the dialogs.
        config.stopOnResult = false;
        autoplay::GameRun run(config);
        bool scripted = opts->autoplay || config.record;
        if (scripted) {
            // The window's own launch starts the game; the run only seeds and watches.
            if (!run.start([](int, bool) { return true; })) {
                std::fprintf(stderr, "ironhail: %s\n", run.failure().c_str());
                code = 1;
            }
            // The flag lives in the callback: the window loop calls it long after this block.
            w.beforeTick = [&run, ticked = false]() mutable {
                if (ticked) run.afterTick();
                ticked = true;
                run.beforeTick();
            };
        }
        if (code == 0) code = eng::runWindowed(app, w);
        if (scripted && !opts->recordFile.empty()) {
            run.stop();
            std::string why;
            if (!run.recording().save(opts->recordFile, &why)) {
                std::fprintf(stderr, "ironhail: %s\n", why.c_str());
                code = 1;
            }
        }
    }
    SDKCall::setHost(nullptr);
    audio.shutdown();
    if (scratch) {
        std::error_code ignored;
        std::filesystem::remove_all(*scratch, ignored);
    }
    return code;
}
