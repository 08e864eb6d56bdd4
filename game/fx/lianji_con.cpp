/*
 * Keeps a kill count with a time window and shows it in two scene nodes. Kills raise the count and
 * restart the window; update() ages it, resets the count when it runs out and writes the number to
 * the label. The scene holds the nodes as well, so clear() has to detach them.
 */
#include "game/fx/lianji_con.h"

#include "engine/action/actions.h"
#include "engine/scene/director.h"
#include "game/core/play_field.h"
#include "game/core/world.h"
#include "ui/kit/qal_label_png.h"
#include "ui/kit/qal_plist_loader.h"

LianJiCon* LianJiCon::shared() {
    GameWorld* w = GameWorld::current();
    if (!w->combo) {
        w->combo.reset(new LianJiCon());
        w->combo->init();
    }
    return w->combo.get();
}

bool LianJiCon::exists() {
    GameWorld* w = GameWorld::active();
    return w && w->combo;
}

void LianJiCon::clear() {
    GameWorld* w = GameWorld::active();
    if (!w || !w->combo) return;
    // Taken out of the world first, so exists() is already false while the nodes go; the counter
    // is deleted on return.
    std::unique_ptr<LianJiCon> old = std::move(w->combo);
    if (old->caption) old->caption->removeFromParent(true);
    if (old->countLabel) old->countLabel->removeFromParent(true);
}

bool LianJiCon::init() {
    Common::QalPlistLoader::GetInstance()->AddPlist("game/Hitlianji.plist", true);
    LIanJITime = 0;
    LIanJICount = 0;
    LianjiTimeLimit = 3.0f;
    eng::Size win = eng::Director::get().winSize();
    caption = eng::Sprite::createWithFrameName("Hitlianji_hanzi.png");
    caption->setPosition(win.width - 100, win.height - 150);
    countLabel = QalLabelPng::labelWithPngName("Hitlianji", labelPng_right);
    countLabel->setPosition(win.width - 200, win.height - 150);
    countLabel->setNum(0);
    caption->setVisible(false);
    countLabel->setVisible(false);
    eng::Node* scene = PlayField::layer();
    scene->addChild(caption.get(), 99);
    scene->addChild(countLabel.get(), 99);
    return true;
}

void LianJiCon::killEnemy() {
    // With the limit of 3 seconds, kills at 0, 2.5 and 5 seconds make a combo of three, as each
    // restarts the window.
    LIanJITime = 0;
    LIanJICount += 1;
    caption->setVisible(true);
    countLabel->setVisible(true);
    // A fresh pop on every kill; one still running goes on alongside.
    auto pop = [] {
        return eng::Eased::create(
            eng::Ease::BackInOut,
            eng::Sequence::create({eng::ScaleTo::create(0.15f, 1.8f), eng::ScaleTo::create(0.05f, 1.0f)}));
    };
    caption->runAction(pop());
    countLabel->runAction(pop());
}

void LianJiCon::update(float dt) {
    LIanJITime += dt;
    if (LIanJITime > LianjiTimeLimit) {
        LIanJICount = 0;
        caption->setVisible(false);
        countLabel->setVisible(false);
    }
    // The label is written here and not in killEnemy(), so a new count shows from the next update
    // on.
    countLabel->setNum(LIanJICount);
}
