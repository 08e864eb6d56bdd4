// 2000 sprites from one sheet, rotating and scaling: what the engine spends per frame on transforms and
// vertex building, against the same quads handed to SDL_RenderGeometry as precomputed vertices, and
// against the very arrays the engine handed to SDL for one of its frames, submitted again raw.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

namespace {

constexpr int kSprites = 2000;

// A small target keeps the software rasteriser out of the measurement: nearly every quad is clipped,
// so what is left is our per-sprite work plus SDL's submission.
struct Target {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ~Target() {
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
};

eng::Texture* sheetTexture() {
    std::vector<uint8_t> px(256 * 256 * 4, 200);
    return eng::Texture::createFromRGBA(256, 256, px.data());
}

struct SpriteField {
    eng::RefPtr<eng::Scene> scene;
    std::vector<eng::Sprite*> sprites;
    SpriteField() {
        eng::Director::get().setFrameSize(1365, 768);
        scene.reset(eng::Scene::create());
        eng::RefPtr<eng::Texture> tex(sheetTexture());
        std::vector<eng::RefPtr<eng::SpriteFrame>> frames;
        for (int i = 0; i < 16; ++i)
            frames.emplace_back(eng::SpriteFrame::create(
                tex.get(), {float(i % 4) * 64, float(i / 4) * 64, 48, 40}, i % 3 == 0, {2, -1}, {52, 44}));
        for (int i = 0; i < kSprites; ++i) {
            eng::Sprite* s = eng::Sprite::createWithFrame(frames[size_t(i) % frames.size()].get());
            s->setPosition(float(i % 50) * 27 + 20, float(i / 50) * 19 + 8);
            scene->addChild(s, i % 7);
            sprites.push_back(s);
        }
        eng::AutoreleasePool::drain();
    }
    void animate(int frame) {
        float t = float(frame) * (1.0f / 60.0f);
        for (size_t i = 0; i < sprites.size(); ++i) {
            sprites[i]->setRotation(t * 90.0f + float(i));
            sprites[i]->setScale(1.0f + 0.25f * std::sin(t + float(i) * 0.01f));
        }
    }
    // The rotation and scale of every sprite at `frame`, to be set again without computing them.
    struct Pose {
        std::vector<float> rotation, scale;
    };
    Pose pose(int frame) {
        animate(frame);
        Pose p;
        for (eng::Sprite* s : sprites) {
            p.rotation.push_back(s->rotation());
            p.scale.push_back(s->scale());
        }
        return p;
    }
    void apply(const Pose& p) {
        for (size_t i = 0; i < sprites.size(); ++i) {
            sprites[i]->setRotation(p.rotation[i]);
            sprites[i]->setScale(p.scale[i]);
        }
    }
};

void BM_SpriteFrameThroughEngine(benchmark::State& state) {
    Target target;
    eng::Renderer renderer(target.sdl);
    SpriteField field;
    int frame = 0;
    for (auto _ : state) {
        field.animate(frame++);
        renderer.beginFrame(1.0f, 768.0f);
        field.scene->visit(renderer, eng::Affine::identity());
        renderer.flush();
    }
    state.counters["ns_per_sprite"] = benchmark::Counter(
        double(kSprites), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["draw_calls"] = renderer.drawCallsThisFrame();
    state.counters["quads"] = renderer.quadsThisFrame();
}
BENCHMARK(BM_SpriteFrameThroughEngine)->Unit(benchmark::kMicrosecond);

// The engine's share alone: a renderer without an SDL target builds and batches but submits nothing.
void BM_SpriteTransformsAndVertices(benchmark::State& state) {
    eng::Renderer renderer(nullptr);
    SpriteField field;
    int frame = 0;
    for (auto _ : state) {
        field.animate(frame++);
        renderer.beginFrame(1.0f, 768.0f);
        field.scene->visit(renderer, eng::Affine::identity());
        renderer.flush();
    }
    state.counters["ns_per_sprite"] = benchmark::Counter(
        double(kSprites), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SpriteTransformsAndVertices)->Unit(benchmark::kMicrosecond);

void BM_SpriteFramePrecomputed(benchmark::State& state) {
    Target target;
    eng::Renderer renderer(target.sdl);
    SpriteField field;
    field.animate(0);
    // Capture the very vertices the engine builds, then submit them raw.
    std::vector<SDL_Vertex> verts;
    std::vector<int> idx;
    const eng::Affine world = eng::Affine::identity();
    for (eng::Sprite* s : field.sprites) {
        eng::Affine m = world * s->nodeToParentTransform();
        eng::Size cs = s->contentSize();
        const eng::Vec2 corners[4] = {{0, 0}, {cs.width, 0}, {0, cs.height}, {cs.width, cs.height}};
        const eng::Rect r = s->textureRect();
        const float u0 = r.minX() / 256, u1 = r.maxX() / 256, v0 = r.minY() / 256, v1 = r.maxY() / 256;
        const SDL_FPoint uvs[4] = {{u0, v1}, {u1, v1}, {u0, v0}, {u1, v0}};
        int base = int(verts.size());
        for (int k = 0; k < 4; ++k) {
            eng::Vec2 p = m.apply(corners[k]);
            verts.push_back({{p.x, 768.0f - p.y}, {255, 255, 255, 255}, uvs[k]});
        }
        for (int k : {0, 1, 2, 2, 1, 3}) idx.push_back(base + k);
    }
    SDL_Texture* tex = field.sprites[0]->texture()->sdlTexture(target.sdl);
    for (auto _ : state) {
        SDL_RenderGeometry(target.sdl, tex, verts.data(), int(verts.size()), idx.data(), int(idx.size()));
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_sprite"] = benchmark::Counter(
        double(kSprites), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SpriteFramePrecomputed)->Unit(benchmark::kMicrosecond);

// The engine's frame against the very arrays it handed to SDL for that frame, submitted again raw (the
// floor under it): 0 the engine (transforms, vertices, batches, submission), 1 the raw submission. Quads
// are not cut to the view here, so that both hand SDL all 2000 (the tiny target cuts them in SDL).
void BM_SpriteFrameSameArrays(benchmark::State& state) {
    Target target;
    eng::Renderer renderer(target.sdl);
    renderer.setClipping(false);
    SpriteField field;
    field.animate(0);
    auto frame = [&] {
        renderer.beginFrame(1.0f, 768.0f);
        field.scene->visit(renderer, eng::Affine::identity());
        renderer.flush();
    };
    renderer.setCapturing(true);
    frame();
    const std::vector<eng::Renderer::Submission> batches = renderer.captured();
    renderer.setCapturing(false);
    // Every frame moves every sprite, between two known poses; the poses are worked out beforehand,
    // as the raw side gets its arrays beforehand: what is timed is the engine taking the change in.
    const SpriteField::Pose poses[2] = {field.pose(1), field.pose(0)};
    int animated = 0;
    for (auto _ : state) {
        if (state.range(0) == 0) {
            field.apply(poses[animated++ % 2]);
            frame();
            continue;
        }
        for (const auto& b : batches) {
            SDL_Texture* tex = b.texture ? b.texture->sdlTexture(target.sdl) : nullptr;
            if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            SDL_RenderGeometryRaw(target.sdl, tex, b.xy.data(), 2 * sizeof(float),
                                  reinterpret_cast<const SDL_Color*>(b.colors.data()), sizeof(eng::Color4B),
                                  tex ? b.uv.data() : nullptr, 2 * sizeof(float), int(b.colors.size()),
                                  b.indices.data(), int(b.indices.size()), sizeof(int));
        }
        benchmark::ClobberMemory();
    }
    size_t vertices = 0;
    for (const auto& b : batches) vertices += b.colors.size();
    state.counters["ns_per_sprite"] = benchmark::Counter(
        double(kSprites), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["draw_calls"] = double(batches.size());
    state.counters["vertices"] = double(vertices);
    state.SetLabel(state.range(0) == 0 ? "engine" : "raw, same arrays");
}
BENCHMARK(BM_SpriteFrameSameArrays)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
