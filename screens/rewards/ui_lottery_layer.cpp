/*
 * Runs a lottery wheel whose outcome is settled before it turns. A press of the start button
 * resets the angle, draws the award and its target angle, takes a spin from the player and sets
 * spinning; from then on update drives the wheel until EndSpin pays the award. Start and back are
 * both ignored while spinning is true. The angle, slow time, sound timer and light flag are static
 * and so shared by every layer of this type, while the speed and the drawn award belong to the
 * instance.
 */
#include "screens/rewards/ui_lottery_layer.h"

#include <algorithm>

#include "common/data_pool.h"
#include "common/random_engine.h"
#include "data/player_info_data.h"
#include "data/player_weapon_data.h"
#include "data/ui_event_data.h"
#include "engine/audio/audio_engine.h"
#include "engine/scene/director.h"
#include "game/audio/voice_con.h"
#include "platform/sdk_call.h"
#include "screens/dialogs/ui_dialog_layer.h"
#include "screens/hud/hud_parts.h"
#include "screens/hud/ui_exit_game_layer.h"
#include "screens/rewards/lottery_notice.h"
#include "ui/kit/qal_plist_loader.h"

namespace {
constexpr const char* kSheet = "ui/Lottery.plist";
constexpr const char* kTurningSound = "wav/lottery_circling.mp3";
constexpr float kCreepSpeed = 3;
// Half the width of the stopping window. It is 25 degrees wide in all, so creeping by 3 an update
// cannot step over it.
constexpr float kWindow = 12.5f;

Common::DataPool* pool() {
    return Common::DataPool::GetInstance();
}
}  // namespace

float UILotteryLayer::spinAngle = 0;
float UILotteryLayer::slowTime = 0;
float UILotteryLayer::soundTimer = -1;
bool UILotteryLayer::lightFlag = true;

UILotteryLayer* UILotteryLayer::create() {
    return eng::createWith<UILotteryLayer>();
}

bool UILotteryLayer::init() {
    if (!Layer::init()) return false;
    hud_parts::swallowAllTouches(this);
    Common::QalPlistLoader::GetInstance()->AddPlist(kSheet);
    UpdataUI();
    scheduleUpdate();
    UIExitGameLayer* keys = UIExitGameLayer::create();
    keys->SetCallback([this] { OnBackKey(); });
    addChild(keys);
    return true;
}

void UILotteryLayer::onEnter() {
    Layer::onEnter();
    SDKCall::SceneEnter("UILotteryLayer");
    eng::AudioEngine::shared().preloadEffect(kTurningSound);
}

void UILotteryLayer::onExit() {
    SDKCall::SceneExit("UILotteryLayer");
    eng::AudioEngine::shared().unloadEffect(kTurningSound);
    Common::QalPlistLoader::GetInstance()->RemovePlist(kSheet);
    Layer::onExit();
}

// The wheel, its lights and the start button all sit here; with a board 1000 by 600 it is (220,
// 300). UpdataUI repeats the x formula for the pointer, so the two must change together.
eng::Vec2 UILotteryLayer::WheelCentre() const {
    const eng::Size bs = board ? board->contentSize() : eng::Size{};
    return {bs.width / 5 + 20, bs.height / 2};
}

void UILotteryLayer::UpdataUI() {
    // Without player data nothing is built and board stays null, which is why later methods test
    // it.
    if (!dynamic_cast<PlayerInfoData*>(pool()->GetData("PlayerInfoData"))) return;
    eng::Director& d = eng::Director::get();
    const eng::Vec2 o = d.visibleOrigin();
    const eng::Size v = d.visibleSize();

    eng::Sprite* bg = eng::Sprite::create("ui/menu_bg.jpg.webp");
    bg->setAnchor({0.5f, 0.5f});
    bg->setPosition(o + eng::Vec2(v.width / 2, v.height / 2));
    addChild(bg, 0);

    m_BackButton.reset(QalButton::create("back_btn.png", "", "", true));
    m_BackButton->setPosition(o + eng::Vec2(v.width / 20, v.height * 9 / 10));
    m_BackButton->AddTouchEventListener([this](eng::Node* s, TouchEventType t) { OnBackBtnClick(s, t); });
    addChild(m_BackButton.get());

    board.reset(eng::Sprite::createWithFrameName("lottery_background.png"));
    board->setAnchor({0.5f, 0.5f});
    board->setPosition(o + eng::Vec2(v.width / 2 + 50, v.height / 2));
    addChild(board.get());
    const eng::Size bs = board->contentSize();
    const eng::Vec2 k = WheelCentre();

    turnTable.reset(eng::Sprite::createWithFrameName("lottery_circle_board.png"));
    turnTable->setAnchor({0.5f, 0.5f});
    turnTable->setPosition(k);
    board->addChild(turnTable.get(), 1);
    ShowLight(true);
    m_BeginButton.reset(QalButton::create("lottery_board_start.png", "", "", true));
    m_BeginButton->setPosition(k);
    m_BeginButton->AddTouchEventListener([this](eng::Node* s, TouchEventType t) { OnBeginBtnClick(s, t); });
    board->addChild(m_BeginButton.get(), 3);
    eng::Sprite* pointer = eng::Sprite::createWithFrameName("lottery_triangle.png");
    pointer->setAnchor({0.5f, 0.5f});
    pointer->setPosition(bs.width / 5 + 20, bs.height - 10);
    board->addChild(pointer, 2);

    UpdateLabel();
}

void UILotteryLayer::UpdateLabel() {
    auto* info = dynamic_cast<PlayerInfoData*>(pool()->GetData("PlayerInfoData"));
    if (!board || !info) return;
    const eng::Size bs = board->contentSize();
    auto put = [&](int tag, int value, float y) {
        board->removeChildByTag(tag);
        eng::LabelAtlas* label = hud_parts::makeDigits(value);
        label->setAnchor({0.5f, 0.5f});
        label->setPosition(bs.width - 150, y);
        board->addChild(label, 0, tag);
    };
    put(kLotteryTimeTag, info->GetLotteryTime(), 70);
    put(kFreeLotteryTag, info->GetFreeLottery(), 150);
}

void UILotteryLayer::ShowLight(bool first) {
    if (!board) return;
    // Only one light image at a time, whatever was shown before.
    for (eng::RefPtr<eng::Sprite>* slot : {&boardLight1, &boardLight2}) {
        if (*slot) (*slot)->removeFromParent(true);
        slot->reset();
    }
    eng::RefPtr<eng::Sprite>& slot = first ? boardLight1 : boardLight2;
    slot.reset(eng::Sprite::createWithFrameName(first ? "lottery_board1.png" : "lottery_board2.png"));
    slot->setAnchor({0.5f, 0.5f});
    slot->setPosition(WheelCentre());
    board->addChild(slot.get());
}

// lightTimer starts at 2, above either period, so the first update swaps the light at once. After
// that the lights alternate every 1.5 seconds, or every 0.5 while the wheel turns.
void UILotteryLayer::SwitchLight(float dt) {
    lightTimer += dt;
    const float period = spinning ? 0.5f : 1.5f;
    if (lightTimer < period) return;
    lightTimer = 0;
    ShowLight(lightFlag);
    lightFlag = !lightFlag;
}

void UILotteryLayer::update(float dt) {
    SwitchLight(dt);
    if (spinning) RotateTurnTable(dt);
}

bool UILotteryLayer::IsLotteryTime() const {
    auto* info = dynamic_cast<PlayerInfoData*>(pool()->GetData("PlayerInfoData"));
    return info && (info->GetFreeLottery() != 0 || info->GetLotteryTime() > 0);
}

// Relies on IsLotteryTime having passed, since the held count is lowered without a test of its
// own. The free spin goes first and is cleared to 0, so using it costs no held spin.
void UILotteryLayer::MinCount() {
    auto* info = dynamic_cast<PlayerInfoData*>(pool()->GetData("PlayerInfoData"));
    if (!info) return;
    if (info->GetFreeLottery() != 0)
        info->SetFreeLottery(PlayerInfoData::SafeInt(0));
    else
        info->SetLotteryTime(PlayerInfoData::SafeInt(info->GetLotteryTime() - 1));
}

// awardKind and targetAngle must come from the same draw, or the wheel would stop on a sector
// other than the one paid.
void UILotteryLayer::RandomAward() {
    awardKind = lottery::AwardForDraw(Common::RandomEngine::RandSmallInt(1, lottery::kDrawEnd));
    targetAngle = lottery::AngleOf(awardKind);
    if (auto* flags = dynamic_cast<UIEventData*>(pool()->GetData("UIEventData")))
        flags->m_LotteryAward = awardKind;
}

void UILotteryLayer::AddAward(LotteryAward award) {
    if (int coins = lottery::CoinsOf(award); coins > 0) {
        if (auto* info = dynamic_cast<PlayerInfoData*>(pool()->GetData("PlayerInfoData")))
            info->AddMoney(PlayerInfoData::SafeInt(coins));
        return;
    }
    if (int s = lottery::SkillOf(award); s >= 0) {
        if (auto* weapons = dynamic_cast<PlayerWeaponData*>(pool()->GetData("PlayerWeaponData")))
            weapons->SetSkillCount(s, PlayerWeaponData::SafeInt(weapons->GetSkillCount(s) + 1));
    }
}

void UILotteryLayer::OnBeginBtnClick(eng::Node*, TouchEventType type) {
    if (type != TouchReleaseUp || spinning) return;
    hud_parts::playClick();
    SDKCall::CountStatistics("lottery_click_times");
    if (!IsLotteryTime()) {
        showLotteryNotice(this, UIDialogLayer::kNoLottery);
        return;
    }
    if (turnTable) turnTable->setRotation(0);
    // A spin cut short elsewhere (the scene replaced) must not shorten this one.
    spinAngle = 0;
    slowTime = 0;
    RandomAward();
    MinCount();
    UpdateLabel();
    spinning = true;
}

// A soundTimer of -1 plays at once; otherwise the sound repeats only when more than period seconds
// have passed since the last one. RotateTurnTable adds the time after each call.
void UILotteryLayer::PlayTurningSound(float period) {
    if (soundTimer != -1 && soundTimer <= period) return;
    soundTimer = 0;
    VoiceCon::shared()->playEffect(kTurningSound);
}

void UILotteryLayer::RotateTurnTable(float dt) {
    // Speed falls by 10 a second from 30, so the creeping speed of 3 is reached after about 2.7
    // seconds. It is added per update and not scaled by dt, so the distance turned depends on the
    // frame rate.
    spinSpeed = std::max(spinSpeed - 10 * dt, kCreepSpeed);
    if (spinSpeed > kCreepSpeed) {
        spinAngle += spinSpeed;
        if (turnTable) turnTable->setRotation(spinAngle);
        PlayTurningSound(0.166f);
    } else {
        spinAngle += kCreepSpeed;
        slowTime += dt;
        // The creep must last over 2 seconds and the angle must lie in the window: for a target of
        // 90, between 77.5 and 102.5.
        if (slowTime > 2 && spinAngle > targetAngle - kWindow && spinAngle < targetAngle + kWindow)
            EndSpin();
        else if (turnTable)
            turnTable->setRotation(spinAngle);
        PlayTurningSound(0.3f);
    }
    soundTimer += dt;
    // Keeps the angle comparable with targetAngle; one subtraction is enough because an update
    // adds at most 30.
    if (spinAngle >= 360) spinAngle -= 360;
}

void UILotteryLayer::EndSpin() {
    if (turnTable) turnTable->setRotation(spinAngle);
    const LotteryAward won = awardKind;
    AddAward(won);
    spinning = false;
    // Back to the starting speed, without which the next spin would begin at a creep.
    spinSpeed = 30;
    targetAngle = 0;
    lightTimer = 2;
    awardKind = LotteryNone;
    spinAngle = 0;
    slowTime = 0;
    // All effects are stopped before the win sound starts; the other way round would silence it
    // too.
    VoiceCon::shared()->stopAllEffect();
    soundTimer = -1;
    showLotteryNotice(this, UIDialogLayer::kLotteryAward);
    VoiceCon::shared()->playEffect("wav/lottery_win.mp3");
}

// Also reached from the back key through OnBackKey, with a null sender.
void UILotteryLayer::OnBackBtnClick(eng::Node*, TouchEventType type) {
    if (type != TouchReleaseUp || spinning) return;
    hud_parts::playClick();
    // The callback may drop the layer, so this reference keeps it alive until its own removal is
    // done.
    eng::RefPtr<UILotteryLayer> keep(this);
    if (m_CloseCallback) {
        std::function<void()> callback = m_CloseCallback;
        callback();
    }
    removeFromParent(true);
}
