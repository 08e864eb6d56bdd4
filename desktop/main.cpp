#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "desktop/demo_scene.h"
#include "desktop/options.h"
#include "engine/app/headless.h"
#include "engine/app/window_app.h"
#include "engine/base/log.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/storage/file_utils.h"

namespace {

std::string exeDir() {
    char* base = SDL_GetBasePath();
    std::string dir = base ? base : "./";
    SDL_free(base);
    return dir;
}

bool isDir(const std::string& p) {
    std::ifstream f(p + "/density");
    return f.good();
}

std::string pickAssetRoot(const desktop::Options& o) {
    if (!o.assets.empty()) return o.assets;
    std::string nextToExe = exeDir() + "assets";
    if (isDir(nextToExe)) return nextToExe;
    return IRONHAIL_DEFAULT_ASSETS;
}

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
    std::string root = pickAssetRoot(*opts);
    eng::FileUtils::shared().setAssetRoot(root);
    eng::setContentScale(readDensity(root));

    desktop::DemoApp app;
    if (opts->headless) return runHeadless(app, *opts);
    eng::WindowOptions w;
    w.fullscreen = opts->fullscreen;
    w.maxFrames = opts->frames;
    return eng::runWindowed(app, w);
}
