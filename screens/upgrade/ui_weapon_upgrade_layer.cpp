// The upgrade screen's widgets and its opening animation.
#include "screens/upgrade/ui_weapon_upgrade_layer.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "common/data_pool.h"
#include "data/player_info_data.h"
#include "data/player_weapon_data.h"
#include "engine/action/actions.h"
#include "engine/scene/director.h"
#include "screens/hud/hud_parts.h"
#include "screens/hud/ui_exit_game_layer.h"
#include "screens/upgrade/ui_bullet_con.h"
#include "screens/upgrade/upgrade_slots.h"
#include "ui/kit/qal_plist_loader.h"

namespace {
constexpr const char* kSheet = "ui/UpgradeScene.plist";
// Buttons and boxes several screens share; a game started without the home screen loads it itself.
constexpr const char* kCommonSheet = "ui/Common.plist";
constexpr const char* kGreenDigits = "ui/labelatlasimg_green.png.webp";

constexpr float kGainScale = 0.75f;

// The middle of the card's slot for the power the next level adds: beside the card the number would stand
// on the bare background, cut by the screen's edge.
eng::Vec2 gainSlotMiddle() {
    const upgrade_slots::Box& b = upgrade_slots::kGainSlot;
    return {b.x + b.w * 0.5f, b.y + b.h * 0.5f};
}

// With a format that has one number, b is passed but ignored. Names longer than 63 characters
// would be cut.
std::string formatted(const char* format, int a, int b = 0) {
    char name[64];
    std::snprintf(name, sizeof name, format, a, b);
    return name;
}

PlayerWeaponData* weapons() {
    return dynamic_cast<PlayerWeaponData*>(Common::DataPool::GetInstance()->GetData("PlayerWeaponData"));
}
PlayerInfoData* info() {
    return dynamic_cast<PlayerInfoData*>(Common::DataPool::GetInstance()->GetData("PlayerInfoData"));
}

// The row of the top corner buttons, lowered where a button would stand out over the top edge.
float topRow(const eng::Node* button) {
    // At height 720 the row is at 678, but a button 100 high may go no higher than 720 - 50 - 2 =
    // 668, so it gets 668.
    const float h = eng::Director::get().visibleSize().height;
    return std::min(h * 9 / 10 + 30, h - button->contentSize().height * 0.5f - 2);
}

eng::IntervalAction* eased(eng::IntervalAction* a) {
    return eng::Eased::create(eng::Ease::BackInOut, a);
}
}  // namespace

UIWeaponUpgradeLayer* UIWeaponUpgradeLayer::create() {
    return eng::createWith<UIWeaponUpgradeLayer>();
}

// Without player data the balance counts as 0, so nothing with a price can be bought.
int UIWeaponUpgradeLayer::balance() const {
    PlayerInfoData* p = info();
    return p ? int(p->m_Money) : 0;
}

// Rests on the platform's height, which counts as 0 until InitUI has created the platform; ask for
// it after that. It gives the resting place, even while the platform is still moving.
eng::Vec2 UIWeaponUpgradeLayer::platformHome() const {
    const eng::Vec2 o = eng::Director::get().visibleOrigin();
    const eng::Size v = eng::Director::get().visibleSize();
    const float h = m_Platform ? m_Platform->contentSize().height : 0;
    return o + eng::Vec2(v.width * 0.5f, h + 150);
}

// Slots 0, 1 and 2 stand 210 above, 30 above and 150 below the middle of the screen.
eng::Vec2 UIWeaponUpgradeLayer::weaponHome(int slot) const {
    const eng::Vec2 o = eng::Director::get().visibleOrigin();
    const eng::Size v = eng::Director::get().visibleSize();
    return o + eng::Vec2(v.width * 3 / 4 + 100, v.height * 0.5f + 210 - 180.0f * float(slot));
}

eng::Vec2 UIWeaponUpgradeLayer::signHome(int tank) const {
    // On the top edge of the button, above the tank's name.
    return tankHome(tank) + eng::Vec2(0, upgrade_slots::kSignRise);
}

// Tank 1 is the reference row, 20 below the middle of the screen; tank 0 is 240 higher and tank 2
// is 240 lower.
eng::Vec2 UIWeaponUpgradeLayer::tankHome(int tank) const {
    const eng::Vec2 o = eng::Director::get().visibleOrigin();
    const eng::Size v = eng::Director::get().visibleSize();
    return o + eng::Vec2(v.width / 4 - 80, v.height * 0.5f - 20 - 240.0f * float(tank - 1));
}

// The order matters: the sheets must be loaded before sprites are made by frame name, and
// UIBulletCon needs its layer before InitUI creates the tank that fires through it.
bool UIWeaponUpgradeLayer::init() {
    if (!Layer::init()) return false;
    hud_parts::swallowAllTouches(this);
    auto* loader = Common::QalPlistLoader::GetInstance();
    loader->AddPlist(kSheet, true);
    loader->AddPlist(kCommonSheet, true);
    UIBulletCon::init(this);
    InitUI();
    InitWeaponButton();
    // Starts 400 to the left and moves back by the same amount, so the buttons inside can use
    // their final screen positions.
    m_TankPanel->setPosition(-400, 0);
    m_TankPanel->runAction(eased(eng::MoveBy::create(0.8f, {400, 0})));
    UIExitGameLayer* keys = UIExitGameLayer::create();
    keys->SetCallback([this] { OnSceneBack(); });
    addChild(keys);
    return true;
}

void UIWeaponUpgradeLayer::onExit() {
    Layer::onExit();
    // Cleans up the bullets just when they still belong to this screen; if another layer has
    // registered in the meantime, its bullets must stay.
    if (UIBulletCon::layer == this) {
        UIBulletCon::clearAll();
        UIBulletCon::reset();
    }
    // The common sheet stays loaded, since other screens use it too.
    Common::QalPlistLoader::GetInstance()->RemovePlist(kSheet);
}

// Builds the widgets at their resting places inside three panels and slides the panels in. The
// platform must exist before InitSkillButtons, which reads its size, and the power labels and sign
// are made by InitTankButton.
void UIWeaponUpgradeLayer::InitUI() {
    eng::Director& d = eng::Director::get();
    const eng::Vec2 o = d.visibleOrigin();
    const eng::Size v = d.visibleSize();

    eng::Sprite* bg = eng::Sprite::create("ui/menu_bg.jpg.webp");
    bg->setPosition(o + eng::Vec2(v.width * 0.5f, v.height * 0.5f));
    addChild(bg, -10);

    m_TopPanel.reset(eng::Node::create());
    m_BottomPanel.reset(eng::Node::create());
    m_TankPanel.reset(eng::Node::create());
    addChild(m_TopPanel.get(), 20);
    // Over the platform: the skill buttons stand on its foot, below the tank on its deck.
    addChild(m_BottomPanel.get(), kPlatformDepth + 1);
    addChild(m_TankPanel.get(), 20);

    eng::Sprite* banner = eng::Sprite::createWithFrameName("upgrade_scene_top_banner.png");
    banner->setAnchor({0.5f, 1});
    banner->setPosition(o + eng::Vec2(v.width * 0.5f, v.height));
    m_TopPanel->addChild(banner, -1);
    m_BackButton.reset(QalButton::create("back_btn.png", "", "", true));
    m_BackButton->setPosition(o + eng::Vec2(v.width / 20, topRow(m_BackButton.get())));
    m_BackButton->AddTouchEventListener([this](eng::Node*, TouchEventType t) {
        if (t == TouchReleaseUp) OnSceneBack();
    });
    m_TopPanel->addChild(m_BackButton.get(), 0, kBackTag);
    // The label below is a child of this box, so its position is measured from the box's corner
    // and it moves along with it.
    m_CoinBox.reset(eng::Sprite::createWithFrameName("coins_box_big.png"));
    m_CoinBox->setPosition(o + eng::Vec2(v.width * 0.5f, v.height * 9 / 10 + 40));
    m_TopPanel->addChild(m_CoinBox.get(), 0, kCoinBoxTag);
    const eng::Size cs = m_CoinBox->contentSize();
    m_CoinLabel.reset(hud_parts::makeDigits(balance()));
    m_CoinLabel->setAnchor({0.5f, 0.5f});
    m_CoinLabel->setPosition(cs.width * 0.5f, cs.height * 0.5f - 15);
    m_CoinBox->addChild(m_CoinLabel.get(), 1, kCoinLabelTag);
    m_LotteryButton.reset(QalButton::create("lottery_btn.png", "", "", true));
    m_LotteryButton->setPosition(o + eng::Vec2(v.width - v.width / 20, topRow(m_LotteryButton.get())));
    m_LotteryButton->AddTouchEventListener([this](eng::Node* s, TouchEventType t) { OnAwardBtnClick(s, t); });
    m_TopPanel->addChild(m_LotteryButton.get(), 0, kLotteryTag);

    m_StartButton.reset(QalButton::create("startgame_btn.png", "", "", true));
    const float startH = m_StartButton->contentSize().height;
    m_StartButton->setPosition(v.width * 3 / 4 + 100, startH * 0.5f);
    m_StartButton->AddTouchEventListener([this](eng::Node* s, TouchEventType t) { OnGameBegin(s, t); });
    m_BottomPanel->addChild(m_StartButton.get(), 0, kStartTag);
    m_AutoButton.reset(QalButton::create("auto_upgrade_btn.png", "", "", true));
    m_AutoButton->setPosition(o + eng::Vec2(v.width * 0.5f, startH * 0.5f));
    m_AutoButton->AddTouchEventListener([this](eng::Node* s, TouchEventType t) { OnAutoUpgrade(s, t); });
    m_BottomPanel->addChild(m_AutoButton.get());

    m_Platform.reset(eng::Sprite::createWithFrameName("upgrade_platform.png"));
    m_Platform->setPosition(v.width * 0.5f - 30, -200);
    addChild(m_Platform.get(), kPlatformDepth);
    // The platform arrives at 0.6 s, just when the top and bottom panels begin to move.
    m_Platform->runAction(eased(eng::MoveTo::create(0.6f, platformHome())));
    m_Preview.reset(UIPlayer::create());
    if (m_Preview) {
        const eng::Size ps = m_Platform->contentSize();
        // As a child of the platform the tank stands at the middle of its top edge and rides in
        // with it. PlayPickUpTank puts it back on this same spot, so keep the two alike.
        m_Preview->setPosition(ps.width * 0.5f, ps.height);
        // Quiet until the screen has arrived.
        m_Preview->m_PreviewPaused = true;
        m_Platform->addChild(m_Preview.get(), kPreviewDepth);
    }
    InitSkillButtons();
    InitTankButton();

    m_BottomPanel->setPosition(0, -320);
    // The wait of 0.6 s and the slide of 0.8 s put InitAnimOver at 1.4 s; from then on the buttons
    // that check m_Ready respond.
    m_BottomPanel->runAction(
        eng::Sequence::create({eng::Delay::create(0.6f), eased(eng::MoveBy::create(0.8f, {0, 320})),
                               eng::Call::create([this] { InitAnimOver(); })}));
    m_TopPanel->setPosition(0, 200);
    m_TopPanel->runAction(
        eng::Sequence::create({eng::Delay::create(0.6f), eased(eng::MoveBy::create(0.8f, {0, -200}))}));
}

// Rebuilds the three buttons to show new counts. The old ones are found by tag, so the tags here
// and in InitSkillButtons must agree.
void UIWeaponUpgradeLayer::UpdateSkill() {
    for (int s = 0; s < 3; ++s)
        if (eng::Node* old = m_BottomPanel->getChildByTag(kSkillTag + s)) old->removeFromParent(true);
    InitSkillButtons();
}

void UIWeaponUpgradeLayer::InitSkillButtons() {
    PlayerWeaponData* w = weapons();
    // Uses the platform's resting place, not its current position, because at the opening the
    // platform is still below the screen.
    const eng::Vec2 middle = platformHome() - eng::Vec2(0, m_Platform->contentSize().height * 0.5f);
    for (int s = 0; s < 3; ++s) {
        eng::Sprite* b = eng::Sprite::createWithFrameName(formatted("skill_btn%d.png", s + 1));
        const float step = b->contentSize().width + 10;
        // The middle button has s = 1 and stands in the centre; with a picture 90 wide the others
        // are 100 to either side.
        b->setPosition(middle + eng::Vec2(step * float(s - 1), 0));
        m_BottomPanel->addChild(b, 1, kSkillTag + s);
        // A missing weapon record or a negative count shows as 0.
        eng::LabelAtlas* count = hud_parts::makeDigits(w ? std::max(0, w->GetSkillCount(s)) : 0);
        count->setAnchor({0.5f, 0.5f});
        count->setPosition(b->contentSize().width * 0.5f, 25);
        b->addChild(count, 1);
    }
}

// Throws away the tank buttons and makes them anew from the stored selection, unlock state and
// power. Both lists are emptied together, since their index is the tank number.
void UIWeaponUpgradeLayer::InitTankButton() {
    PlayerWeaponData* w = weapons();
    const int selected = w ? w->m_SelectTank : 0;
    for (auto& b : m_TankButtons)
        if (b) b->removeFromParent(true);
    m_TankButtons.clear();
    m_PowerLabels.clear();
    for (int t = 0; t < 3; ++t) {
        QalButton* b = QalButton::create(formatted("upgrade_scene_tank%d.png", t + 1), "", "", true);
        b->setPosition(tankHome(t));
        b->AddTouchEventListener([this](eng::Node* s, TouchEventType type) { OnTankBtnClick(s, type); });
        const eng::Size bs = b->contentSize();
        eng::Sprite* frame = eng::Sprite::createWithFrameName(
            t == selected ? "upgrade_scene_tank_box_selected.png" : "upgrade_scene_tank_box_normal.png");
        frame->setPosition(bs.width * 0.5f, bs.height * 0.5f);
        // Just the selected tank's frame carries a tag, so it can be looked up among the button's
        // children.
        b->addChild(frame, -1, t == selected ? kSelectedFrameTag : eng::kNoTag);
        const int power = w ? w->GetBattlePower(t) : 0;
        eng::LabelAtlas* label = eng::LabelAtlas::create(
            std::to_string(power), kGreenDigits, hud_parts::kDigitWidth, hud_parts::kDigitHeight, '0');
        label->setAnchor({0, 0.5f});
        label->setPosition(bs.width * 0.5f, 20);
        // Five digits need a smaller scale to fit: 9999 is drawn at 0.75, 10000 at 0.65.
        // UpdateBattlePower repeats this limit, so change both.
        label->setScale(power < 10000 ? 0.75f : 0.65f);
        b->addChild(label, 2);
        // A locked tank stands greyed until it is bought.
        if (w && !w->GetTankUnlock(t)) b->setOpacity(150);
        // OnTankBtnClick subtracts kTankTag again to learn which tank was pressed.
        m_TankPanel->addChild(b, 0, kTankTag + t);
        m_TankButtons.emplace_back(b);
        m_PowerLabels.emplace_back(label);
    }
    // Made once and kept through later rebuilds; after that selectTank moves it. It swells and
    // shrinks in a cycle of one second.
    if (!m_CurrentSign) {
        m_CurrentSign.reset(eng::Sprite::createWithFrameName("upgrade_scene_tank_box_currentsign.png"));
        m_CurrentSign->setScale(0.9f);
        m_CurrentSign->setPosition(signHome(selected));
        m_TankPanel->addChild(m_CurrentSign.get(), 5);
        m_CurrentSign->runAction(eng::RepeatForever::create(
            eng::Sequence::create({eng::ScaleTo::create(0.5f, 0.95f), eng::ScaleTo::create(0.5f, 0.9f)})));
    }
}

// Refreshes the numbers in place, without rebuilding the buttons. The label's position in the list
// is the tank number.
void UIWeaponUpgradeLayer::UpdateBattlePower() {
    PlayerWeaponData* w = weapons();
    for (size_t t = 0; t < m_PowerLabels.size(); ++t) {
        const int power = w ? w->GetBattlePower(int(t)) : 0;
        m_PowerLabels[t]->setString(std::to_string(power));
        m_PowerLabels[t]->setScale(power < 10000 ? 0.75f : 0.65f);
    }
}

// Adds three cards for the selected tank to m_WeaponButtons without emptying the list, so
// ClearWeapon must come first when cards already exist.
void UIWeaponUpgradeLayer::InitWeaponButton() {
    PlayerWeaponData* w = weapons();
    const int tank = w ? w->m_SelectTank : 0;
    for (int slot = 0; slot < 3; ++slot) {
        // Weapons are numbered through over the tanks, three each: tank 1, slot 2 is weapon 5. The
        // pictures count from 1, so that card uses upgrade_items2_3.png.
        const int index = tank * 3 + slot;
        // A negative level is drawn like level 0, while OnWeaponBtnClick reads the raw value and
        // sells nothing for it.
        const int level = w ? std::max(0, w->GetWeaponLevel(index)) : 0;
        QalButton* b =
            QalButton::create(formatted("upgrade_items%d_%d.png", tank + 1, slot + 1), "", "", true);
        const eng::Size bs = b->contentSize();
        // The marks are stacked, one picture per level reached: at level 3, pictures 1, 2 and 3
        // lie over each other at the card's middle.
        for (int l = 1; l <= level && l <= PlayerWeaponData::kMaxLevel; ++l) {
            eng::Sprite* mark = eng::Sprite::createWithFrameName(formatted("upgrade_energy_index%d.png", l));
            mark->setPosition(bs.width * 0.5f, bs.height * 0.5f);
            b->addChild(mark, 10);
        }
        // At the top level there is no next gain to show, and this check also keeps the lookup in
        // m_PowerGain below kMaxLevel.
        if (level >= PlayerWeaponData::kMaxLevel) {
            eng::Sprite* max = eng::Sprite::createWithFrameName("upgrade_max_title.png");
            max->setAnchor({0.5f, 0.5f});
            max->setPosition(gainSlotMiddle());
            b->addChild(max, 10);
        } else if (w) {
            eng::LabelAtlas* gain =
                eng::LabelAtlas::create(std::to_string(int(w->m_PowerGain[size_t(index)][size_t(level)])),
                                        kGreenDigits, hud_parts::kDigitWidth, hud_parts::kDigitHeight, '0');
            gain->setAnchor({0.5f, 0.5f});
            gain->setScale(kGainScale);
            gain->setPosition(gainSlotMiddle());
            b->addChild(gain, 10);
        }
        b->AddTouchEventListener([this](eng::Node* s, TouchEventType t) { OnWeaponBtnClick(s, t); });
        const eng::Vec2 home = weaponHome(slot);
        b->setPosition(home + eng::Vec2(500, 0));
        // The cards fly in from 500 to the right, one after another: they start at 0, 0.2 and 0.4
        // s, and the last one arrives at 0.8 s.
        b->runAction(eng::Sequence::create(
            {eng::Delay::create(0.2f * float(slot)), eased(eng::MoveTo::create(0.4f, home))}));
        // The weapon number becomes the tag, which OnWeaponBtnClick and weaponButton rely on.
        addChild(b, kWeaponDepth, index);
        m_WeaponButtons.emplace_back(b);
    }
}

// Takes the cards off the screen as well as out of the list; emptying the list alone would leave
// them standing under the new ones.
void UIWeaponUpgradeLayer::ClearWeapon() {
    for (auto& b : m_WeaponButtons)
        if (b) b->removeFromParent(true);
    m_WeaponButtons.clear();
}

// Call this after the balance changes, since the label does not follow it by itself.
void UIWeaponUpgradeLayer::UpdataMoney() {
    hud_parts::setDigits(m_CoinLabel.get(), balance());
}

// Ends the opening as ClearChangeTankAnim ends a swap: the tank starts firing and the buttons are
// released.
void UIWeaponUpgradeLayer::InitAnimOver() {
    if (m_Preview) m_Preview->m_PreviewPaused = false;
    m_Ready = true;
}

// Gives null for a tank number outside the list, also while the list is empty.
QalButton* UIWeaponUpgradeLayer::tankButton(int tank) const {
    return tank >= 0 && tank < int(m_TankButtons.size()) ? m_TankButtons[size_t(tank)].get() : nullptr;
}

// Searches by weapon number, not by slot. Cards exist for the selected tank alone, so a weapon of
// another tank gives null.
QalButton* UIWeaponUpgradeLayer::weaponButton(int weapon) const {
    for (const auto& b : m_WeaponButtons)
        if (b && b->tag() == weapon) return b.get();
    return nullptr;
}
