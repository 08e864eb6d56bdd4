#pragma once
#include <vector>

#include "engine/base/ref.h"
#include "engine/input/input_dispatcher.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "ui/kit/qal_button.h"
#include "ui/kit/qal_touch.h"

class UIMapInfoLayer;

// The paged stage map: eight stage parts per page on a painted background, spots by progress, the dot
// paths between them, and the zoom into a chosen stage that opens its info panel.
class UIMapScene : public eng::Layer {
  public:
    static constexpr int kMapTag = 123321;
    static constexpr float kWayPointInterval = 0.1f;

    // The map of a page, tagged kMapTag, in a new scene.
    static eng::Scene* createScene(int page);
    // The map layer of a scene made by createScene; null for any other scene.
    static UIMapScene* inScene(eng::Node* scene);

    static UIMapScene* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void SetCurrentPage(int page);
    void InitUI();
    void ShowWapPointAll();
    void ShowWapPointAnim();
    void AddWayPoint(float dt);
    int GetButtonData(int type, int row, int col) const;
    void PlayEffect(eng::Sprite* part);
    void DeleteEffect(eng::Node* sprite);

    void OnContinueBtnClick(eng::Node* sender, TouchEventType type);
    void OnPrePageBtnClick(eng::Node* sender, TouchEventType type);
    void OnNextPageBtnClick(eng::Node* sender, TouchEventType type);
    void OnSceneBack(eng::Node* sender, TouchEventType type);
    void OnMapInfoCLose(eng::Node* sender, TouchEventType type);
    void OnBackKey();
    // Whether a touch at this design point lands on the region of the part (its mask, not its box).
    bool PartTakes(eng::Sprite* part, eng::Vec2 location) const;
    bool OnTouchBegan(eng::Sprite* part, eng::Touch& touch);
    void OnTouchMove(eng::Sprite* part, eng::Touch& touch);
    void OnTouchEnd(eng::Sprite* part, eng::Touch& touch);

    // The part of a stage (1 to 16) when it is on this page.
    eng::Sprite* partOfStage(int stage) const;

    eng::RefPtr<eng::Sprite> mapBackground;
    eng::Vec2 currentSpotPos;
    eng::RefPtr<UIMapInfoLayer> infoLayer;
    bool isBusy = false;
    bool isAnimating = false;
    int currentPage = 1;
    eng::RefPtr<QalButton> prevPageButton;
    eng::RefPtr<QalButton> nextPageButton;
    eng::RefPtr<QalButton> backButton;
    eng::RefPtr<QalButton> continueButton;

    // Shared by every map: the next dot the path animation adds.
    static int wayPointCounter;

  private:
    void ZoomPart(eng::Sprite* part);
    // Gives parts[k] its keyboard focus point and mark.
    void addFocusPoint(const std::vector<eng::Sprite*>& parts, size_t k);
    void OpenOtherPage(bool thenContinue);
    void DrawSpots(int skipDotsOfStage);
    int Progress() const;
};
