/*
 * Shows the daily sign-in panel, with one card per day of the cycle, and pays its coins once.
 * ShowIfSignable puts the panel up on a day that can still be signed; TodayTag picks the card to
 * frame before the sign-in, and the claim button signs the day, pays by AwardForSignTimes and runs
 * the closed callback. The director and the music are paused in onEnter and resumed in onExit.
 */
#include "screens/rewards/ui_game_daily_award_layer.h"

#include <string>

#include "common/data_pool.h"
#include "data/player_info_data.h"
#include "engine/scene/director.h"
#include "game/audio/voice_con.h"
#include "screens/hud/hud_parts.h"
#include "screens/hud/ui_exit_game_layer.h"
#include "ui/kit/qal_plist_loader.h"

namespace {
constexpr const char* kDailySheet = "ui/DailyAward.plist";
constexpr const char* kFlipSheet = "ui/FlipAward.plist";

PlayerInfoData* profile() {
    return dynamic_cast<PlayerInfoData*>(Common::DataPool::GetInstance()->GetData("PlayerInfoData"));
}
}  // namespace

// False means nothing was shown and onClosed will not be run, so the caller has to go on by
// itself.
bool UIGameDailyAwardLayer::ShowIfSignable(eng::Node* home, std::function<void()> onClosed, int depth) {
    PlayerInfoData* info = profile();
    if (!home || !info || !info->IsTodaySignable()) return false;
    UIGameDailyAwardLayer* layer = create();
    if (!layer) return false;
    layer->SetClosedCallback(std::move(onClosed));
    home->addChild(layer, depth);
    return true;
}

UIGameDailyAwardLayer* UIGameDailyAwardLayer::create() {
    return eng::createWith<UIGameDailyAwardLayer>();
}

bool UIGameDailyAwardLayer::init() {
    if (!Layer::init()) return false;
    hud_parts::swallowAllTouches(this);
    Common::QalPlistLoader::GetInstance()->AddPlist(kDailySheet);
    Common::QalPlistLoader::GetInstance()->AddPlist(kFlipSheet);
    // The home screen's back key (the quit prompt) waits until the award is claimed.
    UIExitGameLayer* keys = UIExitGameLayer::create();
    keys->SetCallback([] {});
    addChild(keys);
    InitUI();
    return true;
}

void UIGameDailyAwardLayer::onEnter() {
    Layer::onEnter();
    eng::Director::get().pause();
    VoiceCon::shared()->pauseMusic();
}

void UIGameDailyAwardLayer::onExit() {
    Common::QalPlistLoader::GetInstance()->RemovePlist(kDailySheet);
    Common::QalPlistLoader::GetInstance()->RemovePlist(kFlipSheet);
    eng::Director::get().resume();
    VoiceCon::shared()->resumeMusic();
    Layer::onExit();
}

// Read before today is signed: after two days in a row the count is 2, the card of day 3. A broken
// run or a count outside the cards falls back to day 1.
int UIGameDailyAwardLayer::TodayTag() {
    PlayerInfoData* info = profile();
    if (!info || !info->IsContinuousSign()) return 0;
    const int tag = info->m_TotalSignTimes;
    return tag >= 0 && tag < kDays ? tag : 0;
}

// Takes the count as it stands after SignToday: 3 gives (3 + 4) % 5 = 2, the third card, which
// TodayTag framed at a count of 2.
int UIGameDailyAwardLayer::AwardForSignTimes(int totalSignTimes) {
    // The cycle runs 1, 2, 3, 4, 0: day 5 is 0.
    const int tag = (totalSignTimes + kDays - 1) % kDays;
    // A negative count can leave a negative remainder, which pays 0 instead of indexing before the
    // table.
    return tag >= 0 ? kAwards[size_t(tag)] : 0;
}

void UIGameDailyAwardLayer::InitUI() {
    if (!profile()) return;
    eng::Director& d = eng::Director::get();
    const eng::Vec2 o = d.visibleOrigin();
    const eng::Size v = d.visibleSize();
    addChild(hud_parts::makeMask());

    m_Panel.reset(eng::Sprite::createWithFrameName("pop_up_slim_box_bg.png"));
    m_Panel->setAnchor({0.5f, 0.5f});
    m_Panel->setPosition(o + eng::Vec2(v.width / 2, v.height / 2));
    addChild(m_Panel.get());
    const eng::Size ps = m_Panel->contentSize();

    eng::Sprite* title = eng::Sprite::createWithFrameName("dailyaward_title_text.png");
    title->setAnchor({0.5f, 0.5f});
    title->setPosition(ps.width / 2, ps.height - 60);
    m_Panel->addChild(title);

    const eng::Vec2 middle(ps.width / 2, ps.height / 2 - 30);
    for (int tag = 0; tag < kDays; ++tag) {
        eng::Sprite* card =
            eng::Sprite::createWithFrameName("dailyaward_award_day" + std::to_string(tag + 1) + ".png");
        // Tag 2 sits in the middle and tag 0 two card widths to its left.
        card->setPosition(middle + eng::Vec2(float(tag - 2) * card->contentSize().width, 0));
        m_Panel->addChild(card, 0, tag);
        m_Cards[size_t(tag)].reset(card);
    }
    // The amounts are placed by the size of the middle card, so the cards must exist first.
    const eng::Size cs = m_Cards[2]->contentSize();
    for (int tag = 0; tag < kDays; ++tag) {
        eng::LabelAtlas* amount = hud_parts::makeDigits(kAwards[size_t(tag)]);
        amount->setAnchor({0.5f, 0.5f});
        amount->setPosition(cs.width / 2, cs.height / 2 - 70);
        m_Cards[size_t(tag)]->addChild(amount);
    }

    m_ClaimButton.reset(QalButton::create("claim_award_btn.png", "", "", true));
    m_ClaimButton->setPosition(ps.width / 2, -m_ClaimButton->contentSize().height / 2);
    m_ClaimButton->AddTouchEventListener(
        [this](eng::Node* s, TouchEventType t) { OnSignTodayBtnClick(s, t); });
    m_Panel->addChild(m_ClaimButton.get());

    eng::Sprite* today = m_Cards[size_t(TodayTag())].get();
    m_Frame.reset(eng::Sprite::createWithFrameName("dailyaward_frame.png"));
    m_Frame->setAnchor(today->anchor());
    m_Frame->setPosition(today->position());
    m_Panel->addChild(m_Frame.get());
    eng::Sprite* sign = eng::Sprite::createWithFrameName("dailyaward_claimed_sign.png");
    sign->setAnchor({0.5f, 0.5f});
    sign->setPosition(today->contentSize().width - 20, today->contentSize().height - 10);
    m_Frame->addChild(sign);
}

// Signs, pays and closes. claimed is set at once, so a second release changes nothing.
void UIGameDailyAwardLayer::OnSignTodayBtnClick(eng::Node*, TouchEventType type) {
    if (type != TouchReleaseUp || claimed) return;
    hud_parts::playClick();
    claimed = true;
    PlayerInfoData* info = profile();
    if (!info) return;
    // Removing the layer may drop its last outside reference; keep holds it so that the members
    // used below stay valid until the end.
    eng::RefPtr<UIGameDailyAwardLayer> keep(this);
    removeFromParent(true);
    // No coins without a sign-in: a second panel on the same day grants nothing.
    if (info->SignToday()) info->AddMoney(PlayerInfoData::SafeInt(AwardForSignTimes(info->m_TotalSignTimes)));
    if (m_ClosedCallback) {
        // Runs last, with the panel gone, the director resumed by onExit and the coins paid, so
        // the callback finds the claim finished.
        std::function<void()> callback = std::move(m_ClosedCallback);
        callback();
    }
}
