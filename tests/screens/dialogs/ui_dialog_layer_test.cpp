/*
 * Drives the dialog layer through real taps, the back key and simulated time, and checks what it
 * shows, buys, saves and closes. Most tests open a dialog by type over a plain scene, while the
 * last two reach the win and lose dialogs by playing a stage to its end. Sprites are recognised by
 * their frame. Weak pointers show that a closed dialog or scene is really destroyed, which needs a
 * tick after the action.
 */
#include "screens/dialogs/ui_dialog_layer.h"
#include "screens/map/ui_map_scene.h"

#include <gtest/gtest.h>

#include "engine/render/sprite_frame.h"
#include "game/core/game_state.h"
#include "tests/screens/flow_expectations.h"
#include "tests/screens/upgrade/upgrade_test_support.h"

namespace {

// A null sprite counts as not showing the frame, so tests can pass optional pictures unchecked.
bool shows(const eng::Sprite* s, const char* frame) {
    return s && s->showsFrame(eng::SpriteFrameCache::shared().find(frame));
}

// Whether any sprite under the node shows the frame.
bool holds(eng::Node* root, const char* frame) {
    bool found = false;
    // The walk covers the whole subtree and does not stop at the first match; nodes that are not
    // sprites fail the cast and are skipped.
    root->walkInDrawOrder([&](eng::Node* n) {
        if (auto* s = dynamic_cast<eng::Sprite*>(n); s && shows(s, frame)) found = true;
    });
    return found;
}

class DialogScenario : public ih_test::UpgradeWorld {
  protected:
    // A dialog of the type over a plain layer of its own scene.
    UIDialogLayer* open(int type, const std::string& name = "") {
        // Makes a scene only when none is running, so dialogs opened in a loop share one.
        if (!eng::Director::get().runningScene()) {
            eng::Director::get().runWithScene(eng::Scene::create());
            ticks(1);
        }
        UIDialogLayer* d = UIDialogLayer::create();
        // The type has to be set before ShowDialog, which picks the content by it. Showing can
        // also close the dialog at once, so the pointer returned may already be without a parent
        // and must not be used after the next tick.
        d->SetDialogType(type);
        eng::Director::get().runningScene()->addChild(d, 50);
        d->ShowDialog(name);
        return d;
    }
};

// Weapons are numbered three to a tank: tank 1's first is 3 and tank 2's last is 8. Level 3 is the
// top, so such weapons drop out. With levels 3, 1, 1 on tank 0, weapon 0 is finished and weapon 1
// wins at 33500. The 500000 coins cover every case, so price alone decides.
TEST_F(DialogScenario, TheAutomaticUpgradeOffersTheCheapestWeaponOfTheSelectedTank) {
    const struct {
        int tank, a, b, c;
        int weapon, cost;
    } cases[] = {
        {0, 3, 1, 1, 1, 33500},  // 33500 for weapon 1 beats 85500 for weapon 2
        {0, 0, 0, 0, 0, 4000},
        {0, 2, 0, 3, 1, 26000},  // weapon 1 from level 0 is cheaper than weapon 0 from level 2
        {1, 1, 0, 0, 3, 13300},
        {2, 3, 3, 2, 8, 199080},  // the only one left
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "tank " << c.tank << " levels " << c.a << c.b << c.c);
        weapons()->m_SelectTank = c.tank;
        setLevels(c.tank, c.a, c.b, c.c);
        setMoney(500000);
        UIDialogLayer* d = open(UIDialogLayer::kAutoUpgrade);
        EXPECT_EQ(d->m_AutoWeapon, c.weapon);
        EXPECT_EQ(d->m_AutoCost, c.cost);
        ASSERT_NE(d->m_Content, nullptr);
        EXPECT_TRUE(holds(d->m_Content.get(), "autoupgrade_title_text.png"));
        // Takes the dialog away before the next case opens its own in the same scene.
        d->removeFromParent(true);
    }
}

TEST_F(DialogScenario, TheAutomaticUpgradeOfAFullyUpgradedTankShowsTheMaximumNotice) {
    setLevels(0, 3, 3, 3);
    setMoney(500000);
    UIDialogLayer* d = open(UIDialogLayer::kAutoUpgrade);
    // With all three weapons at level 3 there is nothing to offer, so -1 marks the lack of a
    // choice and the notice takes the place of the offer.
    EXPECT_EQ(d->m_AutoWeapon, -1);
    ASSERT_NE(d->m_Content, nullptr);
    EXPECT_TRUE(holds(d->m_Content.get(), "pop_up_text_upgrade_max.png"));
    // Reads null once the dialog is destroyed, so it can be checked after the tick, when the plain
    // pointer may dangle.
    eng::WeakPtr<UIDialogLayer> weak(d);
    tap(d->m_OkButton.get());
    ticks(1);
    EXPECT_EQ(weak.get(), nullptr) << "its button only closes it";
    EXPECT_EQ(int(profile()->m_Money), 500000);
}

// Weapon 1 goes from level 1 to 2 for 33500, leaving 40000 - 33500 = 6500 coins. Both values are
// read from memory and again from disk, so a purchase that is not saved fails the test.
TEST_F(DialogScenario, TheAutomaticUpgradeBuysAndSavesTheLevelAndTheCoins) {
    setLevels(0, 3, 1, 1);
    setMoney(40000);
    bool refreshed = false;
    eng::Director::get().runWithScene(eng::Scene::create());
    ticks(1);
    UIDialogLayer* d = UIDialogLayer::create();
    d->SetDialogType(UIDialogLayer::kAutoUpgrade);
    // The callback is set before the dialog is shown, which open() leaves no room for, so the
    // dialog is built by hand here.
    d->SetDoneCallback([&] { refreshed = true; });
    eng::Director::get().runningScene()->addChild(d, 50);
    d->ShowDialog();
    eng::WeakPtr<UIDialogLayer> weak(d);
    tap(d->m_OkButton.get());
    ticks(1);
    EXPECT_TRUE(refreshed);
    EXPECT_EQ(weak.get(), nullptr);
    EXPECT_EQ(int(profile()->m_Money), 6500);
    EXPECT_EQ(weapons()->GetWeaponLevel(1), 2);
    const auto bought = callsOf("countEvent");
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0].args[0].s, "auto_weapon_2_coins_bought_times");
    EXPECT_EQ(int(profileOnDisk()->m_Money), 6500);
    EXPECT_EQ(weaponsOnDisk()->GetWeaponLevel(1), 2);
}

TEST_F(DialogScenario, NoOfferIsMadeWhenTheCheapestUpgradeIsTooDear) {
    setLevels(0, 3, 1, 1);
    // One coin less than the 33500 that the cheapest upgrade costs, so this checks the exact
    // limit.
    setMoney(33499);
    UIDialogLayer* d = open(UIDialogLayer::kAutoUpgrade);
    eng::WeakPtr<UIDialogLayer> weak(d);
    // Already out of the scene when open() returns, yet still alive; it is destroyed by the
    // following tick.
    EXPECT_EQ(d->parent(), nullptr) << "closed at once";
    ticks(1);
    EXPECT_EQ(weak.get(), nullptr);
    EXPECT_EQ(int(profile()->m_Money), 33499);
    EXPECT_EQ(weapons()->GetWeaponLevel(1), 1);
}

TEST_F(DialogScenario, NoticesShowTheirTextAndCloseWithTheirButtonOrTheBackKey) {
    const struct {
        int type;
        const char* text;
    } cases[] = {{UIDialogLayer::kUpgradeMax, "pop_up_text_upgrade_max.png"},
                 {UIDialogLayer::kNoLottery, "ticket_not_enough_text.png"},
                 {UIDialogLayer::kUnlimitedLocked, "pop_up_text_unlimited_mode.png"},
                 {UIDialogLayer::kLotteryAward, "lottery_congrat_title_text.png"}};
    for (const auto& c : cases) {
        // Each of the four notices is opened twice, since the button and the back key must both
        // close it.
        for (bool byKey : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.type << (byKey ? " by key" : " by button"));
            UIDialogLayer* d = open(c.type);
            ASSERT_NE(d->m_Content, nullptr);
            EXPECT_TRUE(holds(d->m_Content.get(), c.text));
            ASSERT_TRUE(d->m_Mask);
            EXPECT_EQ(d->m_Mask->opacity(), 200);
            eng::WeakPtr<UIDialogLayer> weak(d);
            if (byKey)
                backKey();
            else
                tap(d->m_OkButton.get());
            ticks(1);
            EXPECT_EQ(weak.get(), nullptr);
        }
    }
}

TEST_F(DialogScenario, TheLotteryAwardShowsThePictureOfItsAwardOnly) {
    // Covers both ends of the valid range 1 to 8 and the values just outside it. Award 8 shows
    // lottery_each_item8.png, while 0 and 9 leave the picture null.
    for (int award : {1, 8, 0, 9}) {
        SCOPED_TRACE(award);
        flags()->m_LotteryAward = award;
        UIDialogLayer* d = open(UIDialogLayer::kLotteryAward);
        const std::string frame = "lottery_each_item" + std::to_string(award) + ".png";
        if (award >= 1 && award <= 8) {
            EXPECT_TRUE(shows(d->m_Picture.get(), frame.c_str()));
        } else {
            EXPECT_FALSE(d->m_Picture);
        }
        d->removeFromParent(true);
    }
}

TEST_F(DialogScenario, AnUnknownTypeSaysSoWhenShownAndConfirmed) {
    UIDialogLayer* d = open(5);
    EXPECT_TRUE(logged("can not init dialog, are you forgot to set dialog type?"));
    EXPECT_EQ(d->m_Content, nullptr);
    // The handler is called directly, as this dialog built no content to tap. Showing and
    // confirming each log their own message.
    d->OnOKBtnClick(d, TouchReleaseUp);
    EXPECT_TRUE(logged("can not handle dialog ok button,are you forgot to set dialog type?"));
}

TEST_F(DialogScenario, TheDialogTakesEveryTouchButThePickedWeaponNoticeNone) {
    bool reached = false;
    eng::Director::get().runWithScene(eng::Scene::create());
    ticks(1);
    eng::Node* below = eng::Node::create();
    eng::Director::get().runningScene()->addChild(below, 0);
    eng::TouchListener* l = eng::TouchListener::create();
    // Sits on a node at order 0, under the dialogs at order 50, so it hears a touch only if the
    // dialog above lets it pass.
    l->onBegan = [&](eng::Touch&) {
        reached = true;
        return true;
    };
    eng::Director::get().input().addTouchListener(l, below);

    UIDialogLayer* notice = open(UIDialogLayer::kPickWeapon, "track");
    EXPECT_TRUE(shows(notice->m_Picture.get(), "gaming_scene_offered_weapon3.png"));
    EXPECT_EQ(notice->contentSize().width, 0);
    tapAt(notice->m_Picture->position());
    EXPECT_TRUE(reached) << "the notice lets the touch through, even on its picture";
    eng::WeakPtr<UIDialogLayer> weak(notice);
    // Just over the notice's 2.5 seconds, after which it removes itself without any input.
    seconds(2.6f);
    EXPECT_EQ(weak.get(), nullptr) << "gone after its 2.5 s";

    // The flag must be cleared first, as the tap through the notice has set it. An ordinary dialog
    // then swallows a touch at a point in the open.
    reached = false;
    open(UIDialogLayer::kUpgradeMax);
    tapAt({100, 100});
    EXPECT_FALSE(reached);
}

using DialogFlowScenario = ih_test::UpgradeWorld;

TEST_F(DialogFlowScenario, TwoQuickConfirmsOnTheWinDialogChangeTheSceneOnce) {
    GameScene* g = playing(3);
    eng::WeakPtr<GameScene> old(g);
    g->hud->GameOver(true);
    passFlipCards(g->hud);
    const int clicksBefore = sounds().effectPlayCount("wav/click.mp3");
    UIDialogLayer* dialog = g->hud->m_ResultDialog.get();
    ASSERT_NE(dialog, nullptr);
    // Keeps the dialog alive after its scene is replaced, so that its members and click handler
    // can still be used below.
    eng::RefPtr<UIDialogLayer> keep(dialog);
    QalButton* ok = dialog->m_OkButton.get();
    tap(ok);
    EXPECT_FALSE(dialog->m_OkEnabled) << "guarded for a second";
    EXPECT_FALSE(dialog->isVisible());
    // Even past the guard, the action is done once.
    dialog->NowWeCanClick(0);
    dialog->OnOKBtnClick(dialog, TouchReleaseUp);
    ticks(1);
    eng::Scene* next = eng::Director::get().runningScene();
    ASSERT_NE(UIMapScene::inScene(next), nullptr) << "the win leads to the stage map";
    EXPECT_EQ(old.get(), nullptr);
    EXPECT_EQ(sounds().effectPlayCount("wav/click.mp3") - clicksBefore, 2) << "both taps click";
    // Another scene change would replace this scene within the next two ticks, and the weak
    // pointer would then no longer match.
    eng::WeakPtr<eng::Scene> nextWeak(next);
    ticks(2);
    EXPECT_EQ(nextWeak.get(), next) << "no second scene change";
}

TEST_F(DialogFlowScenario, TryingAgainStartsTheSameStageInAFreshGameScene) {
    GameScene* g = playing(9);
    eng::WeakPtr<GameScene> old(g);
    // Losing is played out through the game's own states, from gsPlaying through gsTankDown, after
    // which the result dialog exists.
    Player::current()->isAlive = false;
    ticksWhile(gsPlaying);
    ticksWhile(gsTankDown);
    UIDialogLayer* dialog = g->hud->m_ResultDialog.get();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->m_DialogType, UIDialogLayer::kGameLose);
    tap(dialog->m_OkButton.get());
    ticks(1);
    GameScene* next = GameScene::current();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(old.get(), nullptr) << "the old game is gone";
    // The stage index counts from zero and the level id from one, so stage 9 is index 8 here and
    // id 9 on the next line.
    EXPECT_EQ(flags()->m_CurrentStage, 8);
    EXPECT_EQ(OrvGlobal::shared()->levelId, 9);
    EXPECT_EQ(gameState, gsStart);
    // The director and the sounds are shared between scenes, so a pause left over from the lost
    // game would freeze or silence the new one.
    EXPECT_FALSE(eng::Director::get().isPaused());
    EXPECT_FALSE(sounds().effectsPaused);
}

}  // namespace
