/*
 * Builds the overlay and keeps its figures in step with the game. init() loads the sprite sheets,
 * InitUI() places the lasting widgets and works out the skill slots, and UpdataUI() then adds the
 * HP gauge, the skill buttons and the balance, so it has to come second. Later the setters store a
 * value and pass it on if its widget exists, while AddMoney() and AddSkill() change the shared
 * player data first and redraw from it. The unlimited flag decides at build time which widgets
 * exist, so the members of the other mode stay null.
 */
#include "screens/hud/ui_game_scene_layer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "common/data_pool.h"
#include "data/player_info_data.h"
#include "data/player_weapon_data.h"
#include "data/ui_event_data.h"
#include "engine/action/actions.h"
#include "engine/scene/director.h"
#include "game/audio/voice_con.h"
#include "game/core/orv_global.h"
#include "platform/sdk_call.h"
#include "screens/hud/hud_parts.h"
#include "screens/hud/ui_exit_game_layer.h"
#include "ui/kit/qal_plist_loader.h"

namespace {
constexpr const char* kSheet = "ui/GameScene.plist";
// The mask and the skill buttons live in the sheet the home screen keeps loaded; a game started
// without the home screen loads it itself (and leaves it loaded, as the home screen does).
constexpr const char* kCommonSheet = "ui/Common.plist";

// Meant for short asset names with a single %d: the buffer holds 63 characters, and snprintf cuts
// off whatever is longer.
std::string format(const char* pattern, int n) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, n);
    return text;
}
}  // namespace

UIGameSceneLayer* UIGameSceneLayer::create() {
    return eng::createWith<UIGameSceneLayer>();
}

// Looked up anew on each call; the result is null when the pool has no object of this type under
// the name, so callers test it first.
PlayerInfoData* UIGameSceneLayer::info() {
    return dynamic_cast<PlayerInfoData*>(Common::DataPool::GetInstance()->GetData("PlayerInfoData"));
}
PlayerWeaponData* UIGameSceneLayer::weapons() {
    return dynamic_cast<PlayerWeaponData*>(Common::DataPool::GetInstance()->GetData("PlayerWeaponData"));
}
UIEventData* UIGameSceneLayer::flags() {
    return dynamic_cast<UIEventData*>(Common::DataPool::GetInstance()->GetData("UIEventData"));
}

int UIGameSceneLayer::currentStage() const {
    UIEventData* f = flags();
    return f ? f->m_CurrentStage : 0;
}

bool UIGameSceneLayer::init() {
    if (!Layer::init()) return false;
    auto* loader = Common::QalPlistLoader::GetInstance();
    loader->AddPlist(kSheet, true);
    loader->AddPlist(kCommonSheet, true);
    // The run's counter lives in shared data and outlasts the scene; without this reset a new run
    // would add to the coins of the previous one.
    if (OrvGlobal::shared()->isUnlimited)
        if (UIEventData* f = flags()) f->m_UnlimitedMoney = 0;
    InitUI();
    UpdataUI(4);
    UIExitGameLayer* keys = UIExitGameLayer::create();
    keys->SetCallback([this] { OnBackKey(); });
    addChild(keys);
    return true;
}

void UIGameSceneLayer::onEnter() {
    Layer::onEnter();
    SDKCall::LevelStart(currentStage());
    // Only the coins of this one game start from zero here; the purse in m_Money is left alone.
    if (PlayerInfoData* p = info()) p->m_GameMoney = 0;
}

void UIGameSceneLayer::onExit() {
    Layer::onExit();
    Common::QalPlistLoader::GetInstance()->RemovePlist(kSheet);
}

void UIGameSceneLayer::InitUI() {
    eng::Director& d = eng::Director::get();
    const eng::Vec2 o = d.visibleOrigin();
    const eng::Size v = d.visibleSize();
    const bool unlimited = OrvGlobal::shared()->isUnlimited;
    // The rows below are measured from this spot. placeHpGauge() repeats the same offset for the
    // HP frame, so the two have to change together.
    const eng::Vec2 hpAt = o + eng::Vec2(10, v.height - 25);

    // The coin row hangs 45 below the energy frame, or below the HP row when there is no such
    // frame. With a zero origin and a height of 640, hpAt.y is 615: a stage puts the coins at 615
    // - 35 - 45 = 535, an unlimited run at 570.
    float coinY = hpAt.y;
    if (!unlimited) {
        m_EnergyFrame.reset(eng::Sprite::createWithFrameName("gaming_scene_index_pw1.png"));
        m_EnergyFrame->setAnchor({0, 0.5f});
        m_EnergyFrame->setPosition(hpAt + eng::Vec2(0, -35));
        addChild(m_EnergyFrame.get());
        const eng::Size fs = m_EnergyFrame->contentSize();
        m_EnergyBar.reset(QalLoadingBar::create("ui/gaming_scene_index_pw2.png.webp",
                                                "ui/gaming_scene_index_pw3.png.webp"));
        m_EnergyBar->setPosition(fs.width * 0.5f + 20, fs.height * 0.5f);
        m_EnergyFrame->addChild(m_EnergyBar.get());
        m_EnergyBar->SetProcess(m_Energy);
        coinY = m_EnergyFrame->position().y;
    }

    m_CoinIcon.reset(eng::Sprite::createWithFrameName("coins_sign.png"));
    m_CoinIcon->setAnchor({0.5f, 0.5f});
    m_CoinIcon->setScale(0.8f);
    m_CoinIcon->setPosition(o.x + 40, coinY - 45);
    addChild(m_CoinIcon.get());
    m_MoneyLabel.reset(hud_parts::makeDigits(0));
    m_MoneyLabel->setAnchor({0, 0.5f});
    m_MoneyLabel->setPosition(m_CoinIcon->position() + eng::Vec2(m_CoinIcon->contentSize().width - 40, -15));
    addChild(m_MoneyLabel.get());

    if (unlimited) {
        m_RunMoneyPanel.reset(eng::Sprite::createWithFrameName("unlimited_coins_display.png"));
        m_RunMoneyPanel->setAnchor({0.5f, 0.5f});
        m_RunMoneyPanel->setPosition(o + eng::Vec2(v.width * 0.5f, v.height - 80));
        addChild(m_RunMoneyPanel.get());
        const eng::Size ps = m_RunMoneyPanel->contentSize();
        m_RunMoneyLabel.reset(hud_parts::makeDigits(0));
        m_RunMoneyLabel->setAnchor({0.5f, 0.5f});
        m_RunMoneyLabel->setPosition(ps.width * 0.5f, ps.height * 0.5f - 45);
        m_RunMoneyPanel->addChild(m_RunMoneyLabel.get());

        m_BestImage.reset(eng::Sprite::createWithFrameName("gaming_scene_highest_score.png"));
        m_BestImage->setAnchor({0.5f, 0.5f});
        // Our coin counter stands taller than the art this row was laid out for: the best goes under it.
        const float counterBottom =
            std::min(m_CoinIcon->position().y - m_CoinIcon->contentSize().height * 0.4f,
                     m_MoneyLabel->position().y - hud_parts::kDigitHeight * 0.5f);
        const float bestHalf = m_BestImage->contentSize().height * 0.5f;
        // The lower of two limits wins. With hpAt.y = 615, counterBottom = 530 and bestHalf = 20
        // they are 535 and 504, so the row goes to 504 and clears the counter by 6.
        m_BestImage->setPosition(o.x + 60, std::min(hpAt.y - 80, counterBottom - 6 - bestHalf));
        addChild(m_BestImage.get());
        const eng::Size bs = m_BestImage->contentSize();
        PlayerInfoData* p = info();
        m_BestLabel.reset(hud_parts::makeDigits(p ? int(p->m_TopMoney) : 0));
        m_BestLabel->setAnchor({0, 0.5f});
        m_BestLabel->setPosition(bs.width + 25, bs.height * 0.5f - 15);
        m_BestImage->addChild(m_BestLabel.get());
    }

    m_UpgradeButton.reset(QalButton::create("gaming_scene_upgrade_btn.png", "", "", true));
    m_UpgradeButton->setPosition(o + eng::Vec2(v.width - 215, v.height - 55));
    m_UpgradeButton->AddTouchEventListener(
        [this](eng::Node* s, TouchEventType t) { OnUpgradeButtonClick(s, t); });
    addChild(m_UpgradeButton.get());
    m_PauseButton.reset(QalButton::create("pause_btn.png", "", "", true));
    m_PauseButton->setPosition(o + eng::Vec2(v.width - 55, v.height - 55));
    m_PauseButton->AddTouchEventListener(
        [this](eng::Node* s, TouchEventType t) { OnPauseButtonClick(s, t); });
    addChild(m_PauseButton.get());

    if (!unlimited) {
        m_ProgressBar.reset(eng::Sprite::createWithFrameName("gaming_progress_bar.png"));
        m_ProgressBar->setAnchor({0.5f, 0.5f});
        m_ProgressBar->setPosition(o + eng::Vec2(v.width - 350, 15));
        addChild(m_ProgressBar.get());
        const eng::Size bs = m_ProgressBar->contentSize();
        m_ProgressDot.reset(eng::Sprite::createWithFrameName("gaming_progress_dot_green.png"));
        m_ProgressDot->setAnchor({0.5f, 0.5f});
        m_ProgressDot->setPosition(0, bs.height * 0.5f);
        // The higher depth keeps the moving dot in front of the boss marker when the two meet at
        // the right end.
        m_ProgressBar->addChild(m_ProgressDot.get(), 2);
        eng::Sprite* boss = eng::Sprite::createWithFrameName("gaming_progress_dot_red.png");
        boss->setAnchor({0.5f, 0.5f});
        boss->setPosition(bs.width, bs.height * 0.5f);
        m_ProgressBar->addChild(boss, 1);
        eng::Sprite* bossText = eng::Sprite::createWithFrameName("gaming_progress_boss_text.png");
        bossText->setAnchor({0.5f, 0.5f});
        bossText->setPosition(bs.width + 50, bs.height * 0.5f);
        m_ProgressBar->addChild(bossText, 1);
    }

    // First skill button: its own half size in from the corner (less 25); each next one follows the
    // previous by that one's width less 30.
    eng::Vec2 at;
    float previousWidth = 0;
    // Each sprite here is created only to read its size. For buttons of 120 by 130 and a zero
    // origin the slots come out at x = 60, 150 and 240, all at y = 40.
    for (int s = 0; s < kSkills; ++s) {
        const eng::Size bs =
            eng::Sprite::createWithFrameName(format("skill_btn%d.png", s + 1))->contentSize();
        at = s == 0 ? o + eng::Vec2(bs.width * 0.5f, bs.height * 0.5f - 25)
                    : at + eng::Vec2(previousWidth - 30, 0);
        m_SkillPositions[s] = at;
        previousWidth = bs.width;
    }

    PlayerInfoData* p = info();
    // The flag is cleared and saved as soon as the picture is up, so the help does not return even
    // if the game is left before it is closed. Until closeHelp() runs, the director and the music
    // stay paused.
    if (p && int(p->m_NewPlayer) == 1) {
        eng::Director::get().pause();
        VoiceCon::shared()->pauseMusic();
        m_HelpMask.reset(hud_parts::makeMask());
        hud_parts::swallowAllTouches(m_HelpMask.get());
        // One depth under the picture: the mask covers the HUD and takes its touches, but does not
        // cover the help button itself.
        addChild(m_HelpMask.get(), kHelpDepth - 1);
        m_HelpButton.reset(QalButton::create("ui/help_scene_content.jpg.webp", "", "", false));
        m_HelpButton->SetAutoScale(false);
        m_HelpButton->setPosition(o + eng::Vec2(v.width * 0.5f, v.height * 0.5f));
        m_HelpButton->AddTouchEventListener([this](eng::Node* s, TouchEventType t) { OnHelpClick(s, t); });
        addChild(m_HelpButton.get(), kHelpDepth);
        p->m_NewPlayer = 0;
        p->SaveNewPlayer();
    }
}

void UIGameSceneLayer::placeHpGauge(int level) {
    // The level becomes part of three file names, so it is kept to 0 to 3: a level of 5 shows the
    // art of 3, and -2 that of 0.
    level = std::clamp(level, 0, 3);
    eng::Director& d = eng::Director::get();
    const eng::Vec2 o = d.visibleOrigin();
    const eng::Size v = d.visibleSize();
    if (m_HpFrame) m_HpFrame->removeFromParent(true);
    removeChildByTag(kHpFrameTag);
    m_HpFrame.reset(eng::Sprite::createWithFrameName(format("gaming_scene_index_hp1_lv%d.png", level)));
    m_HpFrame->setAnchor({0, 0.5f});
    m_HpFrame->setPosition(o + eng::Vec2(10, v.height - 25));
    addChild(m_HpFrame.get(), 0, kHpFrameTag);
    const eng::Size fs = m_HpFrame->contentSize();
    m_HpBar.reset(QalLoadingBar::create(format("ui/gaming_scene_index_hp2_lv%d.png.webp", level),
                                        format("ui/gaming_scene_index_hp3_lv%d.png.webp", level)));
    m_HpBar->setPosition(fs.width * 0.5f + 20, fs.height * 0.5f);
    m_HpFrame->addChild(m_HpBar.get());
    // The bar is a new object, so the last reported HP has to be put back; otherwise a rebuild in
    // mid-game would lose it.
    m_HpBar->SetProcess(m_HP);
}

QalButton* UIGameSceneLayer::makeSkillButton(int skill, eng::Vec2 at) {
    QalButton* b = QalButton::create(format("skill_btn%d.png", skill + 1), "", "", true);
    b->SetAutoScale(false);
    b->setScale(0.7f);
    b->setOpacity(179);
    b->setPosition(at);
    b->AddTouchEventListener([this](eng::Node* s, TouchEventType t) { OnSkillBtnClick(s, t); });
    // OnSkillBtnClick() recovers the skill from this tag, for example 512 - 510 = 2, so the offset
    // must be the same in both places.
    addChild(b, 0, kSkillTag + skill);
    PlayerWeaponData* w = weapons();
    int count = w ? w->GetSkillCount(skill) : 0;
    eng::LabelAtlas* label = hud_parts::makeDigits(std::max(count, 0));
    label->setAnchor({0.5f, 0.5f});
    label->setPosition(b->contentSize().width * 0.5f, 35);
    // With no charges left the number is hidden but the button stays; a tap on it is then turned
    // away in OnSkillBtnClick().
    label->setVisible(count > 0);
    b->addChild(label);
    m_SkillButtons[skill].reset(b);
    m_SkillLabels[skill].reset(label);
    return b;
}

// The count on a button is written only when the button is made, so replacing the buttons is also
// how new counts get onto the screen.
void UIGameSceneLayer::placeSkillButtons() {
    for (int s = 0; s < kSkills; ++s) {
        if (m_SkillButtons[s]) m_SkillButtons[s]->removeFromParent(true);
        removeChildByTag(kSkillTag + s);
        makeSkillButton(s, m_SkillPositions[s]);
    }
}

void UIGameSceneLayer::UpdataUI(int code) {
    int level = code;
    if (code == -1 || code == 4) {
        PlayerWeaponData* w = weapons();
        // Levels are stored in groups of three per tank, and the gauge uses the third of the
        // group: tank 0 reads index 2, tank 1 reads 1 * 3 + 2 = 5.
        level = w ? w->GetWeaponLevel(w->m_SelectTank * 3 + 2) : 0;
    }
    placeHpGauge(level);
    placeSkillButtons();
    PlayerInfoData* p = info();
    int balance = p ? int(p->m_Money) : 0;
    hud_parts::setDigits(m_MoneyLabel.get(), balance);
    m_ShownMoney = Common::CSafeType<int>(balance);
}

void UIGameSceneLayer::SetHP(float fraction) {
    m_HP = fraction;
    if (m_HpBar) m_HpBar->SetProcess(fraction);
}

void UIGameSceneLayer::SetEnergy(float fraction) {
    // An unlimited run has no energy bar, so there the value is only remembered.
    m_Energy = fraction;
    if (m_EnergyBar) m_EnergyBar->SetProcess(fraction);
}

void UIGameSceneLayer::SetStageProgress(float fraction) {
    // The fraction is not clamped here. On a bar 400 wide, 0.25 puts the dot at x = 100, and 1
    // puts it on the boss marker.
    m_StageProgress = fraction;
    if (m_ProgressDot && m_ProgressBar)
        m_ProgressDot->setPositionX(fraction * m_ProgressBar->contentSize().width);
}

void UIGameSceneLayer::showBest(int value) {
    hud_parts::setDigits(m_BestLabel.get(), value);
}

void UIGameSceneLayer::AddMoney(float coins) {
    // Written as a negation so that NaN is turned away too; a test for coins <= 0 would let it
    // through and spoil the carried fraction.
    if (!(coins > 0)) return;
    m_Money += coins;
    // Coins arrive in shares of a reward; their whole part is credited, the rest waits for the next.
    float total = coins + m_CoinFraction;
    // The 0.001 absorbs float rounding: a total of 0.9999 counts as 1 coin, and the max below
    // turns the leftover of -0.0001 into 0. In the ordinary case 1.6 + 0.7 gives 2 whole coins and
    // carries 0.3.
    int whole = int(std::floor(total + 1e-3f));
    m_CoinFraction = std::max(0.0f, total - float(whole));
    PlayerInfoData* p = info();
    if (p && whole > 0) {
        // A full purse stays full: both sums stop at the largest int.
        p->m_GameMoney = int(std::min<int64_t>(int64_t(p->m_GameMoney) + whole, INT_MAX));
        // This class calls SaveMoney() when the pause opens and when the game ends, not on each
        // pickup.
        p->AddMoneyWithoutSace(Common::CSafeType<int>(whole));
        hud_parts::setDigits(m_MoneyLabel.get(), int(p->m_Money));
        m_ShownMoney = Common::CSafeType<int>(int(p->m_Money));
    }
    if (m_CoinIcon) {
        // Pickups can come faster than the 0.2 seconds of the bounce. Stopping the old action and
        // resetting the scale lets each bounce start from the same size.
        m_CoinIcon->stopAllActions();
        m_CoinIcon->setScale(1.0f);
        m_CoinIcon->runAction(eng::Eased::create(
            eng::Ease::BackInOut,
            eng::Sequence::create({eng::ScaleTo::create(0.15f, 1.8f), eng::ScaleTo::create(0.05f, 1.0f)})));
    }
    if (OrvGlobal::shared()->isUnlimited && p && whole > 0) {
        if (UIEventData* f = flags()) {
            f->m_UnlimitedMoney += whole;
            hud_parts::setDigits(m_RunMoneyLabel.get(), f->m_UnlimitedMoney);
            // Only the display follows a run that passes the record; m_TopMoney keeps the old best
            // until saveBestIfBeaten() writes the new one.
            if (f->m_UnlimitedMoney > int(p->m_TopMoney)) showBest(f->m_UnlimitedMoney);
        }
    }
}

void UIGameSceneLayer::AddSkill(int skill) {
    PlayerWeaponData* w = weapons();
    // Without weapon data, or for an index outside 0 to 2, nothing is counted or redrawn.
    if (!w || skill < 0 || skill >= kSkills) return;
    ++m_SkillCharges;
    w->SetSkillCount(skill, Common::CSafeType<int>(w->GetSkillCount(skill) + 1));
    UpdataUI(-1);
}

void UIGameSceneLayer::ShowPickWeaponDialog(int weaponIndex) {
    // Every index is recorded, but only 0, 3 and 4 have a notice; for the others name stays null
    // and no dialog is made.
    m_PickedWeapon = weaponIndex;
    const char* name = nullptr;
    switch (weaponIndex) {
        case 0:
            name = "ball";
            break;
        case 3:
            name = "laser";
            m_LaserPicked = true;
            break;
        case 4:
            name = "track";
            break;
        default:
            break;
    }
    if (name) {
        // A newer notice replaces one still showing.
        if (UIDialogLayer* old = m_Dialog.get()) old->WeaponDialogOver();
        UIDialogLayer* notice = UIDialogLayer::create();
        notice->SetDialogType(UIDialogLayer::kPickWeapon);
        notice->SetDoneCallback([this] { m_Dialog.reset(); });
        addChild(notice);
        notice->ShowDialog(name);
        // Assigned last, because a done callback run while the old notice is being closed clears
        // m_Dialog and must not wipe the pointer to the new one.
        m_Dialog = notice;
    }
    // The laser switches the HP gauge to the level 3 art. OnBackToLayer() consults m_LaserPicked
    // to keep that look in stage 0.
    if (weaponIndex == 3) UpdataUI(3);
}
