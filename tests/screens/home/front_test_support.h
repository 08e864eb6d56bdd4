#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/sprite_frame.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "screens/home/ui_home_scene.h"
#include "screens/map/map_button_data.h"
#include "screens/map/ui_map_info_layer.h"
#include "screens/map/ui_map_scene.h"
#include "screens/upgrade/ui_weapon_upgrade_scene.h"
#include "tests/screens/hud/hud_test_support.h"

namespace ih_test {

// The screens between launch and a game, on fresh records with a recording host and silent audio.
class FrontWorld : public HudWorld {
  protected:
    void SetUp() override {
        HudWorld::SetUp();
        flags()->m_CurrentStage = -1;
        UIMapScene::wayPointCounter = 1;
    }
    void setProgress(int p) {
        profile()->m_Progress = p;
        profile()->SaveProgress();
    }
    void setNewPlayer(int n) {
        profile()->m_NewPlayer = n;
        profile()->SaveNewPlayer();
    }
    // The home screen as the launch shows it, with its panel slid in.
    UIHomeScene* showHome() {
        eng::Director::get().runWithScene(UIHomeScene::createScene());
        ticks(1);
        seconds(2);
        return home();
    }
    // A map page as the home screen's start button shows it, with every path drawn.
    UIMapScene* showMap(int page, bool animate = false) {
        eng::Scene* scene = UIMapScene::createScene(page);
        UIMapScene* m = UIMapScene::inScene(scene);
        if (animate)
            m->ShowWapPointAnim();
        else
            m->ShowWapPointAll();
        eng::Director::get().runWithScene(scene);
        ticks(1);
        return map();
    }
    static eng::Scene* running() { return eng::Director::get().runningScene(); }
    template <class T>
    static T* find(eng::Node* root) {
        T* found = nullptr;
        if (root)
            root->walkInDrawOrder([&](eng::Node* n) {
                if (!found) found = dynamic_cast<T*>(n);
            });
        return found;
    }
    static UIHomeScene* home() { return find<UIHomeScene>(running()); }
    static UIMapScene* map() { return UIMapScene::inScene(running()); }
    static UIMapInfoLayer* info() { return find<UIMapInfoLayer>(running()); }
    static bool inGame() { return GameScene::current() && GameScene::current()->isRunning(); }
    static UIWeaponUpgradeScene* upgrade() { return dynamic_cast<UIWeaponUpgradeScene*>(running()); }
    // On the upgrade scene that a start leads to: waits for its opening and presses its start.
    void startFromUpgrade() {
        ASSERT_NE(upgrade(), nullptr) << "a start goes through the weapon upgrade scene";
        seconds(UIWeaponUpgradeLayer::kOpeningTime + 0.1f);
        tap(upgrade()->layer->m_StartButton.get());
        ticks(1);
    }
    // Whether the sprite shows the frame of that name.
    static bool shows(const eng::Sprite* s, const std::string& frame) {
        eng::SpriteFrame* f = eng::SpriteFrameCache::shared().find(frame);
        return s && f && s->showsFrame(f);
    }
    // Children of `parent` drawn with the frame.
    static int countFrame(const eng::Node* parent, const std::string& frame) {
        int n = 0;
        for (eng::Node* c : parent->children())
            if (shows(dynamic_cast<eng::Sprite*>(c), frame)) ++n;
        return n;
    }
    // Whether a screen point lies on the part's picture where its mask is set.
    static bool maskedAt(const eng::Sprite* part, eng::Vec2 world) {
        eng::Vec2 p = part->convertToNodeSpace(world);
        const eng::Size& s = part->contentSize();
        if (p.x < 0 || p.y < 0 || p.x > s.width || p.y > s.height) return false;
        int row = int((459 - p.y - 40) / 8), col = int((p.x - 20) / 8);
        return MapButtonData::GetInstance()->GetButtonData(part->tag(), row, col) != 0;
    }
    // A screen point on the picture of a map part that this part's mask alone covers (inMask), or that
    // no part's mask covers.
    static eng::Vec2 pointOnPart(const eng::Sprite* part, bool inMask) {
        for (int r = 0; r < MapButtonData::kRows; ++r)
            for (int c = 0; c < MapButtonData::kCols; ++c) {
                // The centre of cell (r, c) in the part's own points, y up.
                eng::Vec2 at = part->convertToWorldSpace({24.0f + 8.0f * float(c), 415.0f - 8.0f * float(r)});
                if (maskedAt(part, at) != inMask) continue;
                bool others = false;
                for (eng::Node* n : part->parent()->children()) {
                    auto* other = dynamic_cast<eng::Sprite*>(n);
                    if (other && other != part && other->tag() >= 0 && other->tag() < 16)
                        others = others || maskedAt(other, at);
                }
                if (!others) return at;
            }
        ADD_FAILURE() << "no such cell";
        return {};
    }
    std::vector<std::string> pagesOf(const std::string& method) const {
        std::vector<std::string> out;
        for (const auto& c : callsOf(method))
            if (!c.args.empty()) out.push_back(c.args[0].s);
        return out;
    }
};

}  // namespace ih_test
