#include "screens/rewards/lottery_notice.h"

#include <string>

#include "engine/scene/director.h"
#include "screens/hud/hud_parts.h"
#include "screens/hud/ui_exit_game_layer.h"
#include "ui/kit/qal_plist_loader.h"

namespace {
constexpr const char* kDialogSheet = "ui/Dialog.plist";
constexpr const char* kDialogBgSheet = "ui/DialogBG.plist";
}  // namespace

LotteryNoticeLayer* LotteryNoticeLayer::create(int type, int award) {
    return eng::createWith<LotteryNoticeLayer>(type, award);
}

bool LotteryNoticeLayer::init(int type, int award) {
    if (!Layer::init()) return false;
    m_DialogType = type;
    m_Award = award;
    hud_parts::swallowAllTouches(this);
    Common::QalPlistLoader::GetInstance()->AddPlist(kDialogSheet);
    Common::QalPlistLoader::GetInstance()->AddPlist(kDialogBgSheet);
    // The back key closes the notice as its button does.
    UIExitGameLayer* keys = UIExitGameLayer::create();
    keys->SetCallback([this] { OnOKBtnClick(nullptr, TouchReleaseUp); });
    addChild(keys);

    eng::Director& d = eng::Director::get();
    const eng::Vec2 centre =
        d.visibleOrigin() + eng::Vec2(d.visibleSize().width, d.visibleSize().height) * 0.5f;
    addChild(hud_parts::makeMask(), -1);
    const bool won = type == kLotteryAward;
    m_Content.reset(
        eng::Sprite::createWithFrameName(won ? "pop_up_fancy_box_bg1.png" : "pop_up_normal_box_bg.png"));
    m_Content->setAnchor({0.5f, 0.5f});
    m_Content->setPosition(centre);
    addChild(m_Content.get());
    const eng::Size bs = m_Content->contentSize();
    auto place = [&](const std::string& frame, eng::Vec2 at) {
        eng::Sprite* s = eng::Sprite::createWithFrameName(frame);
        s->setAnchor({0.5f, 0.5f});
        s->setPosition(at);
        m_Content->addChild(s);
    };
    if (won) {
        place("lottery_congrat_title_text.png", {bs.width * 0.5f, bs.height - 70});
        place("lottery_description_text.png", {bs.width * 0.5f, bs.height - 185});
        if (award >= 1 && award <= 8)
            place("lottery_each_item" + std::to_string(award) + ".png",
                  {bs.width * 0.5f, bs.height * 0.5f - 60});
    } else {
        place("ticket_not_enough_text.png", {bs.width * 0.5f, bs.height * 0.5f + 50});
    }
    m_OkButton.reset(QalButton::create("confirm_btn.png", "", "", true));
    const float okY = won ? 0 : m_OkButton->contentSize().height * 0.5f + 40;
    m_OkButton->setPosition(bs.width * 0.5f, okY);
    m_OkButton->AddTouchEventListener([this](eng::Node* s, TouchEventType t) { OnOKBtnClick(s, t); });
    m_Content->addChild(m_OkButton.get());
    return true;
}

void LotteryNoticeLayer::onExit() {
    Common::QalPlistLoader::GetInstance()->RemovePlist(kDialogSheet);
    Common::QalPlistLoader::GetInstance()->RemovePlist(kDialogBgSheet);
    Layer::onExit();
}

void LotteryNoticeLayer::OnOKBtnClick(eng::Node*, TouchEventType type) {
    if (type != TouchReleaseUp || !parent()) return;
    hud_parts::playClick();
    eng::RefPtr<LotteryNoticeLayer> keep(this);
    removeFromParent(true);
}

eng::Node* showLotteryNotice(eng::Node* parent, int type, int award) {
    if (!parent) return nullptr;
    LotteryNoticeLayer* notice = LotteryNoticeLayer::create(type, award);
    if (notice) parent->addChild(notice, 50);
    return notice;
}
