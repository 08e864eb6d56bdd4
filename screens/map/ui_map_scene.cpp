/*
 * Builds one page of the stage map and carries a choice from the tap to the info panel.
 * createScene picks the page, SetCurrentPage and InitUI build its background, regions and buttons,
 * and a ShowWapPoint call then draws spots and dot paths by the player's progress. A tap, the
 * continue button or the end of the path animation stores the zero-based stage in UIEventData and
 * starts ZoomPart, which ends in PlayEffect opening the panel. isBusy holds off further choices
 * from there until OnMapInfoCLose clears it. Region tags count from 0, progress and the panel from
 * 1.
 */
#include "screens/map/ui_map_scene.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "common/data_pool.h"
#include "data/player_info_data.h"
#include "data/ui_event_data.h"
#include "engine/action/actions.h"
#include "engine/render/sprite_frame.h"
#include "engine/scene/director.h"
#include "game/audio/voice_con.h"
#include "platform/sdk_call.h"
#include "screens/hud/hud_parts.h"
#include "screens/hud/ingame_flow.h"
#include "screens/hud/ui_exit_game_layer.h"
#include "screens/map/map_button_data.h"
#include "screens/map/map_paths.h"
#include "screens/map/ui_map_info_layer.h"
#include "ui/kit/qal_focus_point.h"
#include "ui/kit/qal_plist_loader.h"

namespace {

constexpr const char* kMapSheet = "ui/MapScene.plist";
constexpr const char* kInfoSheet = "ui/MapInfoScene.plist";

// Null when the pool has no such entry or one of another type, so callers test it first.
PlayerInfoData* profile() {
    return dynamic_cast<PlayerInfoData*>(Common::DataPool::GetInstance()->GetData("PlayerInfoData"));
}

UIEventData* flags() {
    return dynamic_cast<UIEventData*>(Common::DataPool::GetInstance()->GetData("UIEventData"));
}

// Takes the region's tag, so stage 1 is stored as 0; without a UIEventData the choice is dropped.
void setCurrentStage(int index) {
    if (UIEventData* f = flags()) f->m_CurrentStage = index;
}

// The mask cell a part's touch test reads at a point of the part, rows counted down from its top.
int maskRow(float y) {
    // Cells are 8 points high and rows grow downwards: y 100 gives (459 - 140) / 8 = 39.875, row
    // 39.
    return int((459.0f - (y + 40.0f)) * 0.125f);
}
int maskCol(float x) {
    return int((x - 20.0f) * 0.125f);
}

// Where the keyboard focus taps a part, in its own points: the middle of the touchable cell nearest
// the middle of them all that no region drawn above takes, so the tap lands on this region however
// the regions are shaped and overlap.
eng::Vec2 pressPoint(int tag, const std::function<bool(eng::Vec2)>& clear) {
    const MapButtonData* masks = MapButtonData::GetInstance();
    // First pass: the mean row and column of the touchable cells. In a bent region that mean may
    // fall outside the mask, so the second pass looks for a real cell near it.
    float sumR = 0, sumC = 0;
    int n = 0;
    for (int r = 0; r < MapButtonData::kRows; ++r)
        for (int c = 0; c < MapButtonData::kCols; ++c)
            if (masks->GetButtonData(tag, r, c) != 0) {
                sumR += float(r);
                sumC += float(c);
                ++n;
            }
    if (n == 0) return {};
    const float midR = sumR / float(n), midC = sumC / float(n);
    eng::Vec2 best;
    float bestDistance = -1;
    for (int r = 0; r < MapButtonData::kRows; ++r)
        for (int c = 0; c < MapButtonData::kCols; ++c) {
            if (masks->GetButtonData(tag, r, c) == 0) continue;
            const float d = (float(r) - midR) * (float(r) - midR) + (float(c) - midC) * (float(c) - midC);
            if (bestDistance >= 0 && d >= bestDistance) continue;
            // The inverse of maskRow and maskCol at the middle of the cell.
            const eng::Vec2 at(24.0f + 8.0f * float(c), 415.0f - 8.0f * float(r));
            // A covered cell leaves bestDistance as it was, so a farther uncovered one can still
            // win. If none is clear, the default point is returned.
            if (!clear(at)) continue;
            bestDistance = d;
            best = at;
        }
    return best;
}

}  // namespace

// Starts at 1 because point 0 of a path is where DrawSpots puts the stage's spot.
int UIMapScene::wayPointCounter = 1;

// The page is built before the layer joins the scene. If the map can't be made, the scene comes
// back without it and inScene gives null.
eng::Scene* UIMapScene::createScene(int page) {
    eng::Scene* scene = eng::Scene::create();
    UIMapScene* map = create();
    if (!scene || !map) return scene;
    map->SetCurrentPage(page);
    scene->addChild(map, 0, kMapTag);
    return scene;
}

UIMapScene* UIMapScene::inScene(eng::Node* scene) {
    return scene ? dynamic_cast<UIMapScene*>(scene->getChildByTag(kMapTag)) : nullptr;
}

UIMapScene* UIMapScene::create() {
    return eng::createWith<UIMapScene>();
}

bool UIMapScene::init() {
    if (!Layer::init()) return false;
    Common::QalPlistLoader* sheets = Common::QalPlistLoader::GetInstance();
    // Loaded before SetCurrentPage, which creates buttons and regions by frame name; onExit
    // removes both sheets again.
    sheets->AddPlist(kMapSheet, true);
    sheets->AddPlist(kInfoSheet, true);
    // The shared buttons and veil: the home screen loads them, but a game started directly reaches the
    // map without passing it.
    if (!sheets->ContainPlist("ui/Common.plist")) sheets->AddPlist("ui/Common.plist", true);
    UIExitGameLayer* keys = UIExitGameLayer::create();
    keys->SetCallback([this] { OnBackKey(); });
    addChild(keys);
    // A game may have left the director paused under its dialog.
    eng::Director::get().resume();
    return true;
}

void UIMapScene::onEnter() {
    Layer::onEnter();
    eng::Director::get().resume();
    VoiceCon::shared()->playMusic("music/home.mp3");
    SDKCall::SceneEnter("UIMapScene");
}

void UIMapScene::onExit() {
    SDKCall::SceneExit("UIMapScene");
    Common::QalPlistLoader* sheets = Common::QalPlistLoader::GetInstance();
    sheets->RemovePlist(kMapSheet);
    sheets->RemovePlist(kInfoSheet);
    Layer::onExit();
}

int UIMapScene::Progress() const {
    PlayerInfoData* p = profile();
    return p ? int(p->m_Progress) : 1;
}

// Any value but 2 opens page 1. Both page buttons are rebuilt because their pictures depend on the
// page. InitUI replaces the background, and the spots and dots with it, so ShowWapPointAll or
// ShowWapPointAnim has to be called after this.
void UIMapScene::SetCurrentPage(int page) {
    currentPage = page == 2 ? 2 : 1;
    eng::Director& d = eng::Director::get();
    eng::Vec2 o = d.visibleOrigin();
    eng::Size v = d.visibleSize();
    if (prevPageButton) prevPageButton->removeFromParent(true);
    if (nextPageButton) nextPageButton->removeFromParent(true);
    bool first = currentPage == 1;
    prevPageButton.reset(QalButton::create(
        first ? "mission_map_previous_btn_disabled.png" : "mission_map_previous_btn.png", "", "", true));
    nextPageButton.reset(QalButton::create(
        first ? "mission_map_next_btn.png" : "mission_map_next_btn_disabled.png", "", "", true));
    prevPageButton->setPosition(o + eng::Vec2(v.width / 2 - 400, prevPageButton->contentSize().height / 2));
    nextPageButton->setPosition(o + eng::Vec2(v.width / 2 + 400, nextPageButton->contentSize().height / 2));
    prevPageButton->AddTouchEventListener(
        [this](eng::Node* s, TouchEventType t) { OnPrePageBtnClick(s, t); });
    nextPageButton->AddTouchEventListener(
        [this](eng::Node* s, TouchEventType t) { OnNextPageBtnClick(s, t); });
    addChild(prevPageButton.get(), 5);
    addChild(nextPageButton.get(), 5);
    InitUI();
}

void UIMapScene::InitUI() {
    if (!profile()) return;
    eng::Director& d = eng::Director::get();
    eng::Vec2 o = d.visibleOrigin();
    eng::Size v = d.visibleSize();
    // The regions, spots, dots and focus points hang from the background, so removing it clears
    // them together.
    if (mapBackground) mapBackground->removeFromParent(true);
    mapBackground.reset(eng::Sprite::create(currentPage == 1 ? "ui/mission_map_bg1.jpg.webp"
                                                             : "ui/mission_map_bg2.jpg.webp"));
    mapBackground->setAnchor({0.5f, 0.5f});
    mapBackground->setPosition(o + eng::Vec2(v.width / 2, v.height / 2));
    addChild(mapBackground.get(), -1);

    if (backButton) backButton->removeFromParent(true);
    backButton.reset(QalButton::create("back_btn.png", "", "", true));
    backButton->setPosition(o + eng::Vec2(v.width / 20, v.height * 9 / 10 + 30));
    backButton->AddTouchEventListener([this](eng::Node* s, TouchEventType t) { OnSceneBack(s, t); });
    addChild(backButton.get(), 5);

    // Tags run on over the pages: 0 to 7 on page 1, 8 to 15 on page 2, with frame names one
    // higher.
    int first = map_paths::kStagesPerPage * (currentPage - 1);
    std::vector<eng::Sprite*> parts;
    for (int k = 0; k < map_paths::kStagesPerPage; ++k) {
        int tag = first + k;
        eng::Sprite* part =
            eng::Sprite::createWithFrameName("mission_map_part" + std::to_string(tag + 1) + ".png");
        part->setAnchor({0.5f, 0.5f});
        part->setPosition(map_paths::partPosition(currentPage, k));
        mapBackground->addChild(part, 1, tag);
        eng::TouchListener* l = eng::TouchListener::create();
        l->setSwallowTouches(true);
        l->onBegan = [this, part](eng::Touch& t) { return OnTouchBegan(part, t); };
        l->onMoved = [this, part](eng::Touch& t) { OnTouchMove(part, t); };
        l->onEnded = [this, part](eng::Touch& t) { OnTouchEnd(part, t); };
        d.input().addTouchListener(l, part);
        parts.push_back(part);
    }
    // A second loop, because addFocusPoint compares a region with those added after it and needs
    // the full list.
    for (size_t k = 0; k < parts.size(); ++k) addFocusPoint(parts, k);

    if (continueButton) continueButton->removeFromParent(true);
    continueButton.reset(QalButton::create("mission_map_continue_btn.png", "", "", true));
    continueButton->setPosition(o + eng::Vec2(v.width / 2, continueButton->contentSize().height / 2));
    continueButton->AddTouchEventListener(
        [this](eng::Node* s, TouchEventType t) { OnContinueBtnClick(s, t); });
    addChild(continueButton.get(), 5);
}

void UIMapScene::addFocusPoint(const std::vector<eng::Sprite*>& parts, size_t k) {
    eng::Sprite* part = parts[k];
    // The keyboard's way to the region: a focus point where a tap takes it, lighting the region up.
    eng::Sprite* glow = eng::Sprite::createWithFrame(part->frame());
    glow->setAnchor({0, 0});
    glow->setBlend(eng::Blend::Additive);
    glow->setOpacity(100);
    part->addChild(glow, 1);
    // The later parts are drawn above and take the touches first.
    auto clear = [&](eng::Vec2 local) {
        const eng::Vec2 at = part->convertToWorldSpace(local);
        for (size_t j = k + 1; j < parts.size(); ++j)
            if (PartTakes(parts[j], at)) return false;
        return true;
    };
    QalFocusPoint* point = QalFocusPoint::create();
    point->setPosition(pressPoint(part->tag(), clear));
    point->SetMark(glow);
    point->SetHitTest([this, part](eng::Vec2 p) { return PartTakes(part, p); });
    part->addChild(point, 2);
}

// Stage 9 has tag 8, found on page 2; on page 1 the lookup gives null.
eng::Sprite* UIMapScene::partOfStage(int stage) const {
    if (!mapBackground) return nullptr;
    return dynamic_cast<eng::Sprite*>(mapBackground->getChildByTag(stage - 1));
}

// Marks the page's stages against the progress: with progress 10 on page 2, stage 9 gets a green
// spot and its dots, stage 10 the red pulsing spot, and 11 to 16 grey ones. A stage without points
// gets nothing. Sprites are added and none removed, so a second call on the same background would
// double them.
void UIMapScene::DrawSpots(int skipDotsOfStage) {
    if (!mapBackground || !profile()) return;
    eng::Vec2 o = eng::Director::get().visibleOrigin();
    int p = Progress();
    for (int k = 0; k < map_paths::kStagesPerPage; ++k) {
        int s = map_paths::kStagesPerPage * (currentPage - 1) + k + 1;
        const auto& points = map_paths::wayPoints(currentPage, k);
        if (points.empty()) continue;
        eng::Vec2 first(float(points[0].x), float(points[0].y));
        const char* spotFrame = "mission_map_spot_grey.png";
        if (s < p) {
            spotFrame = "mission_map_spot_green.png";
            // The skipped stage keeps its green spot while AddWayPoint grows its path; 0 skips
            // none, as stages start at 1.
            if (s != skipDotsOfStage) {
                for (const auto& pt : points) {
                    eng::Sprite* dot = eng::Sprite::createWithFrameName("map_point.png");
                    dot->setPosition(o + eng::Vec2(float(pt.x), float(pt.y)));
                    mapBackground->addChild(dot, 10);
                }
            }
        } else if (s == p) {
            spotFrame = "mission_map_spot_red.png";
            currentSpotPos = first;
            eng::Sprite* flash = eng::Sprite::createWithFrameName("mission_map_spot_flash.png");
            flash->setPosition(first);
            flash->setScale(0);
            mapBackground->addChild(flash, 12);
            // One second of growing to double size while fading out, then a jump back to size 0
            // and full opacity. Without the jump the next round would start large and invisible.
            eng::Sequence* pulse = eng::Sequence::create(
                {eng::Spawn::create({eng::ScaleTo::create(1.0f, 2.0f), eng::FadeOut::create(1.0f)}),
                 eng::Spawn::create({eng::FadeIn::create(0.001f), eng::ScaleTo::create(0.001f, 0.0f)})});
            flash->runAction(eng::RepeatForever::create(pulse));
        }
        eng::Sprite* spot = eng::Sprite::createWithFrameName(spotFrame);
        spot->setPosition(first);
        mapBackground->addChild(spot, 13);
    }
}

void UIMapScene::ShowWapPointAll() {
    DrawSpots(0);
}

// Leaves out the dots of the last passed stage so that AddWayPoint can add them one by one. With
// progress 5 that is stage 4.
void UIMapScene::ShowWapPointAnim() {
    DrawSpots(std::max(Progress() - 1, 1));
    // A map left while its path was growing must not make the next one start halfway.
    wayPointCounter = 1;
    schedule([this](float dt) { AddWayPoint(dt); }, "AddWayPoint", kWayPointInterval);
    // Blocks taps on the regions at once; AddWayPoint sets isBusy on its first tick, which also
    // blocks the continue button.
    isAnimating = true;
}

// One tick adds one dot. With progress 11 on page 2, base is 8 and c is 2: the path is that of
// stage 10, and the region then opened has tag 10, stage 11. A path of 5 points gets dots at 1, 2
// and 3, and the fourth tick ends the animation.
void UIMapScene::AddWayPoint(float) {
    isBusy = true;
    int base = map_paths::kStagesPerPage * (currentPage - 1);
    int c = std::max(Progress() - base - 1, 1);
    const auto& points = map_paths::wayPoints(currentPage, c - 1);
    if (wayPointCounter < int(points.size()) - 1) {
        const auto& pt = points[size_t(wayPointCounter)];
        eng::Sprite* dot = eng::Sprite::createWithFrameName("map_point.png");
        dot->setPosition(eng::Director::get().visibleOrigin() + eng::Vec2(float(pt.x), float(pt.y)));
        if (mapBackground) mapBackground->addChild(dot, 10);
        ++wayPointCounter;
        return;
    }
    unschedule("AddWayPoint");
    eng::Sprite* reached =
        mapBackground ? dynamic_cast<eng::Sprite*>(mapBackground->getChildByTag(base + c)) : nullptr;
    isAnimating = false;
    wayPointCounter = 1;
    // isBusy stays true here until the panel closes. Null comes up, for example, with progress 9
    // on page 1: c is 8, and tag 8 is on page 2.
    if (reached) {
        setCurrentStage(reached->tag());
        ZoomPart(reached);
    } else {
        // No stage to open on this page: give the map back to the player.
        isBusy = false;
    }
}

int UIMapScene::GetButtonData(int type, int row, int col) const {
    return MapButtonData::GetInstance()->GetButtonData(type, row, col);
}

// The box test comes first, so the mask is read just for points within the picture.
bool UIMapScene::PartTakes(eng::Sprite* part, eng::Vec2 location) const {
    eng::Vec2 p = part->convertToNodeSpace(location);
    const eng::Size& s = part->contentSize();
    if (p.x < 0 || p.y < 0 || p.x > s.width || p.y > s.height) return false;
    return GetButtonData(part->tag(), maskRow(p.y), maskCol(p.x)) != 0;
}

bool UIMapScene::OnTouchBegan(eng::Sprite* part, eng::Touch& touch) {
    if (isBusy || isAnimating) return false;
    return PartTakes(part, touch.location);
}

// Sliding off a region does not cancel the choice: OnTouchEnd takes the part that claimed the
// touch, wherever the finger lifts.
void UIMapScene::OnTouchMove(eng::Sprite*, eng::Touch&) {}

void UIMapScene::OnTouchEnd(eng::Sprite* part, eng::Touch&) {
    hud_parts::playClick();
    setCurrentStage(part->tag());
    ZoomPart(part);
    isBusy = true;
}

// Flies a copy, so the region itself stays in its place on the map. The info panel opens when the
// copy lands; the callers keep isBusy set meanwhile.
void UIMapScene::ZoomPart(eng::Sprite* part) {
    eng::Sprite* zoom = eng::Sprite::createWithFrame(part->frame());
    zoom->setAnchor(part->anchor());
    // The part sits on the background; the zoom flies over the map from where the part is drawn.
    eng::Vec2 at = part->parent() ? convertToNodeSpace(part->parent()->convertToWorldSpace(part->position()))
                                  : part->position();
    zoom->setPosition(at);
    zoom->setOpacity(0);
    addChild(zoom, 20);
    // Held by the callback so the part outlives the flight even if its background is removed.
    eng::RefPtr<eng::Sprite> keepPart(part);
    // It lands where the info panel shows the region.
    eng::SpriteFrame* panel = eng::SpriteFrameCache::shared().find("mission_map_pop_infor_bg.png");
    const float rw = zoom->contentSize().width, pw = panel ? panel->originalSize().width : 0;
    eng::Vec2 target = convertToNodeSpace(UIMapInfoLayer::RegionCentre(rw, pw));
    const float fit = UIMapInfoLayer::FitScale(rw, pw);
    // The calls follow the move: PlayEffect puts the panel up at depth 30 before DeleteEffect
    // takes away the copy at depth 20, so the region does not blink out in between.
    auto* fly = eng::Eased::create(
        eng::Ease::SineIn,
        eng::Sequence::create({eng::MoveTo::create(0.5f, target),
                               eng::Call::create([this, keepPart] { PlayEffect(keepPart.get()); }),
                               eng::Call::createWithTarget([this](eng::Node* n) { DeleteEffect(n); })}));
    zoom->runAction(eng::Spawn::create({eng::FadeIn::create(0.5f), eng::ScaleTo::create(0.5f, fit), fly}));
}

// Replaces an open panel, so infoLayer stands for the one on screen. SetMapInfo counts stages from
// 1, hence tag + 1.
void UIMapScene::PlayEffect(eng::Sprite* part) {
    if (infoLayer) infoLayer->removeFromParent(true);
    UIMapInfoLayer* info = UIMapInfoLayer::create();
    info->SetMapInfo(part->tag() + 1);
    info->CreateCloseBtn([this](eng::Node* s, TouchEventType t) { OnMapInfoCLose(s, t); });
    infoLayer.reset(info);
    addChild(info, 30);
}

void UIMapScene::DeleteEffect(eng::Node* sprite) {
    if (sprite) sprite->removeFromParent(true);
}

// Gives the map back by clearing the isBusy set when the stage was chosen. Just the release
// counts.
void UIMapScene::OnMapInfoCLose(eng::Node*, TouchEventType type) {
    if (type != TouchReleaseUp) return;
    hud_parts::playClick();
    if (infoLayer) infoLayer->removeFromParent(true);
    infoLayer.reset();
    isBusy = false;
}

// Builds the other page as a new scene with its paths drawn in full. Without a map in it the
// player stays here.
void UIMapScene::OpenOtherPage(bool thenContinue) {
    eng::Scene* scene = createScene(currentPage == 1 ? 2 : 1);
    UIMapScene* other = inScene(scene);
    if (!other) return;
    other->ShowWapPointAll();
    eng::Director::get().replaceSceneWithFade(scene, 0.2f);
    // The new map is on the page of the current stage, so its own check does not switch again and
    // goes on to the zoom.
    if (thenContinue) other->OnContinueBtnClick(nullptr, TouchReleaseUp);
}

// Progress 9 on page 1 goes to page 2 and continues there; progress 3 on page 1 zooms into tag 2.
// Past the last stage partOfStage is null and just the click sounds, with isBusy left false.
void UIMapScene::OnContinueBtnClick(eng::Node*, TouchEventType type) {
    if (type != TouchReleaseUp || isBusy) return;
    int p = Progress();
    if ((p <= 8 && currentPage == 2) || (p > 8 && currentPage == 1)) {
        OpenOtherPage(true);
        return;
    }
    hud_parts::playClick();
    if (eng::Sprite* part = partOfStage(p)) {
        setCurrentStage(p - 1);
        ZoomPart(part);
        isBusy = true;
    }
}

void UIMapScene::OnPrePageBtnClick(eng::Node*, TouchEventType type) {
    // The disabled picture of page 1 is still a live button, so its press is dropped here.
    if (type != TouchReleaseUp || currentPage == 1) return;
    hud_parts::playClick();
    OpenOtherPage(false);
}

void UIMapScene::OnNextPageBtnClick(eng::Node*, TouchEventType type) {
    if (type != TouchReleaseUp || currentPage == 2) return;
    hud_parts::playClick();
    OpenOtherPage(false);
}

void UIMapScene::OnSceneBack(eng::Node*, TouchEventType type) {
    if (type != TouchReleaseUp) return;
    OnBackKey();
}

void UIMapScene::OnBackKey() {
    hud_parts::playClick();
    IngameFlow::GoHome();
}
