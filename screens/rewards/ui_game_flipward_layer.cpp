/*
 * Draws five coin amounts on opening, shows five card backs and, on the first tap, rebuilds the
 * panel with the amounts face up. Which card is tapped does not change the win: pickedAmount is
 * fixed in RandomMoney, and the tap only decides where it is shown. Two flags make each step
 * happen once, m_Picked for the turn and closing for the payout. The coins reach the player's data
 * only when the close button is released.
 */
#include "screens/rewards/ui_game_flipward_layer.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "common/data_pool.h"
#include "common/random_engine.h"
#include "data/player_info_data.h"
#include "engine/scene/director.h"
#include "screens/hud/hud_parts.h"
#include "screens/hud/ui_exit_game_layer.h"
#include "ui/kit/qal_plist_loader.h"

namespace {
constexpr const char* kSheet = "ui/FlipAward.plist";
}

UIGameFlipwardLayer* UIGameFlipwardLayer::create() {
    return eng::createWith<UIGameFlipwardLayer>();
}

bool UIGameFlipwardLayer::init() {
    if (!Layer::init()) return false;
    Common::QalPlistLoader::GetInstance()->AddPlist(kSheet);
    hud_parts::swallowAllTouches(this);
    RandomMoney();
    InitUI();
    return true;
}

void UIGameFlipwardLayer::onExit() {
    Common::QalPlistLoader::GetInstance()->RemovePlist(kSheet);
    Layer::onExit();
}

// Of three small draws the last becomes the win; the other two join one large and one medium
// amount on the cards not picked. All are drawn in hundreds: a draw of 37 pays 3700, so the win is
// at least 500, while one of the other cards shows at least 55000.
void UIGameFlipwardLayer::RandomMoney() {
    using Common::RandomEngine;
    otherAmounts.clear();
    std::vector<SafeInt> small;
    for (int i = 0; i < 3; ++i) small.emplace_back(RandomEngine::RandSmallInt(5, 50));
    pickedAmount = small.back();
    small.pop_back();
    otherAmounts = small;
    otherAmounts.emplace_back(RandomEngine::RandSmallInt(550, 1050));
    otherAmounts.emplace_back(RandomEngine::RandSmallInt(200, 400));
    // Shuffles in place: each entry from the second on swaps with a random one at or before it,
    // possibly itself.
    for (size_t i = 1; i < otherAmounts.size(); ++i)
        std::swap(otherAmounts[i], otherAmounts[size_t(lrand48()) % (i + 1)]);
    // Setting keeps each value's mask.
    pickedAmount = int(pickedAmount) * 100;
    for (SafeInt& amount : otherAmounts) amount = int(amount) * 100;
}

// Runs twice, for the face-down cards and again after OpenAllCards has removed every child, so
// whatever both states need belongs here.
eng::Sprite* UIGameFlipwardLayer::BuildPanel() {
    eng::Director& d = eng::Director::get();
    const eng::Vec2 o = d.visibleOrigin();
    const eng::Size v = d.visibleSize();
    // The back key must not reach the game's pause below: the cards are closed with their button.
    UIExitGameLayer* keys = UIExitGameLayer::create();
    keys->SetCallback([] {});
    addChild(keys);
    addChild(hud_parts::makeMask());
    eng::Sprite* panel = eng::Sprite::createWithFrameName("pop_up_slim_box_bg.png");
    panel->setAnchor({0.5f, 0.5f});
    panel->setPosition(o + eng::Vec2(v.width / 2, v.height / 2));
    addChild(panel);
    const eng::Size ps = panel->contentSize();
    eng::Sprite* title = eng::Sprite::createWithFrameName("flipaward_title_text.png");
    title->setAnchor({0.5f, 0.5f});
    title->setPosition(ps.width / 2, ps.height - 60);
    panel->addChild(title);
    return panel;
}

void UIGameFlipwardLayer::PlaceCard(QalButton* card, int tag, eng::Sprite* panel) {
    const eng::Size ps = panel->contentSize();
    const eng::Vec2 middle(ps.width / 2, ps.height / 2 - 30);
    // Tag 2 sits in the middle; with cards 150 wide, tag 0 lands 300 to its left and tag 4 300 to
    // its right.
    card->setPosition(middle + eng::Vec2(float(tag - 2) * card->contentSize().width, 0));
    card->setTag(tag);
    panel->addChild(card);
    m_Cards[size_t(tag)].reset(card);
}

void UIGameFlipwardLayer::InitUI() {
    eng::Sprite* panel = BuildPanel();
    const eng::Size ps = panel->contentSize();
    eng::Sprite* text = eng::Sprite::createWithFrameName("flipaward_description.png");
    text->setAnchor({0.5f, 0.5f});
    text->setPosition(ps.width / 2, 45);
    panel->addChild(text);
    for (int tag = 0; tag < kCards; ++tag) {
        QalButton* card = QalButton::create("flipaward_card_back.png", "", "", true);
        card->AddTouchEventListener([this](eng::Node* s, TouchEventType t) { OnFlipwardBtnClick(s, t); });
        PlaceCard(card, tag, panel);
    }
}

void UIGameFlipwardLayer::OnFlipwardBtnClick(eng::Node* sender, TouchEventType type) {
    if (type != TouchReleaseUp || m_Picked || !sender) return;
    hud_parts::playClick();
    OpenAllCards(sender->tag());
}

void UIGameFlipwardLayer::OpenAllCards(int pickedTag) {
    if (m_Picked) return;
    m_Picked = true;
    eng::RefPtr<UIGameFlipwardLayer> keep(this);
    removeAllChildren(true);
    for (auto& card : m_Cards) card.reset();
    eng::Sprite* panel = BuildPanel();
    // SetAddMoney takes amounts from the back of otherAmounts, so this order decides which card
    // shows which. With tag 1 picked, card 2 gets the last amount, then cards 0, 3 and 4 the rest.
    for (int tag : {2, 1, 0, 3, 4}) {
        const bool picked = tag == pickedTag;
        QalButton* card = QalButton::create(
            picked ? "flipaward_card_awarded.png" : "flipaward_card_front.png", "", "", true);
        PlaceCard(card, tag, panel);
        SetAddMoney(card, picked, -1);
    }
    const eng::Size ps = panel->contentSize();
    m_CloseButton.reset(QalButton::create("close_btn.png", "", "", true));
    m_CloseButton->setPosition(ps.width, ps.height);
    m_CloseButton->AddTouchEventListener([this](eng::Node* s, TouchEventType t) { OnCloseBtnClick(s, t); });
    panel->addChild(m_CloseButton.get());
}

void UIGameFlipwardLayer::SetAddMoney(QalButton* card, bool isPicked, int) {
    int amount = 0;
    if (isPicked) {
        amount = pickedAmount;
    } else if (!otherAmounts.empty()) {
        amount = otherAmounts.back();
        otherAmounts.pop_back();
    }
    eng::LabelAtlas* label = hud_parts::makeDigits(amount);
    label->setAnchor({0.5f, 0.5f});
    const eng::Size cs = card->contentSize();
    label->setPosition(cs.width / 2, cs.height / 4);
    card->addChild(label);
}

void UIGameFlipwardLayer::GetMoneySingle() {
    auto* info = dynamic_cast<PlayerInfoData*>(Common::DataPool::GetInstance()->GetData("PlayerInfoData"));
    if (info) info->AddMoney(pickedAmount);
}

// Pays before the callback, so whatever it opens finds the coins already added; closing stops a
// second release from paying again.
void UIGameFlipwardLayer::OnCloseBtnClick(eng::Node*, TouchEventType type) {
    if (type != TouchReleaseUp || closing) return;
    hud_parts::playClick();
    closing = true;
    GetMoneySingle();
    // Keeps the layer alive through the callback, which may drop other references to it, until
    // removeFromParent is done.
    eng::RefPtr<UIGameFlipwardLayer> keep(this);
    removeAllChildren(true);
    m_CloseButton.reset();
    for (auto& card : m_Cards) card.reset();
    if (m_DoneCallback) {
        // Moved to a local, so the function stays alive while it runs, even if the layer's own
        // callback is set anew.
        std::function<void()> callback = std::move(m_DoneCallback);
        callback();
    }
    removeFromParent(true);
}
