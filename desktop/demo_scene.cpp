/*
 * Paints one small tile texture and fills the visible area with a grid of sprites that share it,
 * each turning at its own rate. The launch handler builds the scene and its layer and gives the
 * scene to the director; the layer's update then turns the tiles. Going to the background stops
 * the director's animation, and coming back starts it again.
 */
#include "desktop/demo_scene.h"

#include <vector>

#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

namespace desktop {
namespace {

eng::Texture* tileTexture() {
    constexpr int n = 32;
    std::vector<uint8_t> px(n * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            uint8_t* p = &px[(y * n + x) * 4];
            bool edge = x < 2 || y < 2 || x >= n - 2 || y >= n - 2;
            // Inside the two-texel border x and y run from 2 to 29, so red peaks at 120 + 116 =
            // 236 and green at 80 + 145 = 225, both within a byte.
            p[0] = edge ? 30 : uint8_t(120 + x * 4);
            p[1] = edge ? 30 : uint8_t(80 + y * 5);
            p[2] = edge ? 40 : 200;
            p[3] = 255;
        }
    return eng::Texture::createFromRGBA(n, n, px.data());
}

class DemoLayer : public eng::Layer {
  public:
    static DemoLayer* create() { return eng::createWith<DemoLayer>(); }
    bool init() override {
        if (!Layer::init()) return false;
        eng::Texture* tex = tileTexture();
        if (!tex) return false;
        eng::Size vs = eng::Director::get().visibleSize();
        for (int row = 0; row < 6; ++row)
            for (int col = 0; col < 12; ++col) {
                eng::Sprite* s = eng::Sprite::createWithTexture(tex);
                s->setPosition(vs.width * (col + 0.5f) / 12, vs.height * (row + 0.5f) / 6);
                s->setScale(1.5f + 0.1f * float(row));
                addChild(s);
                tiles_.push_back(s);
            }
        scheduleUpdate();
        return true;
    }
    void update(float dt) override {
        float k = 30;
        // Speed follows creation order: 30 for the first tile and 3 more for each next one, up to
        // 243 for the 72nd.
        for (eng::Sprite* s : tiles_) {
            s->setRotation(s->rotation() + k * dt);
            k += 3;
        }
    }

  private:
    std::vector<eng::Sprite*> tiles_;
};

}  // namespace

bool DemoApp::didFinishLaunching() {
    eng::Scene* scene = eng::Scene::create();
    DemoLayer* layer = DemoLayer::create();
    if (!scene || !layer) return false;
    scene->addChild(layer);
    eng::Director::get().runWithScene(scene);
    return true;
}

void DemoApp::didEnterBackground() {
    eng::Director::get().stopAnimation();
}
void DemoApp::willEnterForeground() {
    eng::Director::get().startAnimation();
}

}  // namespace desktop
