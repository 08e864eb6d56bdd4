// What the upgrade screen's buttons do, and the mechanical arm that swaps the tank on the platform.
#include <cstdio>

#include "common/data_pool.h"
#include "data/player_info_data.h"
#include "data/player_weapon_data.h"
#include "data/ui_event_data.h"
#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "game/audio/voice_con.h"
#include "screens/hud/hud_parts.h"
#include "screens/hud/ingame_flow.h"
#include "screens/rewards/ui_lottery_layer.h"
#include "screens/upgrade/ui_weapon_upgrade_layer.h"

namespace {
PlayerWeaponData* weapons() {
    return dynamic_cast<PlayerWeaponData*>(Common::DataPool::GetInstance()->GetData("PlayerWeaponData"));
}
PlayerInfoData* info() {
    return dynamic_cast<PlayerInfoData*>(Common::DataPool::GetInstance()->GetData("PlayerInfoData"));
}
UIEventData* flags() {
    return dynamic_cast<UIEventData*>(Common::DataPool::GetInstance()->GetData("UIEventData"));
}
// Falls back to stage 0 when the event data is missing.
int storedStage() {
    UIEventData* f = flags();
    return f ? f->m_CurrentStage : 0;
}
}  // namespace

// Turns the finished screen into its in-game form: no lottery or back button, and a continue
// button in place of start. It reads m_StartButton and m_BottomPanel unchecked, so InitUI must
// have run before.
void UIWeaponUpgradeLayer::SetInGame(std::function<void()> callback) {
    m_BackCallback = std::move(callback);
    m_InGame = true;
    if (m_LotteryButton) m_LotteryButton->removeFromParent(true);
    if (m_BackButton) m_BackButton->removeFromParent(true);
    m_LotteryButton.reset();
    m_BackButton.reset();
    // Read before the old button is released, so that the new one takes exactly its place.
    const eng::Vec2 at = m_StartButton->position();
    m_StartButton->removeFromParent(true);
    m_StartButton.reset(QalButton::create("mission_map_continue_btn.png", "", "", true));
    m_StartButton->setPosition(at);
    m_StartButton->AddTouchEventListener([this](eng::Node*, TouchEventType t) {
        if (t == TouchReleaseUp) OnSceneBack();
    });
    m_BottomPanel->addChild(m_StartButton.get(), 0, kStartTag);
}

// The continue button, the back button and the back key meet here. In game the stored callback
// decides what happens; otherwise the stored stage picks between home and map, and m_Leaving lets
// just the first press switch scenes.
void UIWeaponUpgradeLayer::OnSceneBack() {
    hud_parts::playClick();
    if (m_InGame) {
        // The HUD removes this layer: keep it alive through the call.
        eng::RefPtr<UIWeaponUpgradeLayer> keep(this);
        // Calls a copy, so the running function survives if the member is replaced or destroyed
        // during the call.
        std::function<void()> back = m_BackCallback;
        if (back) back();
        return;
    }
    if (m_Leaving) return;
    m_Leaving = true;
    if (storedStage() == kUnlimitedStage)
        IngameFlow::GoHome();
    else
        IngameFlow::GoMap();
}

void UIWeaponUpgradeLayer::OnGameBegin(eng::Node*, TouchEventType type) {
    // m_Ready is set by InitAnimOver and ClearChangeTankAnim and cleared by InitArm, so presses
    // during the opening or a tank swap are ignored.
    if (type != TouchReleaseUp || !m_Ready) return;
    hud_parts::playClick();
    if (m_Starting || m_InGame) return;
    m_Starting = true;
    eng::Director::get().resume();
    IngameFlow::StartStage(storedStage());
}

void UIWeaponUpgradeLayer::OnAwardBtnClick(eng::Node*, TouchEventType type) {
    if (type != TouchReleaseUp) return;
    hud_parts::playClick();
    UILotteryLayer* lottery = UILotteryLayer::create();
    if (!lottery) return;
    // Re-reads the balance and the skill counts on closing, and lets the preview tank fire again
    // after the pause set below.
    lottery->SetCloseCallback([this] {
        UpdataMoney();
        UpdateSkill();
        if (m_Preview) m_Preview->m_PreviewPaused = false;
    });
    if (m_Preview) m_Preview->m_PreviewPaused = true;
    addChild(lottery, kLotteryDepth);
}

void UIWeaponUpgradeLayer::openDialog(int type) {
    UIDialogLayer* dialog = UIDialogLayer::create();
    dialog->SetDialogType(type);
    if (type == UIDialogLayer::kAutoUpgrade)
        dialog->SetDoneCallback([this] {
            UpdataMoney();
            UpdateWeapon();
        });
    addChild(dialog, kDialogDepth);
    m_Dialog = dialog;
    dialog->ShowDialog();
}

void UIWeaponUpgradeLayer::OnAutoUpgrade(eng::Node*, TouchEventType type) {
    if (type != TouchReleaseUp || !m_Ready) return;
    hud_parts::playClick();
    openDialog(UIDialogLayer::kAutoUpgrade);
}

// Buys one level for the pressed weapon. Too little money ends the press silently, a level at the
// maximum opens the dialog instead, and a negative level does neither.
void UIWeaponUpgradeLayer::OnWeaponBtnClick(eng::Node* sender, TouchEventType type) {
    if (type != TouchReleaseUp || !m_Ready || !sender) return;
    PlayerWeaponData* w = weapons();
    PlayerInfoData* p = info();
    if (!w || !p) return;
    hud_parts::playClick();
    // The tag is tank * 3 + slot as set by InitWeaponButton, so 7 means tank 2, slot 1.
    // UpdateWeapon below removes the pressed button, so take what you need from sender before
    // that.
    const int index = sender->tag();
    const int level = w->GetWeaponLevel(index);
    // Remembered even when the purchase then fails for lack of money.
    if (UIEventData* f = flags()) f->m_SelectIndex = index;
    if (level >= 0 && level < PlayerWeaponData::kMaxLevel) {
        // The price is looked up by the current level: going from 2 to 3 costs the entry for level
        // 2.
        const PlayerWeaponData::SafeInt cost = w->GetMoneyRequire(index, level);
        if (balance() < int(cost)) return;
        p->MinusMoney(cost);
        w->SetWeaponLevel(index, PlayerWeaponData::SafeInt(level + 1));
        UpdateWeapon();
    } else if (level >= PlayerWeaponData::kMaxLevel) {
        openDialog(UIDialogLayer::kUpgradeMax);
    }
}

// The new choice must be stored before UpdateWeapon and InitTankButton run, because both read
// m_SelectTank to pick the cards and the highlighted frame.
void UIWeaponUpgradeLayer::selectTank(int tank) {
    PlayerWeaponData* w = weapons();
    if (!w) return;
    // The sign is a child of the panel, not of a button, so it outlives the rebuild below and can
    // slide over.
    if (m_CurrentSign) m_CurrentSign->runAction(eng::MoveTo::create(0.1f, signHome(tank)));
    w->m_SelectTank = tank;
    w->SaveSelectTank();
    for (auto& b : m_TankButtons)
        if (b) b->removeFromParent(true);
    m_TankButtons.clear();
    UpdateWeapon();
    InitTankButton();
}

void UIWeaponUpgradeLayer::OnTankBtnClick(eng::Node* sender, TouchEventType type) {
    if (type != TouchReleaseUp || !m_Ready || m_InGame || !sender) return;
    PlayerWeaponData* w = weapons();
    if (!w) return;
    // Undoes the kTankTag offset given in InitTankButton; the range check then rejects tags that
    // belong to no tank.
    const int tank = sender->tag() - kTankTag;
    if (tank < 0 || tank >= PlayerWeaponData::kTanks) return;
    hud_parts::playClick();
    if (w->GetTankUnlock(tank)) {
        if (tank == w->m_SelectTank) return;
        selectTank(tank);
        return;
    }
    UIUnlockTankLayer* unlock = UIUnlockTankLayer::create();
    // Must come before Show, which decides by m_Tank whether to build the offer.
    unlock->m_Tank = tank;
    unlock->SetCallBack([this](bool ok, int t) { OnUnlockTankCallback(ok, t); });
    unlock->Show();
    addChild(unlock, kDialogDepth);
    m_UnlockLayer = unlock;
}

// The unlock layer has already taken the money. The unlock is stored before selectTank, so the
// rebuilt button is drawn at full opacity.
void UIWeaponUpgradeLayer::OnUnlockTankCallback(bool ok, int tank) {
    PlayerWeaponData* w = weapons();
    if (!ok || !w) return;
    w->SetTankUnlock(tank, true);
    UpdataMoney();
    selectTank(tank);
}

// Call this after a change of level or tank. The old cards go before the new ones are made, since
// InitWeaponButton appends to m_WeaponButtons. It also starts the arm, which blocks the buttons
// that check m_Ready for 2.6 s.
void UIWeaponUpgradeLayer::UpdateWeapon() {
    UpdataMoney();
    ClearWeapon();
    InitWeaponButton();
    PlayChangeTank();
    UpdateBattlePower();
}

// --- the tank swap ---

void UIWeaponUpgradeLayer::PlayChangeTank() {
    // Goes first because it builds the arm that PlayDropTank moves. The two run in parallel on
    // matching delays: grip by 0.7 s, lift from 0.8 to 1.3, down until 1.8, release by 2.1, arm
    // gone at 2.6.
    PlayPickUpTank();
    PlayDropTank();
}

// Blocks input until ClearChangeTankAnim, and replaces an arm left from a swap still under way.
void UIWeaponUpgradeLayer::InitArm() {
    m_Ready = false;
    if (m_Arm) m_Arm->removeFromParent(true);
    m_Arm.reset(eng::Node::create());
    // The parts sit around x = 700 inside the arm, so this offset puts the shaft 10 left of the
    // platform's middle. The claw hinges at 335 start 635 above it and come down to 185 after the
    // 450 descent.
    m_Arm->setPosition(platformHome() - eng::Vec2(710, -300));
    addChild(m_Arm.get(), kArmDepth);
    // The cable above the shaft, the shaft, the cross bar and the two claws hanging from it; our arm
    // hangs 90 lower than its picture's frame so the claws close on the hull.
    eng::Sprite* cable = eng::Sprite::createWithFrameName("Mechanical-arm4.png");
    cable->setAnchor({0.5f, 0});
    cable->setPosition(700, 560);
    m_Arm->addChild(cable, 0);
    eng::Sprite* shaft = eng::Sprite::createWithFrameName("Mechanical-arm1.png");
    shaft->setPosition(700, 450);
    m_Arm->addChild(shaft, 1);
    eng::Sprite* bar = eng::Sprite::createWithFrameName("Mechanical-arm3.png");
    bar->setPosition(700, 340);
    m_Arm->addChild(bar, 2);
    for (int side = 0; side < 2; ++side) {
        eng::Sprite* claw = eng::Sprite::createWithFrameName("Mechanical-arm2.png");
        // Hinged at the top, so they close around the tank.
        claw->setAnchor({0.5f, 1});
        claw->setPosition(side == 0 ? 658 : 740, 335);
        claw->setFlippedX(side == 1);
        // The side doubles as the tag by which PlayPickUpTank finds each claw.
        m_Arm->addChild(claw, 3, side);
    }
}

void UIWeaponUpgradeLayer::PlayPickUpTank() {
    InitArm();
    ++m_SwapCount;
    if (m_Preview) m_Preview->m_PreviewPaused = true;
    for (int side = 0; side < 2; ++side) {
        eng::Node* claw = m_Arm->getChildByTag(side);
        const float turn = side == 0 ? -10.0f : 10.0f;
        claw->runAction(
            eng::Sequence::create({eng::Delay::create(0.4f), eng::RotateBy::create(0.3f, turn),
                                   eng::Delay::create(1.1f), eng::RotateBy::create(0.3f, -turn)}));
    }
    if (m_Preview) {
        m_Preview->stopAllActions();
        // The moves below are relative and add up to zero (600 - 400 - 200), so the tank must
        // start from its exact place on the deck; an interrupted swap would otherwise leave it off
        // for good.
        m_Preview->setPosition(m_Platform->contentSize().width * 0.5f, m_Platform->contentSize().height);
        eng::RefPtr<UIPlayer> preview = m_Preview;
        // The pictures change at 1.3 s, at the top of the lift. The tank then comes down 400 with
        // the arm and drops the last 200 by itself while the claws open.
        m_Preview->runAction(eng::Sequence::create(
            {eng::Delay::create(0.8f), eng::MoveBy::create(0.5f, {0, 600}),
             eng::Call::create([preview] { preview->updateWeapon(); }), eng::MoveBy::create(0.5f, {0, -400}),
             eng::Eased::create(eng::Ease::SineOut, eng::MoveBy::create(0.3f, {0, -200}))}));
    }
    VoiceCon::shared()->playEffect("wav/machine_jia.mp3");
}

void UIWeaponUpgradeLayer::PlayDropTank() {
    // Ends 200 above its grip height on the second descent (-450 + 600 - 400 = -250), which
    // matches the tank hanging 200 above the deck. Change these times and distances together with
    // those in PlayPickUpTank.
    m_Arm->runAction(eng::Sequence::create(
        {eng::MoveBy::create(0.5f, {0, -450}), eng::Delay::create(0.3f), eng::MoveBy::create(0.5f, {0, 600}),
         eng::MoveBy::create(0.5f, {0, -400}), eng::Delay::create(0.3f), eng::MoveBy::create(0.5f, {0, 850}),
         eng::Call::create([this] { ClearChangeTankAnim(); })}));
    m_Platform->stopAllActions();
    m_Platform->setPosition(platformHome());
    eng::IntervalAction* shake = eng::Sequence::create(
        {eng::MoveBy::create(0.05f, {0, 1.5f}), eng::MoveBy::create(0.05f, {0, -1.5f})});
    // Starts at 2.1 s, just as the tank lands, and shakes for 0.3 s; each shake returns to its
    // start, so the platform does not drift.
    m_Platform->runAction(eng::Sequence::create({eng::Delay::create(2.1f), eng::Repeat::create(shake, 3)}));
}

// Runs as the arm's last action and gives back what the swap took: the preview fires again and the
// buttons respond.
void UIWeaponUpgradeLayer::ClearChangeTankAnim() {
    if (m_Arm) m_Arm->removeFromParent(true);
    m_Arm.reset();
    if (m_Preview) {
        m_Preview->m_PreviewPaused = false;
        m_Preview->showUpEffect();
    }
    VoiceCon::shared()->playEffect("wav/up.mp3");
    m_Ready = true;
}
