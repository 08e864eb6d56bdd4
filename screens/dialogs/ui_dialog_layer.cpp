/*
 * Builds a pop-up from the type set beforehand and carries out what its buttons decide. ShowDialog
 * drops the old content and InitUI switches on m_DialogType; the box made first becomes m_Content,
 * the parent and coordinate space for what follows. Button handlers act on TouchReleaseUp and
 * either close the layer or lead to another scene through IngameFlow, with m_Done letting just one
 * such exit through. Results resume the paused director and sound before they leave. Type and done
 * callback must be set before ShowDialog, because some types can finish inside it.
 */
#include "screens/dialogs/ui_dialog_layer.h"

#include <cstdio>

#include "common/data_pool.h"
#include "data/player_info_data.h"
#include "data/player_weapon_data.h"
#include "data/ui_event_data.h"
#include "engine/action/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "game/audio/voice_con.h"
#include "game/core/play_field.h"
#include "platform/sdk_call.h"
#include "screens/hud/hud_parts.h"
#include "screens/hud/ingame_flow.h"
#include "screens/hud/ui_exit_game_layer.h"
#include "ui/kit/qal_plist_loader.h"

namespace {
constexpr const char* kSheet = "ui/Dialog.plist";
constexpr const char* kBackSheet = "ui/DialogBG.plist";
// Highest award number that has a picture.
constexpr int kAwards = 8;

// Null when the pool has no such entry or it is of another type, so callers test the result; the
// next two lookups work the same way.
PlayerInfoData* info() {
    return dynamic_cast<PlayerInfoData*>(Common::DataPool::GetInstance()->GetData("PlayerInfoData"));
}
PlayerWeaponData* weapons() {
    return dynamic_cast<PlayerWeaponData*>(Common::DataPool::GetInstance()->GetData("PlayerWeaponData"));
}
UIEventData* flags() {
    return dynamic_cast<UIEventData*>(Common::DataPool::GetInstance()->GetData("UIEventData"));
}
int storedStage() {
    UIEventData* f = flags();
    return f ? f->m_CurrentStage : 0;
}
}  // namespace

UIDialogLayer* UIDialogLayer::create() {
    return eng::createWith<UIDialogLayer>();
}

bool UIDialogLayer::init() {
    if (!Layer::init()) return false;
    m_Touch = eng::TouchListener::create();
    m_Touch->setSwallowTouches(true);
    // Claiming every touch, together with swallowing, keeps the scene below from reacting while
    // the dialog is up. buildPickWeapon undoes both.
    m_Touch->onBegan = [](eng::Touch&) { return true; };
    eng::Director::get().input().addTouchListener(m_Touch.get(), this);
    auto* loader = Common::QalPlistLoader::GetInstance();
    loader->AddPlist(kSheet, true);
    loader->AddPlist(kBackSheet, true);
    return true;
}

void UIDialogLayer::onExit() {
    Layer::onExit();
    auto* loader = Common::QalPlistLoader::GetInstance();
    // Balances the two AddPlist calls of init.
    loader->RemovePlist(kSheet);
    loader->RemovePlist(kBackSheet);
}

void UIDialogLayer::ShowDialog(const std::string& name) {
    if (m_Content) m_Content->removeFromParent(true);
    m_Content.reset();
    InitUI(name);
}

// Lets InitUI place pictures relative to the screen centre although they are children of the box.
// Without content the point comes back unchanged, so makeBox has to run first.
eng::Vec2 UIDialogLayer::inBox(eng::Vec2 screen) const {
    if (!m_Content) return screen;
    return m_Content->convertToNodeSpace(screen);
}

eng::Sprite* UIDialogLayer::makeBox(const char* frame) {
    m_Mask.reset(hud_parts::makeMask());
    // Below the box, which is added at the default order.
    addChild(m_Mask.get(), -1);
    eng::Director& d = eng::Director::get();
    const eng::Vec2 o = d.visibleOrigin();
    const eng::Size v = d.visibleSize();
    eng::Sprite* box = eng::Sprite::createWithFrameName(frame);
    box->setAnchor({0.5f, 0.5f});
    box->setPosition(o + eng::Vec2(v.width * 0.5f, v.height * 0.5f));
    addChild(box);
    // From here on addToBox, addButton and inBox work on this box; each of them except inBox would
    // dereference null without it.
    m_Content.reset(box);
    // The back key answers as the button of a notice would; a result waits for its buttons.
    UIExitGameLayer* keys = UIExitGameLayer::create();
    // The key layer is a child of this one and goes with it, so the captured this outlives the
    // callback's use.
    keys->SetCallback([this] { OnBackKey(); });
    addChild(keys);
    return box;
}

eng::Sprite* UIDialogLayer::addToBox(const char* frame, eng::Vec2 at) {
    eng::Sprite* s = eng::Sprite::createWithFrameName(frame);
    s->setAnchor({0.5f, 0.5f});
    s->setPosition(at);
    m_Content->addChild(s);
    return s;
}

QalButton* UIDialogLayer::addButton(const char* frame, eng::Vec2 at,
                                    void (UIDialogLayer::*handler)(eng::Node*, TouchEventType)) {
    QalButton* b = QalButton::create(frame, "", "", true);
    b->setPosition(at);
    b->AddTouchEventListener([this, handler](eng::Node* s, TouchEventType t) { (this->*handler)(s, t); });
    m_Content->addChild(b, 1);
    return b;
}

eng::LabelAtlas* UIDialogLayer::addDigits(eng::Node* on, int value, eng::Vec2 at, eng::Vec2 anchor) {
    // Negative values are shown as 0, so -5 reads "0".
    eng::LabelAtlas* label = hud_parts::makeDigits(value < 0 ? 0 : value);
    label->setAnchor(anchor);
    label->setPosition(at);
    on->addChild(label, 1);
    return label;
}

void UIDialogLayer::buildNotice(const char* text,
                                void (UIDialogLayer::*handler)(eng::Node*, TouchEventType)) {
    eng::Sprite* box = makeBox("pop_up_normal_box_bg.png");
    const eng::Size bs = box->contentSize();
    addToBox(text, {bs.width * 0.5f, bs.height * 0.5f + 40});
    // This sprite is made only to measure the button's height, which the position needs before the
    // button exists. The other layouts do the same.
    const float bh = eng::Sprite::createWithFrameName("confirm_btn.png")->contentSize().height;
    // Kept in box space for callers. With a button 80 high, y is 80 * 0.5 + 40 = 80.
    m_CloseAt = {bs.width * 0.5f, bh * 0.5f + 40};
    m_OkButton.reset(addButton("confirm_btn.png", m_CloseAt, handler));
}

void UIDialogLayer::InitUI(const std::string& name) {
    eng::Director& d = eng::Director::get();
    const eng::Vec2 o = d.visibleOrigin();
    const eng::Size v = d.visibleSize();
    const eng::Vec2 centre = o + eng::Vec2(v.width * 0.5f, v.height * 0.5f);
    PlayerInfoData* p = info();
    // The result boxes show m_GameMoney, while the upgrade offer is checked against m_Money.
    const int gameMoney = p ? int(p->m_GameMoney) : 0;

    switch (m_DialogType) {
        case kUpgradeMax:
            buildNotice("pop_up_text_upgrade_max.png", &UIDialogLayer::OnDefaultWeaponCloseBtnClick);
            return;
        case kNoLottery:
            buildNotice("ticket_not_enough_text.png", &UIDialogLayer::OnOKBtnClick);
            return;
        case kUnlimitedLocked:
            buildNotice("pop_up_text_unlimited_mode.png", &UIDialogLayer::OnDefaultCloseBtnClick);
            return;
        case kAutoUpgrade:
            buildAutoUpgrade();
            return;
        case kPickWeapon:
            buildPickWeapon(name);
            return;
        case kGameWin: {
            eng::Sprite* box = makeBox("pop_up_fancy_box_bg2.png");
            const eng::Size bs = box->contentSize();
            addToBox("gamepass_title_text_mission_complete.png", {bs.width * 0.5f, bs.height - 70});
            addToBox("gamepass_text_mission_complete.png", inBox(centre + eng::Vec2(-50, 50)));
            // The digits are a child of the coin picture, so their position is in its space: for a
            // picture of 320 by 100 they are centred on (160, 35).
            eng::Sprite* coins = addToBox("coins_box_big.png", inBox(centre + eng::Vec2(-30, -50)));
            const eng::Size cs = coins->contentSize();
            m_CoinsLabel.reset(
                addDigits(coins, gameMoney, {cs.width * 0.5f, cs.height * 0.5f - 15}, {0.5f, 0.5f}));
            const float bh = eng::Sprite::createWithFrameName("next_challenge_btn.png")->contentSize().height;
            // A negative y puts the button across the box's lower edge: with a height of 100 it is
            // placed at -50.
            m_OkButton.reset(addButton("next_challenge_btn.png", {bs.width * 0.5f, -bh * 0.5f},
                                       &UIDialogLayer::OnOKBtnClick));
            return;
        }
        case kGameLose: {
            eng::Sprite* box = makeBox("pop_up_fancy_box_bg1.png");
            const eng::Size bs = box->contentSize();
            addToBox("gamepass_title_text_mission_failure.png", {bs.width * 0.5f, bs.height - 70});
            addToBox("gamepass_text_mission_failure.png", inBox(centre + eng::Vec2(0, 30)));
            eng::Sprite* coins = addToBox("coins_box_big.png", inBox(centre + eng::Vec2(0, -80)));
            const eng::Size cs = coins->contentSize();
            m_CoinsLabel.reset(
                addDigits(coins, gameMoney, {cs.width * 0.5f, cs.height * 0.5f - 15}, {0.5f, 0.5f}));
            const float bh =
                eng::Sprite::createWithFrameName("mission_map_upgrade_btn.png")->contentSize().height;
            // The three buttons share one row, 350 apart around the box's middle: for a box 1000
            // wide they stand at 150, 500 and 850.
            const float y = -bh * 0.25f, x = bs.width * 0.5f;
            m_UpgradeButton.reset(
                addButton("mission_map_upgrade_btn.png", {x, y}, &UIDialogLayer::OnUpgradeBtnClick));
            m_OkButton.reset(
                addButton("mission_map_tryagain_btn.png", {x + 350, y}, &UIDialogLayer::OnOKBtnClick));
            m_HomeButton.reset(
                addButton("mission_map_quit_btn.png", {x - 350, y}, &UIDialogLayer::OnBackToHomeBtnClick));
            return;
        }
        case kLotteryAward: {
            eng::Sprite* box = makeBox("pop_up_fancy_box_bg1.png");
            const eng::Size bs = box->contentSize();
            addToBox("lottery_congrat_title_text.png", {bs.width * 0.5f, bs.height - 70});
            addToBox("lottery_description_text.png", {bs.width * 0.5f, bs.height * 0.5f + 90});
            UIEventData* f = flags();
            const int award = f ? f->m_LotteryAward : 0;
            // Award 3 loads "lottery_each_item3.png". With 0 or 9 no frame name is built, and the
            // dialog appears without a picture.
            if (award >= 1 && award <= kAwards) {
                char frame[40];
                std::snprintf(frame, sizeof frame, "lottery_each_item%d.png", award);
                m_Picture.reset(addToBox(frame, {bs.width * 0.5f, bs.height * 0.5f - 60}));
            }
            const float bh = eng::Sprite::createWithFrameName("confirm_btn.png")->contentSize().height;
            m_OkButton.reset(
                addButton("confirm_btn.png", {bs.width * 0.5f, -bh * 0.25f}, &UIDialogLayer::OnOKBtnClick));
            return;
        }
        case kUnlimitedOver: {
            eng::Sprite* box = makeBox("pop_up_fancy_box_bg1.png");
            const eng::Size bs = box->contentSize();
            UIEventData* f = flags();
            addToBox("unlimited_title_text.png", {bs.width * 0.5f, bs.height - 70});
            addToBox("unlimited_description_text.png", inBox(centre + eng::Vec2(0, 70)));
            eng::Sprite* run = addToBox("unlimited_coins_display.png", inBox(centre + eng::Vec2(-150, -70)));
            const eng::Size rs = run->contentSize();
            m_CoinsLabel.reset(addDigits(run, f ? f->m_UnlimitedMoney : 0,
                                         {rs.width * 0.5f, rs.height * 0.5f - 45}, {0.5f, 0.5f}));
            eng::Sprite* best =
                addToBox("gaming_scene_highest_score.png", inBox(centre + eng::Vec2(110, -80)));
            const eng::Size hs = best->contentSize();
            // Anchored at its left edge, 25 past the picture, so a longer number grows to the
            // right and never over the picture: for a width of 200 it starts at 225.
            m_BestLabel.reset(addDigits(best, p ? int(p->m_TopMoney) : 0,
                                        {hs.width + 25, hs.height * 0.5f - 15}, {0, 0.5f}));
            const float bh = eng::Sprite::createWithFrameName("gamepass_quit_btn.png")->contentSize().height;
            const float y = -bh * 0.25f, x = bs.width * 0.5f;
            m_OkButton.reset(addButton("gamepass_quit_btn.png", {x - 200, y}, &UIDialogLayer::OnOKBtnClick));
            // A new run starts from the weapon upgrade scene.
            m_RetryButton.reset(
                addButton("gamepass_try_again_btn.png", {x + 200, y}, &UIDialogLayer::OnUpgradeBtnClick));
            return;
        }
        // Reached when SetDialogType was not called, since m_DialogType starts at 0, which no case
        // uses.
        default:
            eng::log("can not init dialog, are you forgot to set dialog type?");
            return;
    }
}

// Picks the cheapest next upgrade among the three weapons of the selected tank and offers it only
// if m_Money covers it. The choice is kept in m_AutoWeapon and m_AutoCost for
// DealAutoUpgradeWeapon. There are three outcomes: the offer, a notice when no weapon can be
// raised, or a layer that removes itself at once.
void UIDialogLayer::buildAutoUpgrade() {
    PlayerWeaponData* w = weapons();
    PlayerInfoData* p = info();
    m_AutoWeapon = -1;
    m_AutoCost = 9999999;
    if (w) {
        for (int slot = 0; slot < 3; ++slot) {
            // Weapons are stored three to a tank, so tank 2 owns indices 6, 7 and 8.
            const int index = w->m_SelectTank * 3 + slot;
            const int level = w->GetWeaponLevel(index);
            // A negative level or one already at the maximum has no next upgrade to price.
            if (level < 0 || level >= PlayerWeaponData::kMaxLevel) continue;
            const int cost = int(w->GetMoneyRequire(index, level));
            // Strictly cheaper: on a tie the lower slot keeps it.
            if (cost < m_AutoCost) {
                // With costs 500, 300 and 300, slot 0 is taken first, slot 1 replaces it and slot
                // 2 does not, so slot 1 is offered.
                m_AutoWeapon = index;
                m_AutoCost = cost;
            }
        }
    }
    if (m_AutoWeapon < 0) {
        // Uses the plain close handler, because the confirm handler would treat this type as a
        // purchase.
        buildNotice("pop_up_text_upgrade_max.png", &UIDialogLayer::OnDefaultCloseBtnClick);
        return;
    }
    if (!p || int(p->m_Money) < m_AutoCost) {
        // Nothing can be bought: no offer.
        m_AutoWeapon = -1;
        // Runs inside ShowDialog, so a caller cannot count on the layer still being in the scene
        // afterwards. The done callback is not called, as nothing was bought.
        removeFromParent(true);
        return;
    }
    eng::Sprite* box = makeBox("pop_up_fancy_box_bg1.png");
    const eng::Size bs = box->contentSize();
    addToBox("autoupgrade_title_text.png", {bs.width * 0.5f, bs.height - 70});
    addToBox("pop_up_text_autoupgrade_coins.png", {bs.width * 0.5f, bs.height * 0.5f + 20});
    const float bh = eng::Sprite::createWithFrameName("confirm_btn.png")->contentSize().height;
    m_OkButton.reset(
        addButton("confirm_btn.png", {bs.width * 0.5f, -bh * 0.25f}, &UIDialogLayer::OnOKBtnClick));
}

// Shows the picked weapon's picture for 0.5 + 1.5 + 0.5 = 2.5 seconds without a mask, button or
// back-key handler, then ends through WeaponDialogOver. An unknown name ends at once, still inside
// ShowDialog, so the done callback has to be set before that call.
void UIDialogLayer::buildPickWeapon(const std::string& name) {
    const char* frame = nullptr;
    if (name == "ball") frame = "gaming_scene_offered_weapon1.png";
    if (name == "laser") frame = "gaming_scene_offered_weapon2.png";
    if (name == "track") frame = "gaming_scene_offered_weapon3.png";
    // No size and no claim: the game below keeps every touch.
    setContentSize({0, 0});
    m_Touch->setSwallowTouches(false);
    m_Touch->onBegan = [](eng::Touch&) { return false; };
    if (!frame) {
        eng::log("UIDialogLayer: no picture for the weapon \"%s\"", name.c_str());
        WeaponDialogOver();
        return;
    }
    eng::Director& d = eng::Director::get();
    const eng::Vec2 o = d.visibleOrigin();
    const eng::Size v = d.visibleSize();
    m_Picture.reset(eng::Sprite::createWithFrameName(frame));
    m_Picture->setAnchor({0.5f, 0.5f});
    m_Picture->setPosition(o + eng::Vec2(v.width - 420, v.height * 0.5f));
    // Starts invisible so the picture does not flash at full strength before the fade.
    m_Picture->setOpacity(0);
    addChild(m_Picture.get());
    // Makes the picture the content, so another ShowDialog removes it as it would a box.
    m_Content = m_Picture.get();
    m_Picture->runAction(eng::Sequence::create(
        {eng::FadeIn::create(kPickFadeIn), eng::Delay::create(kPickStay), eng::FadeOut::create(kPickFadeOut),
         eng::Call::create([this] { WeaponDialogOver(); })}));
}

void UIDialogLayer::WeaponDialogOver() {
    // The callback is moved out and the member cleared before anything else, so a second call
    // finds nothing to run. It is invoked last, when the layer has left its parent, and may
    // therefore open another dialog.
    std::function<void()> done = std::move(m_DoneCallback);
    m_DoneCallback = nullptr;
    // Removal may drop the last other reference; this one keeps the object alive until the method
    // returns.
    eng::RefPtr<UIDialogLayer> keep(this);
    if (parent()) removeFromParent(true);
    if (done) done();
}

// Undoes the pause of a result in all three places: director, music and effects. The handlers call
// it before they change the scene.
void UIDialogLayer::resumeAll() {
    eng::Director::get().resume();
    VoiceCon::shared()->resumeMusic();
    eng::AudioEngine::shared().resumeAllEffects();
}

void UIDialogLayer::close() {
    // The button handler or key callback that called this is still running, so the layer must
    // survive its own removal until then.
    eng::RefPtr<UIDialogLayer> keep(this);
    if (parent()) removeFromParent(true);
}

void UIDialogLayer::OnBackKey() {
    switch (m_DialogType) {
        case kUpgradeMax:
        case kNoLottery:
        case kLotteryAward:
        // Back declines the offer: the layer closes with no purchase and no done callback.
        case kAutoUpgrade:
        case kUnlimitedLocked:
            hud_parts::playClick();
            close();
            return;
        default:
            return;
    }
}

// Confirm button of most types: it blocks repeats, hides and empties the layer, then acts by type.
// The layer itself stays in the scene until the chosen action closes it or changes the scene.
void UIDialogLayer::OnOKBtnClick(eng::Node*, TouchEventType type) {
    if (type != TouchReleaseUp || !m_OkEnabled) return;
    // Blocks a second release for kOkGuard, one second, after which NowWeCanClick lifts the block.
    // For the results m_Done stays set even then.
    m_OkEnabled = false;
    scheduleOnce([this](float dt) { NowWeCanClick(dt); }, "NowWeCanClick", kOkGuard);
    // The close() below can remove the layer while this method still runs.
    eng::RefPtr<UIDialogLayer> keep(this);
    setVisible(false);
    // Destroys the box with its buttons, but m_OkButton still holds the button whose handler is
    // running now.
    removeAllChildren(true);
    // The box is no longer in the layer, so a later ShowDialog must not try to remove it.
    m_Content.reset();
    hud_parts::playClick();
    switch (m_DialogType) {
        case kGameWin:
            DealGameWin();
            return;
        case kGameLose:
            DealGameLose();
            return;
        case kNoLottery:
        case kLotteryAward:
            close();
            return;
        case kAutoUpgrade:
            DealAutoUpgradeWeapon();
            return;
        case kUnlimitedOver:
            DealUnlimitedBack();
            return;
        default:
            eng::log("can not handle dialog ok button,are you forgot to set dialog type?");
            return;
    }
}

void UIDialogLayer::NowWeCanClick(float) {
    m_OkEnabled = true;
}

void UIDialogLayer::OnDefaultCloseBtnClick(eng::Node*, TouchEventType type) {
    if (type != TouchReleaseUp) return;
    hud_parts::playClick();
    close();
}

void UIDialogLayer::OnDefaultWeaponCloseBtnClick(eng::Node*, TouchEventType type) {
    if (type != TouchReleaseUp) return;
    hud_parts::playClick();
    close();
}

void UIDialogLayer::OnUpgradeBtnClick(eng::Node*, TouchEventType type) {
    // m_Done is shared by all exits of a result, so after one of upgrade, home or confirm has
    // acted the others do nothing. Here it also serves the retry button of the unlimited result.
    if (type != TouchReleaseUp || m_Done) return;
    m_Done = true;
    // Comes before the scene change, since a director left paused would carry over into the
    // upgrade screen.
    resumeAll();
    hud_parts::playClick();
    IngameFlow::GoUpgrade();
}

void UIDialogLayer::OnBackToHomeBtnClick(eng::Node*, TouchEventType type) {
    if (type != TouchReleaseUp || m_Done) return;
    m_Done = true;
    resumeAll();
    hud_parts::playClick();
    IngameFlow::GoHome();
}

void UIDialogLayer::DealGameWin() {
    if (m_Done) return;
    m_Done = true;
    // There may be no play field any more, so the resume is conditional while the move to the map
    // is not.
    if (PlayField* game = PlayField::current()) game->gameResume();
    // The game was paused for the result; the next screen must not start frozen.
    resumeAll();
    // The map grows the path to a stage just opened and opens it (it raises the stage and clears the flag).
    IngameFlow::GoMap();
}

void UIDialogLayer::DealGameLose() {
    if (m_Done) return;
    m_Done = true;
    resumeAll();
    if (PlayField* game = PlayField::current()) game->gameResume();
    // Restarts the stage held in UIEventData, or stage 0 when that data is unavailable.
    IngameFlow::StartStage(storedStage());
}

// Buys the weapon that buildAutoUpgrade chose: pays, saves, raises the level by one, counts the
// event, closes, then runs the done callback. With 500 coins and a cost of 300, 200 remain and a
// level 2 weapon becomes level 3.
void UIDialogLayer::DealAutoUpgradeWeapon() {
    PlayerWeaponData* w = weapons();
    PlayerInfoData* p = info();
    // The offer stands only while it can still be paid.
    if (m_AutoWeapon < 0 || !w || !p || int(p->m_Money) < m_AutoCost) {
        close();
        return;
    }
    p->m_Money = Common::CSafeType<int>(int(p->m_Money) - m_AutoCost);
    // The reduced balance is saved before the level goes up.
    p->SaveMoney();
    w->SetWeaponLevel(m_AutoWeapon, PlayerWeaponData::SafeInt(w->GetWeaponLevel(m_AutoWeapon) + 1));
    char event[64];
    // The event counts weapons from 1, so index 4 is reported as
    // "auto_weapon_5_coins_bought_times".
    std::snprintf(event, sizeof event, "auto_weapon_%d_coins_bought_times", m_AutoWeapon + 1);
    SDKCall::CountStatistics(event);
    // Taken out before close(), so the callback runs once and only after the layer has left the
    // scene.
    std::function<void()> done = std::move(m_DoneCallback);
    m_DoneCallback = nullptr;
    eng::RefPtr<UIDialogLayer> keep(this);
    close();
    if (done) done();
}

void UIDialogLayer::DealUnlimitedBack() {
    if (m_Done) return;
    m_Done = true;
    // As with the other results, the pause is lifted first so that the home screen runs.
    resumeAll();
    IngameFlow::GoHome();
}
