#include "autoplay/modal_finder.h"

#include "engine/scene/node.h"
#include "screens/dialogs/ui_dialog_layer.h"
#include "screens/hud/ui_game_scene_layer.h"
#include "screens/hud/ui_game_scene_pause_layer.h"
#include "screens/rewards/ui_game_flipward_layer.h"
#include "screens/upgrade/ui_weapon_upgrade_layer.h"
#include "screens/upgrade/ui_weapon_upgrade_scene.h"
#include "ui/kit/qal_button.h"

namespace autoplay {
namespace {

eng::Size imageSize(const QalButton* b) {
    return b->normalImage ? b->normalImage->contentSize() : b->contentSize();
}

// The way on that a modal layer offers, if it is one the bot knows; else its first button.
QalButton* wayOn(eng::Node* layer) {
    if (auto* pause = dynamic_cast<UIGameScenePauseLayer*>(layer))
        if (pause->m_ContinueButton) return pause->m_ContinueButton.get();
    if (auto* dialog = dynamic_cast<UIDialogLayer*>(layer)) {
        // A finished run is tried again (through the upgrade screen); a lost stage too, a won one goes on.
        if (dialog->m_RetryButton) return dialog->m_RetryButton.get();
        if (dialog->m_OkButton) return dialog->m_OkButton.get();
    }
    // The flip cards of a won stage: the middle card, then close.
    if (auto* flip = dynamic_cast<UIGameFlipwardLayer*>(layer)) {
        if (!flip->m_Picked) return flip->m_Cards[UIGameFlipwardLayer::kCards / 2].get();
        return flip->m_CloseButton.get();
    }
    // The upgrade screen starts the game (or, over a game, continues it) once it is ready for input.
    if (auto* upgrade = dynamic_cast<UIWeaponUpgradeLayer*>(layer))
        return upgrade->m_Ready && upgrade->m_StartButton ? upgrade->m_StartButton.get() : nullptr;
    std::vector<QalButton*> buttons;
    collectButtons(layer, buttons);
    return buttons.empty() ? nullptr : buttons.front();
}

}  // namespace

void collectButtons(eng::Node* root, std::vector<QalButton*>& out) {
    if (!root) return;
    root->walkInDrawOrder([&](eng::Node* n) {
        if (auto* b = dynamic_cast<QalButton*>(n)) out.push_back(b);
    });
}

QalButton* findModalButton(eng::Node* scene, UIGameSceneLayer* hud) {
    QalButton* found = nullptr;
    // Between games: the upgrade screen.
    if (auto* upgrade = dynamic_cast<UIWeaponUpgradeScene*>(scene); upgrade && !hud)
        return upgrade->layer ? wayOn(upgrade->layer.get()) : nullptr;
    // The topmost modal layer wins: walk in drawing order and keep the last one that has a button.
    if (hud) {
        for (eng::Node* child : hud->children()) {
            if (child->localZ() < UIGameSceneLayer::kHelpDepth) continue;
            if (auto* b = dynamic_cast<QalButton*>(child)) {
                found = b;
            } else if (QalButton* b2 = wayOn(child)) {
                found = b2;
            }
        }
    }
    if (scene && hud) {
        // Layers the scene draws above the HUD (the HUD's own parent is the game layer).
        eng::Node* hudParent = hud->parent();
        if (hudParent) {
            bool above = false;
            for (eng::Node* child : hudParent->children()) {
                if (child == hud) {
                    above = true;
                    continue;
                }
                if (above)
                    if (QalButton* b = wayOn(child)) found = b;
            }
        }
    }
    return found;
}

eng::Vec2 buttonCentre(const QalButton* button) {
    eng::Size s = imageSize(button);
    return button->convertToWorldSpace({s.width * 0.5f, s.height * 0.5f});
}

bool buttonContains(const QalButton* button, eng::Vec2 point) {
    eng::Vec2 local = button->convertToNodeSpace(point);
    eng::Size s = imageSize(button);
    return local.x >= 0 && local.y >= 0 && local.x < s.width && local.y < s.height;
}

}  // namespace autoplay
