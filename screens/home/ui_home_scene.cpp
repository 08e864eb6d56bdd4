/*
 * Builds the title screen and leads from its buttons to other scenes or to layers placed above it.
 * createScene hands its choice about the later sheets to init through a file-level flag, because
 * create takes no arguments. init loads the sheets, builds the pictures and buttons, offers the
 * daily award, applies the stored sound settings and hooks up the back key. The button handlers
 * act on release and play the click before anything else.
 */
#include "screens/home/ui_home_scene.h"

#include "screens/rewards/ui_game_daily_award_layer.h"

#include <string>

#include "common/data_pool.h"
#include "data/player_info_data.h"
#include "data/ui_event_data.h"
#include "engine/action/actions.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "game/audio/voice_con.h"
#include "platform/sdk_call.h"
#include "screens/dialogs/ui_dialog_layer.h"
#include "screens/home/home_parts.h"
#include "screens/home/ui_game_help_layer.h"
#include "screens/home/ui_home_about.h"
#include "screens/home/ui_home_option_layer.h"
#include "screens/hud/hud_parts.h"
#include "screens/hud/ingame_flow.h"
#include "screens/hud/ui_exit_game_layer.h"
#include "screens/map/ui_map_scene.h"
#include "ui/kit/qal_plist_loader.h"

namespace {

constexpr const char* kHomeSheet = "ui/HomeScene.plist";
constexpr const char* kBackground = "ui/home_scene_bg.jpg.webp";
// What the home screen loads: for itself and its dialogs, and for the screens it leads to.
constexpr const char* kOwnSheets[] = {kHomeSheet, "ui/Common.plist", "ui/DialogBG.plist"};
constexpr const char* kLaterSheets[] = {"game/GamePic.plist", "game/dropbox.plist", "game/bullet.plist",
                                        "game/effect.plist",  "ui/Dialog.plist",    "game//aircraft.plist"};
// Set while a launch builds the home screen whose later sheets wait for its first frame.
bool g_laterSheetsPutOff = false;

// Null when the pool returns nothing or an entry of another type; InitUI then leaves out the whole
// button panel.
PlayerInfoData* profile() {
    return dynamic_cast<PlayerInfoData*>(Common::DataPool::GetInstance()->GetData("PlayerInfoData"));
}

UIEventData* flags() {
    return dynamic_cast<UIEventData*>(Common::DataPool::GetInstance()->GetData("UIEventData"));
}

// The button is already in the tree on return, so the caller only has to place it and attach a
// listener.
QalButton* makeButton(const char* frame, eng::Node* parent, int z = 0) {
    QalButton* b = QalButton::create(frame, "", "", true);
    parent->addChild(b, z);
    return b;
}

}  // namespace

eng::Scene* UIHomeScene::createScene(bool laterSheetsAfterFirstFrame) {
    eng::Scene* scene = eng::Scene::create();
    // Raised just around create, because init reads it in there. Lowering it again makes a later
    // plain create load all the sheets at once.
    g_laterSheetsPutOff = laterSheetsAfterFirstFrame;
    UIHomeScene* home = create();
    g_laterSheetsPutOff = false;
    // If the layer could not be built, the caller still gets the scene, without a home layer in
    // it.
    if (home) scene->addChild(home);
    return scene;
}

std::vector<std::string> UIHomeScene::LaunchPictures() {
    std::vector<std::string> names = {kHomeSheet, kBackground};
    // kHomeSheet already heads the list, so the copy starts at the second own sheet. The full list
    // has 2 + 2 + 3 + 6 = 13 names.
    names.insert(names.end(), std::begin(kOwnSheets) + 1, std::end(kOwnSheets));
    // The daily award opens over the home screen, with the digits of its amounts.
    for (const char* award : {"ui/DailyAward.plist", "ui/FlipAward.plist", hud_parts::kDigitFont})
        names.push_back(award);
    names.insert(names.end(), std::begin(kLaterSheets), std::end(kLaterSheets));
    return names;
}

// Static, so a launch that put the sheets off can call it without getting hold of the layer.
void UIHomeScene::LoadLaterSheets() {
    Common::QalPlistLoader* sheets = Common::QalPlistLoader::GetInstance();
    for (const char* sheet : kLaterSheets) sheets->AddPlist(sheet, true);
}

UIHomeScene* UIHomeScene::create() {
    return eng::createWith<UIHomeScene>();
}

bool UIHomeScene::init() {
    if (!Layer::init()) return false;
    Common::QalPlistLoader* sheets = Common::QalPlistLoader::GetInstance();
    // These have to be in place before InitUI, which finds its pictures by frame name.
    for (const char* sheet : kOwnSheets) sheets->AddPlist(sheet, true);
    // Nothing on the home screen draws from these; a launch loads them right after its first frame,
    // before any input or tick.
    if (!g_laterSheetsPutOff) LoadLaterSheets();
    InitUI();
    UIGameDailyAwardLayer::ShowIfSignable(this);
    if (PlayerInfoData* p = profile()) {
        VoiceCon* voice = VoiceCon::shared();
        // Music is muted here but not unmuted: with m_MusicOn set, the player's music state is
        // left as it is. Effects are set either way.
        if (!p->m_MusicOn) voice->setIsBackMute(true);
        voice->setIsEffectMute(!p->m_EffectOn);
    }
    UIExitGameLayer* keys = UIExitGameLayer::create();
    keys->SetCallback([this] { OnBackKey(); });
    addChild(keys);
    return true;
}

void UIHomeScene::onEnter() {
    Layer::onEnter();
    SDKCall::SceneEnter("UIHomeScene");
    // init has applied the stored mute setting by the time the tune is started.
    VoiceCon::shared()->playMusic("music/start.mp3");
}

void UIHomeScene::onExit() {
    SDKCall::SceneExit("UIHomeScene");
    // Just the home sheet is given back here; the other sheets that init added are left loaded for
    // the screens that follow.
    Common::QalPlistLoader::GetInstance()->RemovePlist(kHomeSheet);
    Layer::onExit();
}

void UIHomeScene::InitUI() {
    eng::Director& d = eng::Director::get();
    eng::Vec2 o = d.visibleOrigin();
    eng::Size v = d.visibleSize();
    const float w = v.width, h = v.height;

    background.reset(eng::Sprite::create(kBackground));
    home_parts::coverScreen(background.get());
    addChild(background.get());

    logoHolder.reset(eng::Node::create());
    // With the holder at the visible origin, its children can be placed from 0 to w and 0 to h
    // without adding the origin each time.
    logoHolder->setPosition(o);
    addChild(logoHolder.get(), 1);
    eng::Sprite* logo = eng::Sprite::createWithFrameName("home_logo.png");
    logo->setPosition(w / 2, 0.8f * h);
    logo->setOpacity(0);
    logo->setScale(0.01f);
    logoHolder->addChild(logo, 2);
    // The logo waits 0.5 s, fades in while growing from 0.01 to 1.5 within another 0.5 s, then
    // settles at its true size 1.1 s after the start.
    logo->runAction(eng::Sequence::create(
        {eng::Delay::create(0.5f),
         eng::Spawn::create({eng::FadeIn::create(0.5f),
                             eng::Eased::create(eng::Ease::BackInOut, eng::ScaleTo::create(0.5f, 1.5f))}),
         eng::ScaleTo::create(0.1f, 1.0f)}));

    // The content size ignores the starting scale of 0.01, so the wings are spaced for the logo at
    // full size.
    const float logoW = logo->contentSize().width;
    // Adds count pieces at the same spot x. The pattern must hold exactly one %d, which takes the
    // piece number, as in homelogo_left3.png.
    auto wings = [&](const char* pattern, int count, float x) {
        // Drawn from the outermost piece in, so piece 1 lies on top; they open from piece 1 outward.
        for (int n = count; n >= 1; --n) {
            char name[40];
            std::snprintf(name, sizeof name, pattern, n);
            eng::Sprite* wing = eng::Sprite::createWithFrameName(name);
            wing->setPosition(x, 0.8f * h);
            wing->setOpacity(0);
            logoHolder->addChild(wing, 1);
            int i = n - 1;
            // Piece n starts 0.13 s after the one before it, so piece 5 waits 1.0 + 0.13 * 4 =
            // 1.52 s. The turns of 20 and -20 degrees cancel out and leave it at its first angle.
            wing->runAction(eng::Sequence::create(
                {eng::Delay::create(1.0f + 0.13f * float(i)),
                 eng::Spawn::create(
                     {eng::FadeIn::create(0.1f),
                      eng::Eased::create(eng::Ease::BackInOut,
                                         eng::Sequence::create({eng::RotateBy::create(0.2f, 20),
                                                                eng::RotateBy::create(0.2f, -20)}))})}));
        }
    };
    // The 100 and 80 pull the wings inward from the logo's edges: with w 1280 and a logo 600 wide,
    // the left ones stand at x 440 and the right ones at 860.
    wings("homelogo_left%d.png", 5, w / 2 - logoW / 2 + 100);
    wings("homelogo_right%d.png", 4, w / 2 + logoW / 2 - 80);

    PlayerInfoData* p = profile();
    // Everything below depends on the profile; without it the screen shows its pictures only and
    // the button members stay null.
    if (!p) return;

    buttonPanel.reset(eng::Node::create());
    buttonPanel->setContentSize({w, 100});
    // Waits below the screen, then slides up to the visible origin between 1.0 and 1.5 s. The
    // buttons are its children and move along.
    buttonPanel->setPosition(0, -300);
    addChild(buttonPanel.get(), 3);
    buttonPanel->runAction(eng::Sequence::create(
        {eng::Delay::create(1.0f), eng::Eased::create(eng::Ease::BackInOut, eng::MoveTo::create(0.5f, o))}));

    eng::Node* panel = buttonPanel.get();
    startButton.reset(makeButton("startgame_btn.png", panel, 10));
    const eng::Size start = startButton->contentSize();
    startButton->setPosition(w / 2, start.height + 20);
    startButton->AddTouchEventListener([this](eng::Node* s, TouchEventType t) { OnGameBeginBtnClick(s, t); });

    // The mode is locked while progress is below 3. The disabled frame is only a look: the button
    // still gets its listener, and OnUnlimitedBtnClick repeats the test to show the notice, so
    // both limits must change together.
    unlimitedButton.reset(
        makeButton(int(p->m_Progress) < 3 ? "unlimited_btn_disabled.png" : "unlimited_btn.png", panel, 10));
    unlimitedButton->setPosition(w / 2, unlimitedButton->contentSize().height / 2);
    unlimitedButton->AddTouchEventListener(
        [this](eng::Node* s, TouchEventType t) { OnUnlimitedBtnClick(s, t); });

    // A fifth of the space left of the start button. With w 1280 and a start button 280 wide, g is
    // 100 and help stands at x 400; a setting button 100 wide then goes to 400 - 100 - 50 = 250.
    const float g = (w / 2 - start.width / 2) / 5;
    helpButton.reset(makeButton("home_help_btn.png", panel));
    const eng::Vec2 help(g * 4, helpButton->contentSize().height);
    helpButton->setPosition(help);
    helpButton->AddTouchEventListener([this](eng::Node* s, TouchEventType t) { OnHelpBtnClick(s, t); });

    settingButton.reset(makeButton("home_setting_btn.png", panel));
    const eng::Vec2 setting = help - eng::Vec2(g, 0) - eng::Vec2(settingButton->contentSize().width / 2, 0);
    settingButton->setPosition(setting);
    settingButton->AddTouchEventListener([this](eng::Node* s, TouchEventType t) { OnOptionBtnClick(s, t); });

    aboutButton.reset(makeButton("home_about_btn.png", panel));
    // Mirrors help about the middle of the panel, as quit mirrors setting below: with w 1280, help
    // at 400 puts about at 880, and setting at 250 puts quit at 1030.
    aboutButton->setPosition(w - help.x, help.y);
    aboutButton->AddTouchEventListener([this](eng::Node* s, TouchEventType t) { OnAboutBtnClick(s, t); });

    quitButton.reset(makeButton("home_quit_btn.png", panel));
    quitButton->setPosition(w - setting.x, help.y);
    quitButton->AddTouchEventListener([this](eng::Node* s, TouchEventType t) { OnExitBtnClick(s, t); });
}

void UIHomeScene::OnBackKey() {
    // Opens the same prompt as the quit button, without the click sound.
    SDKCall::openQuitAlert();
}

void UIHomeScene::OnGameBeginBtnClick(eng::Node*, TouchEventType type) {
    if (type != TouchReleaseUp) return;
    hud_parts::playClick();
    PlayerInfoData* p = profile();
    // gameBegun is not cleared again in this class, so a second release before the scene changes
    // cannot build another map.
    if (!p || gameBegun) return;
    gameBegun = true;
    // Progress 8 still opens page 1 and 9 opens page 2, the same rule as in IngameFlow::GoMap.
    eng::Scene* map = UIMapScene::createScene(int(p->m_Progress) > 8 ? 2 : 1);
    if (UIMapScene* layer = UIMapScene::inScene(map)) layer->ShowWapPointAll();
    eng::Director::get().replaceScene(map);
    VoiceCon::shared()->playMusic("music/home.mp3");
    if (int(p->m_NewPlayer) == 1) {
        // A new player goes straight into the first stage, whose help picture is needed at once.
        eng::TextureCache::shared().add("ui/help_scene_content.jpg.webp");
        // Comes after the map has been handed to the director, so that the scene change made by
        // StartStage is the later of the two.
        IngameFlow::StartStage(0);
    }
}

void UIHomeScene::OnUnlimitedBtnClick(eng::Node*, TouchEventType type) {
    if (type != TouchReleaseUp) return;
    hud_parts::playClick();
    PlayerInfoData* p = profile();
    if (!p) return;
    if (int(p->m_Progress) < 3) {
        if (UIDialogLayer* notice = UIDialogLayer::create()) {
            notice->SetDialogType(UIDialogLayer::kUnlimitedLocked);
            addChild(notice, kDialogZ);
            notice->ShowDialog();
        }
        return;
    }
    // 99 stands for the endless run. It has to be stored before GoUpgrade, because the upgrade
    // screen starts whatever stage is stored.
    if (UIEventData* f = flags()) f->m_CurrentStage = 99;
    IngameFlow::GoUpgrade();
}

void UIHomeScene::OnHelpBtnClick(eng::Node*, TouchEventType type) {
    if (type != TouchReleaseUp) return;
    hud_parts::playClick();
    // No reference is kept, since the page removes itself through its back button or the back key.
    addChild(UIGameHelpLayer::create(), kLayerZ);
}

void UIHomeScene::OnOptionBtnClick(eng::Node*, TouchEventType type) {
    if (type != TouchReleaseUp) return;
    hud_parts::playClick();
    // Takes out a settings layer still held from an earlier tap, so that two of them are not
    // stacked.
    if (optionLayer) optionLayer->removeFromParent(true);
    optionLayer.reset(UIHomeOptionLayer::create());
    // Closing is handled here rather than in the layer so that optionLayer is cleared as well. The
    // layer's back key presses this same button.
    optionLayer->CreateCloseBtn([this](eng::Node* s, TouchEventType t) { OnOptionClose(s, t); });
    addChild(optionLayer.get(), kLayerZ);
}

void UIHomeScene::OnAboutBtnClick(eng::Node*, TouchEventType type) {
    if (type != TouchReleaseUp) return;
    hud_parts::playClick();
    addChild(UIHomeAbout::create(), kLayerZ);
}

void UIHomeScene::OnExitBtnClick(eng::Node*, TouchEventType type) {
    if (type != TouchReleaseUp) return;
    hud_parts::playClick();
    SDKCall::openQuitAlert();
}

void UIHomeScene::OnOptionClose(eng::Node*, TouchEventType type) {
    if (type != TouchReleaseUp) return;
    hud_parts::playClick();
    // The layer leaves the tree before the reference is dropped; a reset alone would not detach it
    // from this scene.
    if (optionLayer) optionLayer->removeFromParent(true);
    optionLayer.reset();
}
