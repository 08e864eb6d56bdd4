#include "autoplay/menu_driver.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "app/game_scene.h"
#include "autoplay/modal_finder.h"
#include "common/data_pool.h"
#include "data/player_info_data.h"
#include "data/player_weapon_data.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "game/core/game_state.h"
#include "game/core/orv_global.h"
#include "screens/dialogs/ui_dialog_layer.h"
#include "screens/home/ui_home_scene.h"
#include "screens/hud/ui_game_scene_layer.h"
#include "screens/map/map_button_data.h"
#include "screens/map/ui_map_info_layer.h"
#include "screens/map/ui_map_scene.h"
#include "screens/rewards/ui_game_daily_award_layer.h"
#include "screens/rewards/ui_lottery_layer.h"
#include "screens/upgrade/ui_unlock_tank_layer.h"
#include "screens/upgrade/ui_weapon_upgrade_layer.h"
#include "screens/upgrade/ui_weapon_upgrade_scene.h"
#include "ui/kit/qal_button.h"

namespace autoplay {
namespace {

PlayerInfoData* info() {
    return dynamic_cast<PlayerInfoData*>(Common::DataPool::GetInstance()->GetData("PlayerInfoData"));
}
PlayerWeaponData* weapons() {
    return dynamic_cast<PlayerWeaponData*>(Common::DataPool::GetInstance()->GetData("PlayerWeaponData"));
}
int balance() {
    PlayerInfoData* p = info();
    return p ? p->m_Money.GetValue() : 0;
}
int progress() {
    PlayerInfoData* p = info();
    return p ? p->m_Progress.GetValue() : 1;
}

// The first node of a type under root, in drawing order; the topmost when `last`.
template <class T>
T* findIn(eng::Node* root, bool last = false) {
    T* found = nullptr;
    if (root)
        root->walkInDrawOrder([&](eng::Node* n) {
            if (auto* t = dynamic_cast<T*>(n); t && (last || !found)) found = t;
        });
    return found;
}

// The cheapest next level among the selected tank's weapons; kNoPrice when all are at the top.
int cheapestLevel(PlayerWeaponData* w) {
    int best = PlayerWeaponData::kNoPrice;
    for (int slot = 0; slot < 3; ++slot) {
        const int index = w->m_SelectTank * 3 + slot;
        const int level = w->GetWeaponLevel(index);
        if (level < 0 || level >= PlayerWeaponData::kMaxLevel) continue;
        best = std::min(best, int(w->GetMoneyRequire(index, level)));
    }
    return best;
}

// Whether a map part's own mask covers a screen point (the test the map's touch does).
bool maskedAt(const eng::Sprite* part, eng::Vec2 world) {
    eng::Vec2 p = part->convertToNodeSpace(world);
    const eng::Size& s = part->contentSize();
    if (p.x < 0 || p.y < 0 || p.x > s.width || p.y > s.height) return false;
    int row = int((459.0f - (p.y + 40.0f)) * 0.125f), col = int((p.x - 20.0f) * 0.125f);
    return MapButtonData::GetInstance()->GetButtonData(part->tag(), row, col) != 0;
}

}  // namespace

std::string FinishedGame::line() const {
    char buf[128];
    std::snprintf(buf, sizeof buf, "game: stage=%d state=%s ticks=%" PRIu64 " coins=%d", stage,
                  won ? "won" : "lost", ticks, coins);
    return buf;
}

bool MenuDriver::wantUpgrade() {
    PlayerWeaponData* w = weapons();
    return w && cheapestLevel(w) <= balance();
}

bool MenuDriver::wantSecondTank() {
    PlayerWeaponData* w = weapons();
    // The second tank starts with bare weapons: it pays only once the first one cannot grow any more.
    return w && !w->GetTankUnlock(1) && w->m_SelectTank == 0 &&
           cheapestLevel(w) == PlayerWeaponData::kNoPrice && balance() >= kSecondTankPrice;
}

bool MenuDriver::wantLottery() {
    PlayerInfoData* p = info();
    return p && (p->GetFreeLottery() != 0 || p->GetLotteryTime() > 0);
}

bool MenuDriver::pointOnPart(const eng::Sprite* part, const std::vector<QalButton*>& buttons, eng::Vec2& at) {
    if (!part || !part->parent()) return false;
    for (int r = 0; r < MapButtonData::kRows; ++r)
        for (int c = 0; c < MapButtonData::kCols; ++c) {
            // The middle of mask cell (r, c) in the part's own points, y up.
            eng::Vec2 p = part->convertToWorldSpace({24.0f + 8.0f * float(c), 415.0f - 8.0f * float(r)});
            if (!maskedAt(part, p)) continue;
            bool covered = false;
            for (eng::Node* n : part->parent()->children()) {
                auto* other = dynamic_cast<eng::Sprite*>(n);
                if (other && other != part && other->tag() >= 0 && other->tag() < 16 && maskedAt(other, p))
                    covered = true;
            }
            for (const QalButton* b : buttons)
                if (b->isVisible() && buttonContains(b, p)) covered = true;
            if (covered) continue;
            at = p;
            return true;
        }
    return false;
}

void MenuDriver::tapAt(eng::Vec2 at, const void* what) {
    if (looking_ != what) {
        looking_ = what;
        lookedFor_ = 0;
    }
    if (++lookedFor_ < kLook) return;
    feed_.tap(Bot::kTapFinger, at);
    ++taps_;
    // The next screen is looked at afresh, even if the same button stays.
    lookedFor_ = -kLook;
}

void MenuDriver::tapWhenLooked(QalButton* button) {
    if (button) tapAt(buttonCentre(button), button);
}

bool MenuDriver::inGame() {
    GameScene* game = GameScene::current();
    return game && game->isRunning();
}

void MenuDriver::watchGames() {
    GameScene* now = inGame() ? GameScene::current() : nullptr;
    // (The weak pointer is null once the old game is gone, so a missing game counts as gone too.)
    if (tracking_ && (!now || game_.get() != now)) {
        // The game's scene has gone (or a new one started): that game is over.
        if (gameEnded_) {
            current_.coins = balance() - coinsAtStart_ + spent_;
            games_.push_back(current_);
            // The records keep progress at 16 once the last stage opens: its win is the end.
            if (current_.won && current_.stage >= kLastStage) done_ = true;
        }
        game_.reset();
        tracking_ = false;
    }
    if (!tracking_ && now) {
        tracking_ = true;
        game_ = now;
        gameEnded_ = false;
        current_ = FinishedGame{};
        current_.stage = OrvGlobal::shared()->levelId;
        gameStart_ = ticks_;
        coinsAtStart_ = balance();
        lastBalance_ = coinsAtStart_;
        spent_ = 0;
    }
    if (tracking_) {
        // What the game's own upgrade offers took is not counted against what it earned.
        const int coins = balance();
        if (coins < lastBalance_) spent_ += lastBalance_ - coins;
        lastBalance_ = coins;
    }
    if (tracking_ && !gameEnded_ && (gameState == gsPassed || gameState == gsLost)) {
        gameEnded_ = true;
        current_.won = gameState == gsPassed;
        current_.ticks = ticks_ - gameStart_;
        current_.stage = OrvGlobal::shared()->levelId;
    }
}

void MenuDriver::beforeTick() {
    ++ticks_;
    watchGames();
    if (done_ || !drives_) return;
    eng::Scene* scene = eng::Director::get().runningScene();
    if (!scene) return;
    if (inGame()) {
        screen_ = "game";
        GameScene* game = GameScene::current();
        if (loseDialog(game)) return;
        bot_.beforeTick();
        return;
    }
    if (auto* up = dynamic_cast<UIWeaponUpgradeScene*>(scene)) {
        screen_ = "upgrade";
        upgrade(up->layer.get());
        return;
    }
    if (UIMapScene::inScene(scene)) {
        map(scene);
        return;
    }
    if (findIn<UIHomeScene>(scene)) {
        home(scene);
        return;
    }
    screen_.clear();
}

bool MenuDriver::loseDialog(GameScene* game) {
    // After a loss the coins go to the upgrade screen when they buy something, else the stage is tried
    // again; a win's cards and dialog are the bot's.
    if (!game || !game->hud || gameState != gsLost) return false;
    UIDialogLayer* lost = nullptr;
    game->hud->walkInDrawOrder([&](eng::Node* n) {
        if (auto* d = dynamic_cast<UIDialogLayer*>(n); d && d->m_DialogType == UIDialogLayer::kGameLose)
            lost = d;
    });
    if (!lost || !lost->m_OkButton || !lost->m_UpgradeButton) return false;
    bool spend = wantUpgrade() || wantSecondTank();
    tapWhenLooked(spend ? lost->m_UpgradeButton.get() : lost->m_OkButton.get());
    return true;
}

void MenuDriver::award(eng::Node* layer) {
    auto* daily = static_cast<UIGameDailyAwardLayer*>(layer);
    if (!daily->claimed) tapWhenLooked(daily->m_ClaimButton.get());
}

void MenuDriver::home(eng::Node* scene) {
    if (auto* daily = findIn<UIGameDailyAwardLayer>(scene)) {
        screen_ = "award";
        award(daily);
        return;
    }
    screen_ = "home";
    UIHomeScene* h = findIn<UIHomeScene>(scene);
    // The button panel slides in first.
    if (h && !h->gameBegun && h->startButton && h->buttonPanel && h->buttonPanel->runningActionCount() == 0)
        tapWhenLooked(h->startButton.get());
}

void MenuDriver::map(eng::Scene* scene) {
    UIMapScene* m = UIMapScene::inScene(scene);
    if (UIMapInfoLayer* panel = m->infoLayer.get(); panel && panel->parent()) {
        screen_ = "info";
        if (panel->stage > kLastStage) return;
        // A closed stage is closed again; a reached one is started.
        tapWhenLooked(panel->startButton ? panel->startButton.get() : panel->closeButton.get());
        return;
    }
    screen_ = "map";
    // The path to a newly opened stage grows and opens its panel by itself.
    if (m->isBusy || m->isAnimating) return;
    const int next = progress();
    if (next > kLastStage) return;
    eng::Sprite* part = m->partOfStage(next);
    std::vector<QalButton*> buttons;
    collectButtons(m, buttons);
    eng::Vec2 at;
    if (part && pointOnPart(part, buttons, at)) {
        tapAt(at, part);
        return;
    }
    // The next stage is on the other page: continue turns to it and opens it.
    tapWhenLooked(m->continueButton.get());
}

void MenuDriver::upgrade(UIWeaponUpgradeLayer* layer) {
    if (!layer || layer->m_Starting) return;
    // The lottery: spin while spins are held, take the award's notice, leave.
    if (auto* lottery = findIn<UILotteryLayer>(layer)) {
        screen_ = "lottery";
        if (lottery->spinning) return;
        if (auto* notice = findIn<UIDialogLayer>(lottery)) {
            tapWhenLooked(notice->m_OkButton ? notice->m_OkButton.get() : findIn<QalButton>(notice));
            return;
        }
        tapWhenLooked(wantLottery() ? lottery->m_BeginButton.get() : lottery->m_BackButton.get());
        return;
    }
    if (UIUnlockTankLayer* unlock = layer->m_UnlockLayer.get(); unlock && unlock->parent()) {
        tapWhenLooked(unlock->m_BuyButton.get());
        return;
    }
    if (UIDialogLayer* dialog = layer->m_Dialog.get(); dialog && dialog->parent()) {
        // The automatic upgrade's offer is confirmed; any notice is closed.
        tapWhenLooked(dialog->m_OkButton ? dialog->m_OkButton.get() : findIn<QalButton>(dialog));
        return;
    }
    // Buttons answer only once the panels have arrived and the arm has put the tank down.
    if (!layer->m_Ready || layer->m_Arm) return;
    if (wantLottery() && layer->m_LotteryButton) {
        tapWhenLooked(layer->m_LotteryButton.get());
    } else if (wantSecondTank()) {
        tapWhenLooked(layer->tankButton(1));
    } else if (wantUpgrade() && layer->m_AutoButton) {
        tapWhenLooked(layer->m_AutoButton.get());
    } else {
        tapWhenLooked(layer->m_StartButton.get());
    }
}

}  // namespace autoplay
