#include "engine/app/window_app.h"

#include <SDL.h>

#include <csignal>
#include <string>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

#include "engine/app/app_delegate.h"
#include "engine/app/window_fit.h"
#include "engine/base/log.h"
#include "engine/input/device_input.h"
#include "engine/render/image_prefetch.h"
#include "engine/render/load_times.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"

namespace eng {
namespace {
bool g_quit = false;
volatile std::sig_atomic_t g_signalled = 0;

void onSignal(int) {
    g_signalled = 1;
}

// SIGTERM and SIGINT end the loop as closing the window does, so the game saves on the way out.
struct SignalGuard {
    using Handler = void (*)(int);
    Handler oldTerm, oldInt;
    SignalGuard() : oldTerm(std::signal(SIGTERM, onSignal)), oldInt(std::signal(SIGINT, onSignal)) {}
    ~SignalGuard() {
        std::signal(SIGTERM, oldTerm);
        std::signal(SIGINT, oldInt);
    }
};

void logViewport(const Director& d) {
    Director::PixelRect v = d.viewport();
    logDebug("Window: %dx%d pixels, game drawn at %d,%d size %dx%d", int(d.frameSize().width),
             int(d.frameSize().height), v.x, v.y, v.w, v.h);
}

// The design-sized window, shrunk to the display it opens on.
WindowSize firstWindowSize(const WindowOptions& opts) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return {opts.width, opts.height};
    return fitWindowToDisplay({opts.width, opts.height}, {usable.w, usable.h});
}

// When each step of the launch ended, for the one line --verbose prints after the first frame (the
// launch measurement reads it).
struct LaunchClock {
    Uint64 begin = SDL_GetPerformanceCounter();
    Uint64 video = 0, window = 0, renderer = 0, app = 0;
    bool reported = false;
    double ms(Uint64 from, Uint64 to) const {
        return double(to - from) * 1000.0 / double(SDL_GetPerformanceFrequency());
    }
    void reportFirstFrame() {
        if (reported) return;
        reported = true;
        const Uint64 now = SDL_GetPerformanceCounter();
        const LoadTimes::Totals t = LoadTimes::totals();
        logDebug(
            "Launch: first frame after %.1f ms: video init %.1f, window %.1f, renderer %.1f, app %.1f, frame "
            "%.1f; "
            "pictures: decoded here %.1f (%d), ahead %.1f (%d), waited %.1f, uploaded %.1f (%d)",
            ms(begin, now), ms(begin, video), ms(video, window), ms(window, renderer), ms(renderer, app),
            ms(app, now), t.decodeHere, t.decodedHere, t.decodeAhead, t.decodedAhead, t.waited, t.upload,
            t.uploads);
    }
};

// One drawn frame of the window loop per call: events, the ticks that are due, the drawing.
struct WindowLoop {
    AppDelegate& app;
    const WindowOptions& opts;
    SDL_Window* window;
    SDL_Renderer* sdl;
    int pw, ph;
    Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    double backlog = 0;
    bool background = false;
    bool mouseDown = false;
    int frames = 0;
    DeviceInput devices;
    LaunchClock launch;
    ImagePrefetch* prefetch = nullptr;  // the launch's, until its pictures are taken or dropped
    bool launchFinished = false;
    bool software = false;  // SDL's software renderer, drawing into the window's surface

    // Window coordinates may differ from renderer pixels on high-density screens.
    Vec2 toPoint(float wx, float wy) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        float sx = ww > 0 ? float(pw) / float(ww) : 1, sy = wh > 0 ? float(ph) / float(wh) : 1;
        return Director::get().pixelToPoint({wx * sx, wy * sy});
    }

    void setBackground(bool hidden) {
        if (hidden == background) return;
        background = hidden;
        if (hidden) {
            app.didEnterBackground();
        } else {
            Director::get().input().keys().clear();
            app.willEnterForeground();
        }
    }

    void handleWindowEvent(const SDL_WindowEvent& e) {
        switch (e.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_MINIMIZED:
                setBackground(true);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_RESTORED:
                setBackground(false);
                break;
            default:
                break;
        }
    }

    // What the launch put off runs once: after the first frame is presented, or before the first
    // input or tick if one comes sooner, so the game never sees it missing.
    void finishLaunch() {
        if (launchFinished) return;
        launchFinished = true;
        const Uint64 t0 = SDL_GetPerformanceCounter();
        openControllers();
        app.didFinishLaunchFrame();
        logDebug("Launch: what waited for the first frame took %.1f ms",
                 launch.ms(t0, SDL_GetPerformanceCounter()));
    }
    // Scanning for game controllers takes tens of milliseconds: it waits for the first frame. Pads
    // already plugged in are found then (and announce themselves as if just plugged).
    void openControllers() {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            logWarning("No game controllers: %s", SDL_GetError());
            return;
        }
        devices.openPresent();
    }
    bool reachesGame(const SDL_Event& e) const {
        switch (e.type) {
            case SDL_KEYDOWN:
            case SDL_KEYUP:
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
            case SDL_CONTROLLERAXISMOTION:
                return true;
            case SDL_MOUSEMOTION:
                return mouseDown;
            default:
                return false;
        }
    }

    // Returns false once the loop is to end.
    bool frame();
};

#ifdef __EMSCRIPTEN__
WindowLoop* g_running = nullptr;

// The canvas's backing store follows the page's size and the screen's density, capped; the window's
// size is that store, so SDL's renderer and its events agree with it.
void fitCanvas(SDL_Window* window) {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size("#canvas", &cssW, &cssH);
    WindowSize want = canvasBackingSize(cssW, cssH, emscripten_get_device_pixel_ratio());
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    if (ww != want.width || wh != want.height) SDL_SetWindowSize(window, want.width, want.height);
}
#endif

bool WindowLoop::frame() {
    Director& d = Director::get();
#ifdef __EMSCRIPTEN__
    fitCanvas(window);
#endif
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (reachesGame(e)) finishLaunch();
        if (e.type == SDL_KEYDOWN && (e.key.keysym.sym == SDLK_F11 ||
                                      (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))) {
            if (!e.key.repeat) {
                bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            }
            continue;
        }
        if (devices.handle(e, d.input())) continue;
        switch (e.type) {
            case SDL_QUIT:
                g_quit = true;
                break;
            case SDL_WINDOWEVENT:
                handleWindowEvent(e.window);
                {
                    int oldW = pw, oldH = ph;
                    SDL_GetRendererOutputSize(sdl, &pw, &ph);
                    d.setFrameSize(pw, ph);
                    if (pw != oldW || ph != oldH) logViewport(d);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                mouseDown = true;
                d.input().touchBegan(0, toPoint(float(e.button.x), float(e.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown) break;
                d.input().touchMoved(0, toPoint(float(e.motion.x), float(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                mouseDown = false;
                d.input().touchEnded(0, toPoint(float(e.button.x), float(e.button.y)));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Finger ids start above the mouse's 0 so both can be down at once.
                int id = 1 + int(e.tfinger.fingerId & 0x7fffffff);
                Vec2 p = d.pixelToPoint({e.tfinger.x * float(pw), e.tfinger.y * float(ph)});
                if (e.type == SDL_FINGERDOWN) d.input().touchBegan(id, p);
                if (e.type == SDL_FINGERMOTION) d.input().touchMoved(id, p);
                if (e.type == SDL_FINGERUP) d.input().touchEnded(id, p);
                break;
            }
            default:
                break;
        }
    }
    if (g_signalled) g_quit = true;
    Uint64 now = SDL_GetPerformanceCounter();
    double elapsed = double(now - last) / double(freq);
    last = now;
    if (!d.isAnimating()) {
        backlog = 0;
#ifndef __EMSCRIPTEN__
        if (!g_quit) SDL_Delay(16);
#endif
        return !g_quit;
    }
    backlog += elapsed;
    int ticks = 0;
    if (backlog >= Director::kTick) finishLaunch();
    while (backlog >= Director::kTick && ticks < Director::kMaxCatchUpTicks) {
        if (opts.beforeTick) opts.beforeTick();
        app.beforeTick();
        d.tick();
        backlog -= Director::kTick;
        ++ticks;
    }
    // Nothing due yet (no vsync to wait on): give the time back rather than spin.
#ifndef __EMSCRIPTEN__
    if (ticks == 0 && backlog < Director::kTick * 0.5) SDL_Delay(1);
#endif
    // Too far behind: slow down instead of spiralling.
    if (ticks == Director::kMaxCatchUpTicks && backlog > Director::kTick) backlog = 0;
    // A resize replaces the window's surface; the renderer blends its large fills straight into it.
    if (software && d.renderer()) d.renderer()->setSoftwareSurface(SDL_GetWindowSurface(window));
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    d.drawFrame();
    SDL_RenderPresent(sdl);
    launch.reportFirstFrame();
    finishLaunch();
    // The launch's pictures nobody took are dropped once decoded; a later load reads them again.
    if (launchFinished && prefetch && prefetch->pending() && prefetch->decoded() == prefetch->queued())
        prefetch->discard();
    if (opts.maxFrames > 0 && ++frames >= opts.maxFrames) g_quit = true;
    return !g_quit;
}

#ifdef __EMSCRIPTEN__
void webFrame(void* l) {
    auto* loop = static_cast<WindowLoop*>(l);
    if (loop->frame()) return;
    emscripten_cancel_main_loop();
    g_running = nullptr;
    loop->app.willTerminate();
}
#endif
}  // namespace

#ifdef __EMSCRIPTEN__
// The page calls this when it is hidden or shown: a hidden page draws no frames, so the game must
// pause and save at once, not at its next frame.
extern "C" EMSCRIPTEN_KEEPALIVE void ironhail_page_hidden(int hidden) {
    if (g_running) g_running->setBackground(hidden != 0);
}
#endif

namespace {
bool softwareRenderer(SDL_Renderer* sdl, SDL_Window* window) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(sdl, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) == 0) return false;
    const SDL_Surface* surface = SDL_GetWindowSurface(window);
    logDebug("Software renderer: large fills blended straight into the window's %s surface",
             surface ? SDL_GetPixelFormatName(surface->format->format) : "missing");
    return true;
}
}  // namespace

void requestQuit() {
    g_quit = true;
}

int runWindowed(AppDelegate& app, const WindowOptions& opts) {
    LaunchClock launch;
#ifndef __EMSCRIPTEN__
    // The first screen's pictures decode on workers while the window and its renderer open; the
    // launch takes each from there, waiting for it if need be. (The browser has no threads to do it.)
    // IRONHAIL_LAUNCH_PREFETCH=0 leaves it out, for measuring what it saves.
    ImagePrefetch firstPictures;
    const char* prefetchSwitch = SDL_getenv("IRONHAIL_LAUNCH_PREFETCH");
    if (!prefetchSwitch || std::string(prefetchSwitch) != "0") firstPictures.start(app.launchPictures());
#endif
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        logError("Cannot start video: %s", SDL_GetError());
        return 1;
    }
    SignalGuard signals;
    g_signalled = 0;
    launch.video = SDL_GetPerformanceCounter();
#ifdef __EMSCRIPTEN__
    // The page's size and density set the canvas (fitCanvas), not SDL.
    Uint32 flags = 0;
#else
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#endif
    if (opts.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    WindowSize size = firstWindowSize(opts);
    SDL_Window* window = SDL_CreateWindow(opts.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          size.width, size.height, flags);
    if (!window) {
        logError("Cannot open a window: %s", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    launch.window = SDL_GetPerformanceCounter();
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdl) sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl) {
        logError("Cannot create a renderer: %s", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    launch.renderer = SDL_GetPerformanceCounter();
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(sdl, &pw, &ph);
    Renderer renderer(sdl);
    Director& d = Director::get();
    d.setFrameSize(pw, ph);
    d.setRenderer(&renderer);
    logViewport(d);

    int code = 0;
    if (!app.didFinishLaunching()) {
        code = 1;
        g_quit = true;
    }
    launch.app = SDL_GetPerformanceCounter();

#ifdef __EMSCRIPTEN__
    // The browser owns the loop and calls a frame per display refresh; this call never returns, and the
    // loop, the window and the renderer live as long as the page.
    auto* loop = new WindowLoop{app, opts, window, sdl, pw, ph};
    loop->software = softwareRenderer(sdl, window);
    loop->launch = launch;
    g_running = loop;
    static_cast<void>(code);
    emscripten_set_main_loop_arg(webFrame, loop, 0, 1);
#else
    WindowLoop loop{app, opts, window, sdl, pw, ph};
    loop.software = softwareRenderer(sdl, window);
    loop.launch = launch;
    loop.prefetch = &firstPictures;
    while (loop.frame()) {
    }
#endif
    app.willTerminate();
    d.reset();
    d.setRenderer(nullptr);
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return code;
}

}  // namespace eng
