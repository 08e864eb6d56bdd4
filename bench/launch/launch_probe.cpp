// How long a windowed launch takes to its first frame, against a bare SDL window with a renderer and
// one presented frame, and where the game's time goes. Run by scripts/launch-time on an X display.
//
//   ironhail_launch_probe [--game PATH] [--assets DIR] [--runs N]
//
// The baseline is ironhail_bare_window beside the probe (SDL alone), with a cleared frame and with one
// textured quad. Every run is a new process, timed from its spawn to the line it prints after its
// first present ("Launch: first frame ...": the game prints it with --verbose). The game runs as
// `ironhail --frames 1 --mute --verbose --save-dir SCRATCH`, once with its launch prefetch and once
// without (IRONHAIL_LAUNCH_PREFETCH=0, the launch as it was before); the kinds take turns so the
// machine's load falls on all of them alike.
#include <SDL.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/game_records.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/texture.h"
#include "engine/storage/asset_manifest.h"
#include "engine/storage/file_utils.h"
#include "engine/storage/user_defaults.h"
#include "screens/home/ui_home_scene.h"

extern char** environ;

namespace {

constexpr const char* kFirstFrame = "Launch: first frame";

double nowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

struct Run {
    double firstFrame = -1;  // ms from spawn; -1 when the line never came
    double exited = -1;
    std::string line;  // the first-frame line
    bool ok = false;
};

// Spawns argv with its output on a pipe and times the first-frame line and the exit.
Run timeProcess(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv) {
    Run run;
    int pipefd[2];
    if (pipe(pipefd) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipefd[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipefd[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipefd[0]);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e) envText.emplace_back(*e);
    for (const std::string& e : extraEnv) envText.push_back(e);
    std::vector<char*> env;
    for (std::string& e : envText) env.push_back(e.data());
    env.push_back(nullptr);
    pid_t pid = 0;
    const double t0 = nowMs();
    int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipefd[1]);
    if (rc != 0) {
        close(pipefd[0]);
        return run;
    }
    std::string pending;
    char buf[4096];
    while (true) {
        ssize_t n = read(pipefd[0], buf, sizeof buf);
        if (n <= 0) break;
        const double t = nowMs();
        pending.append(buf, size_t(n));
        size_t eol;
        while ((eol = pending.find('\n')) != std::string::npos) {
            std::string line = pending.substr(0, eol);
            pending.erase(0, eol + 1);
            if (run.firstFrame < 0 && line.find(kFirstFrame) != std::string::npos) {
                run.firstFrame = t - t0;
                run.line = line;
            }
        }
    }
    close(pipefd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    run.exited = nowMs() - t0;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

double median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// "name 12.5" pairs of the game's first-frame line, by name ("video init", "decoded here", ...).
std::map<std::string, double> spans(const std::string& line) {
    std::map<std::string, double> out;
    size_t colon = line.find(": first frame after ");
    if (colon == std::string::npos) return out;
    std::string rest = line.substr(colon + 2);
    // Pieces are split by ',', ':' and ';'; each ends in a number, with a count in brackets after it.
    std::string piece;
    auto flush = [&] {
        size_t end = piece.find(" (");
        if (end != std::string::npos) piece.resize(end);
        while (!piece.empty() && piece.front() == ' ') piece.erase(0, 1);
        size_t sp = piece.find_last_of(' ');
        if (sp != std::string::npos) {
            char* stop = nullptr;
            double v = std::strtod(piece.c_str() + sp + 1, &stop);
            std::string name = piece.substr(0, sp);
            if (stop && *stop == '\0')
                out[name] = v;
            else if (name.rfind("first frame after", 0) == 0)
                out["total"] = std::strtod(piece.c_str() + std::strlen("first frame after "), nullptr);
        }
        piece.clear();
    };
    for (char c : rest) {
        if (c == ',' || c == ';' || c == ':')
            flush();
        else
            piece += c;
    }
    flush();
    return out;
}

struct Kind {
    const char* label;
    std::vector<std::string> argv;
    std::vector<std::string> env;
    std::vector<Run> runs;
};

void printKind(const Kind& k) {
    std::vector<double> first, exited;
    for (const Run& r : k.runs) {
        if (r.firstFrame >= 0) first.push_back(r.firstFrame);
        exited.push_back(r.exited);
    }
    const double lo = first.empty() ? -1 : *std::min_element(first.begin(), first.end());
    const double hi = first.empty() ? -1 : *std::max_element(first.begin(), first.end());
    std::printf("%-34s first frame: median %6.1f ms (min %6.1f, max %6.1f)   exit: median %6.1f ms\n",
                k.label, median(first), lo, hi, median(exited));
}

// The medians of the game's own spans over its runs.
void printSpans(const Kind& k) {
    std::map<std::string, std::vector<double>> all;
    for (const Run& r : k.runs)
        for (const auto& [name, v] : spans(r.line)) all[name].push_back(v);
    std::vector<std::string> order = {
        "total", "video init", "window",  "renderer", "app", "frame", "pictures decoded here",
        "ahead", "waited",     "uploaded"};
    std::printf("  %s, medians (ms, from the game's own clock):\n   ", k.label);
    for (const std::string& name : order) {
        auto it = all.find(name);
        if (it != all.end())
            std::printf(" %s %.1f,", name == "total" ? "in runWindowed" : name.c_str(), median(it->second));
    }
    std::printf("\n");
}

template <class F>
double timeOnce(F&& f) {
    const double t0 = nowMs();
    f();
    return nowMs() - t0;
}

// The launch's parts the game's line does not split, timed here in this process, cold where it can.
void printParts(const std::string& game, const std::string& assets, const std::string& saveDir, int runs) {
    std::vector<double> bare;
    for (int i = 0; i < runs; ++i) bare.push_back(timeProcess({game, "--help"}, {}).exited);
    std::printf("  process start and exit (ironhail --help): median %.1f ms\n", median(bare));

    eng::FileUtils::shared().setAssetRoot(assets);
    const double manifest = timeOnce([&] { eng::checkAssetManifest(assets); });
    const double audio = timeOnce([] { eng::AudioEngine::shared().start(eng::AudioMode::Device); });
    eng::AudioEngine::shared().shutdown();
    eng::FileUtils::shared().setWritablePath(saveDir);
    const double store = timeOnce([] {
        eng::UserDefaults::reopenShared();
        RegisterGameRecords();
    });
    std::printf("  asset manifest check %.1f ms, audio device open %.1f ms, profile store load %.1f ms\n",
                manifest, audio, store);

    double parseTotal = 0, decodeTotal = 0, pixels = 0;
    std::printf("  the home screen's pictures, parsed and decoded one after another on one thread:\n");
    for (const std::string& name : UIHomeScene::LaunchPictures()) {
        std::string picture = name;
        double parse = 0;
        if (name.size() > 6 && name.compare(name.size() - 6, 6, ".plist") == 0) {
            std::string why;
            std::optional<eng::SheetInfo> sheet;
            parse = timeOnce([&] { sheet = eng::parseSheet(eng::FileUtils::shared().readFile(name), &why); });
            if (!sheet) continue;
            picture = name.substr(0, name.find_last_of('/') + 1) + sheet->textureFile;
        }
        SDL_Surface* s = nullptr;
        const double decode =
            timeOnce([&] { s = eng::Texture::decodeFile(eng::FileUtils::shared().resolve(picture)); });
        if (!s) continue;
        std::printf("    %-34s %4dx%-4d parse %5.2f ms, decode %6.1f ms\n", picture.c_str(), s->w, s->h,
                    parse, decode);
        pixels += double(s->w) * s->h;
        SDL_FreeSurface(s);
        parseTotal += parse;
        decodeTotal += decode;
    }
    std::printf("    all: %.1f megapixels, parse %.1f ms, decode %.1f ms\n", pixels / 1e6, parseTotal,
                decodeTotal);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string game = "build/release/ironhail", assets;
    int runs = 15;
    for (size_t i = 0; i + 1 < args.size(); i += 2) {
        if (args[i] == "--game")
            game = args[i + 1];
        else if (args[i] == "--assets")
            assets = args[i + 1];
        else if (args[i] == "--runs")
            runs = std::max(1, std::atoi(args[i + 1].c_str()));
        else {
            std::fprintf(stderr, "usage: ironhail_launch_probe [--game PATH] [--assets DIR] [--runs N]\n");
            return 2;
        }
    }
    if (assets.empty()) assets = std::filesystem::path(game).parent_path() / "assets";
    game = std::filesystem::absolute(game).string();
    const std::string bare =
        (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "ironhail_bare_window").string();
    std::string tmpl = (std::filesystem::temp_directory_path() / "ironhail-launch-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) return 1;
    const std::string saveDir = tmpl;
    eng::setLogQuiet(true);

    const std::vector<std::string> gameArgs = {game,       "--frames", "1",          "--mute", "--verbose",
                                               "--assets", assets,     "--save-dir", saveDir};
    std::vector<Kind> kinds = {
        {"bare SDL window + renderer + frame", {bare}, {}, {}},
        {"  the same, one textured quad drawn", {bare, "textured"}, {}, {}},
        {"game, home screen", gameArgs, {}, {}},
        {"game, home screen, no prefetch", gameArgs, {"IRONHAIL_LAUNCH_PREFETCH=0"}, {}},
    };
    // A first launch makes the profile, the driver's shader cache and the file cache warm: not counted.
    for (Kind& k : kinds) timeProcess(k.argv, k.env);
    for (int i = 0; i < runs; ++i)
        for (Kind& k : kinds) k.runs.push_back(timeProcess(k.argv, k.env));

    int failed = 0;
    for (const Kind& k : kinds)
        for (const Run& r : k.runs) failed += (!r.ok || r.firstFrame < 0) ? 1 : 0;
    std::printf("launch to first frame, %d runs each (ms from spawn):\n", runs);
    for (const Kind& k : kinds) printKind(k);
    std::printf("where the game's time goes:\n");
    printSpans(kinds[2]);
    printSpans(kinds[3]);
    printParts(game, assets, saveDir, runs);
    std::error_code ec;
    std::filesystem::remove_all(saveDir, ec);
    if (failed) std::fprintf(stderr, "%d runs failed or never showed a frame\n", failed);
    return failed ? 1 : 0;
}
