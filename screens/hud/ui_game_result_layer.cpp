/*
 * Builds a result box for the dialog type given at creation and turns its one button into the
 * start of another game. init() only stores the type and blocks touches and the back key; the
 * picture appears when ShowDialog() is called, which reads the coin figures from the shared data
 * pool once. They are not refreshed later, so they must be final, and not yet cleared, at that
 * call. OnOKBtnClick() asks NextStage() for the target, lifts the pause and hands over to
 * IngameFlow.
 */
#include "screens/hud/ui_game_result_layer.h"

#include <string>

#include "common/data_pool.h"
#include "data/player_info_data.h"
#include "data/ui_event_data.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "game/audio/voice_con.h"
#include "screens/hud/hud_parts.h"
#include "screens/hud/ingame_flow.h"
#include "screens/hud/ui_exit_game_layer.h"

namespace {
// Highest 0-based index a win can lead to: after stage 15 the button offers stage 15 again.
constexpr int kLastStage = 15;
}

UIGameResultLayer* UIGameResultLayer::create(int dialogType) {
    return eng::createWith<UIGameResultLayer>(dialogType);
}

bool UIGameResultLayer::init(int dialogType) {
    if (!Layer::init()) return false;
    m_DialogType = dialogType;
    hud_parts::swallowAllTouches(this);
    // The back key stops here: the choice is made with the button.
    UIExitGameLayer* keys = UIExitGameLayer::create();
    // An empty lambda still counts as a set callback, so the key is swallowed; with no callback at
    // all it would open the quit alert.
    keys->SetCallback([] {});
    addChild(keys);
    return true;
}

void UIGameResultLayer::ShowDialog() {
    // A repeated call starts over: the old box leaves the tree with its children, then the
    // references to its parts are dropped.
    if (m_Content) m_Content->removeFromParent(true);
    m_Content.reset();
    m_OkButton.reset();
    m_CoinsLabel.reset();
    m_BestLabel.reset();
    auto* pool = Common::DataPool::GetInstance();
    auto* info = dynamic_cast<PlayerInfoData*>(pool->GetData("PlayerInfoData"));
    auto* flags = dynamic_cast<UIEventData*>(pool->GetData("UIEventData"));

    const char* box = nullptr;
    const char* title = nullptr;
    const char* text = nullptr;
    const char* button = nullptr;
    switch (m_DialogType) {
        case kGameWin:
            box = "pop_up_fancy_box_bg2.png";
            title = "gamepass_title_text_mission_complete.png";
            text = "gamepass_text_mission_complete.png";
            button = "next_challenge_btn.png";
            break;
        case kGameLose:
            box = "pop_up_fancy_box_bg1.png";
            title = "gamepass_title_text_mission_failure.png";
            text = "gamepass_text_mission_failure.png";
            button = "mission_map_tryagain_btn.png";
            break;
        case kUnlimitedOver:
            box = "pop_up_fancy_box_bg1.png";
            title = "unlimited_title_text.png";
            text = "unlimited_description_text.png";
            button = "gamepass_try_again_btn.png";
            break;
        default:
            eng::log("can not init dialog, are you forgot to set dialog type?");
            // By now the old box is gone and nothing new has been added, so the widget members
            // stay null for an unknown type.
            return;
    }

    eng::Director& d = eng::Director::get();
    eng::Vec2 o = d.visibleOrigin();
    eng::Size v = d.visibleSize();
    eng::Vec2 centre = o + eng::Vec2(v.width * 0.5f, v.height * 0.5f);
    addChild(hud_parts::makeMask(), -1);

    m_Content.reset(eng::Sprite::createWithFrameName(box));
    m_Content->setAnchor({0.5f, 0.5f});
    m_Content->setPosition(centre);
    addChild(m_Content.get());
    const eng::Size bs = m_Content->contentSize();
    // Box space: screen positions are turned into it so the box carries everything.
    eng::Vec2 boxOrigin = centre - eng::Vec2(bs.width * 0.5f, bs.height * 0.5f);
    auto place = [&](const char* frame, eng::Vec2 screenAt) {
        eng::Sprite* s = eng::Sprite::createWithFrameName(frame);
        s->setAnchor({0.5f, 0.5f});
        // With a box of 600 by 400, boxOrigin lies 300 left of and 200 below the centre, so a
        // sprite wanted at centre + (0, 70) gets the box position (300, 270).
        s->setPosition(screenAt - boxOrigin);
        m_Content->addChild(s);
        return s;
    };
    eng::Sprite* titleSprite = eng::Sprite::createWithFrameName(title);
    titleSprite->setAnchor({0.5f, 0.5f});
    titleSprite->setPosition(bs.width * 0.5f, bs.height - 70);
    m_Content->addChild(titleSprite);

    int gameMoney = info ? int(info->m_GameMoney) : 0;
    if (m_DialogType == kUnlimitedOver) {
        place(text, centre + eng::Vec2(0, 70));
        eng::Sprite* run = place("unlimited_coins_display.png", centre + eng::Vec2(-150, -70));
        m_CoinsLabel.reset(hud_parts::makeDigits(flags ? flags->m_UnlimitedMoney : 0));
        m_CoinsLabel->setAnchor({0.5f, 0.5f});
        m_CoinsLabel->setPosition(run->contentSize().width * 0.5f, run->contentSize().height * 0.5f - 45);
        run->addChild(m_CoinsLabel.get());
        eng::Sprite* best = place("gaming_scene_highest_score.png", centre + eng::Vec2(110, -80));
        // This is the stored best, so a run that beat it has to be written to m_TopMoney before
        // the box is built.
        m_BestLabel.reset(hud_parts::makeDigits(info ? int(info->m_TopMoney) : 0));
        m_BestLabel->setAnchor({0, 0.5f});
        m_BestLabel->setPosition(best->contentSize().width + 25, best->contentSize().height * 0.5f - 15);
        best->addChild(m_BestLabel.get());
    } else {
        bool won = m_DialogType == kGameWin;
        place(text, centre + (won ? eng::Vec2(-50, 50) : eng::Vec2(0, 30)));
        eng::Sprite* coins =
            place("coins_box_big.png", centre + (won ? eng::Vec2(-30, -50) : eng::Vec2(0, -80)));
        m_CoinsLabel.reset(hud_parts::makeDigits(gameMoney));
        m_CoinsLabel->setAnchor({0.5f, 0.5f});
        m_CoinsLabel->setPosition(coins->contentSize().width * 0.5f, coins->contentSize().height * 0.5f - 15);
        coins->addChild(m_CoinsLabel.get());
    }

    m_OkButton.reset(QalButton::create(button, "", "", true));
    const eng::Size btn = m_OkButton->contentSize();
    // The button sits lower after a win: for a height of 80, y is -40 there and -20 for the other
    // results.
    float y = m_DialogType == kGameWin ? -btn.height * 0.5f : -btn.height * 0.25f;
    m_OkButton->setPosition(bs.width * 0.5f, y);
    m_OkButton->AddTouchEventListener([this](eng::Node* s, TouchEventType t) { OnOKBtnClick(s, t); });
    m_Content->addChild(m_OkButton.get());
}

int UIGameResultLayer::NextStage() const {
    auto* pool = Common::DataPool::GetInstance();
    auto* info = dynamic_cast<PlayerInfoData*>(pool->GetData("PlayerInfoData"));
    auto* flags = dynamic_cast<UIEventData*>(pool->GetData("UIEventData"));
    int stage = flags ? flags->m_CurrentStage : 0;
    if (m_DialogType == kUnlimitedOver) return 99;
    if (m_DialogType != kGameWin || !info) return stage;
    // On to the next stage once the progress has opened it.
    int next = stage + 1;
    // A stage is open when its index lies below m_Progress. After winning stage 4 with progress 6,
    // 5 < 6 leads on to stage 5; with progress 5 the answer stays 4.
    return next <= kLastStage && next < int(info->m_Progress) ? next : stage;
}

void UIGameResultLayer::OnOKBtnClick(eng::Node*, TouchEventType type) {
    // m_Done lets only the first release through, so a double tap cannot start two games.
    if (type != TouchReleaseUp || m_Done) return;
    m_Done = true;
    VoiceCon::shared()->playEffect("wav/click.mp3");
    int next = NextStage();
    if (m_DialogType == kGameWin) {
        // The map would have shown the opened stage; nothing is left to animate.
        auto* flags = dynamic_cast<UIEventData*>(Common::DataPool::GetInstance()->GetData("UIEventData"));
        if (flags) flags->m_NewStageUnlocked = false;
    }
    // The director, music and effects may still be paused from the end of the game; they are
    // resumed before the scene changes so the next game does not start frozen.
    eng::Director::get().resume();
    VoiceCon::shared()->resumeMusic();
    eng::AudioEngine::shared().resumeAllEffects();
    IngameFlow::StartStage(next);
}
